#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>

namespace engine {
class Transform;
}

namespace controllers {

// The two sides of a hanging body, as the probes index them.
enum class SwitchSide : int { Left = 0, Right = 1 };

constexpr int kSwitchTiers = 3;      // lateral distances, first to third
constexpr int kSwitchPositions = 6;  // stations along the body's forward axis, front (1) to back (6)

// The body as one pass of the probes sees it; it does not move during a pass.
struct LedgeSwitchBody {
    engine::Vector3 position;  // world point, metres
    engine::Quaternion rotation = engine::Quaternion::identity();
    engine::Vector3 forward = engine::Vector3::forward();  // unit

    static LedgeSwitchBody Of(const engine::Transform& transform);
};

// The detector layout the probes read, under the ledge controller's field names. Vectors are world
// offsets in metres that the probes add to the body's position, except the two marked as world
// points. The controller computes them: the first block in the prologue of each physics step, the
// rest in its late per-frame step.
struct LedgeSwitchLayout {
    // Physics-step prologue.
    float adjustedOnLedgeHeight = 0.06f;  // metres: onLedgeHeight + 0.06
    float detectorHeightScale = 1.0f;     // factor
    float detectorLengthScale = 0.77f;    // factor
    float detectorWidthScale = 0.77f;     // factor
    engine::Vector3 detectorOrigin;
    engine::Vector3 grabDetectorOrigin;  // detectorOrigin lowered by adjustedOnLedgeHeight / 10
    engine::Vector3 scaledUp;
    engine::Vector3 scaledForward;
    engine::Vector3 scaledRight;
    engine::Vector3 wallInFrontDetectorHeightOffset;  // unit of the wall rows' heights
    engine::Vector3 surfaceDetectorLengthOffset;      // span of the target stations
    engine::Vector3 firstNoSurfaceDetectorLengthOffset;
    engine::Vector3 secondNoSurfaceDetectorLengthOffset;
    engine::Vector3 thirdNoSurfaceDetectorLengthOffset;
    engine::Vector3 firstLeftSwitchPathOffset;
    engine::Vector3 firstRightSwitchPathOffset;
    engine::Vector3 secondLeftSwitchPathOffset;
    engine::Vector3 secondRightSwitchPathOffset;
    engine::Vector3 thirdLeftSwitchPathOffset;
    engine::Vector3 thirdRightSwitchPathOffset;

    // Ledge-switching group, late step.
    engine::Vector3 firstSurfaceDetectorWidthOffset;
    engine::Vector3 secondSurfaceDetectorWidthOffset;
    engine::Vector3 thirdSurfaceDetectorWidthOffset;
    float firstNoSurfaceLength = 0.0f;   // factor of scaledForward
    float firstNoSurfaceWidth = 0.0f;    // factor in the switch-path ratio
    float secondNoSurfaceLength = 0.0f;  // factor of scaledForward
    float secondNoSurfaceWidth = 0.0f;   // factor in the switch-path ratio
    float thirdNoSurfaceLength = 0.0f;   // factor of scaledForward
    float thirdNoSurfaceWidth = 0.0f;    // factor in the switch-path ratio
    engine::Vector3 surfaceDetectorForwardOffset;
    engine::Vector3 surfaceDetectorHeightOffset;
    float surfaceLength = 0.0f;  // factor of scaledForward
    engine::Vector3 surfaceDetectorWidthOffset;
    engine::Vector3 switchPointDetectorWidthOffset;
    engine::Vector3 noSurfaceDetectorHeightOffset;
    float noSurfaceWidth = 0.0f;  // factor in the switch-path ratio
    engine::Vector3 wallInFrontDetectorUpOffset;
    float wallInFrontHeight = 0.0f;                 // factor of scaledUp
    engine::Vector3 leftWallInFrontDetectorStart;   // world point, body position at the late step
    engine::Vector3 rightWallInFrontDetectorStart;  // world point, body position at the late step
    engine::Vector3 firstSwitchPointSideOffset;
    engine::Vector3 secondSwitchPointSideOffset;
    engine::Vector3 thirdSwitchPointSideOffset;

    // From the other groups and the controller's settings.
    engine::Vector3 underPlatformMaxSurfaceLevelHeightOffset;
    engine::Vector3 minDistFromGroundHeightOffset;
    engine::Vector3 minDistFromGroundWidthOffset;
    int collisionLayers = -21;      // layer mask: every layer but 2 and 4
    float ledgeAngleLimit = 25.0f;  // degrees from level: the steepest ledge top to hang from
};

// When the probes act: while the body hangs, switching is allowed and no switch jump runs.
struct LedgeSwitchGate {
    bool grabbedOn = false;
    bool switchingLedge = false;
    bool allowLedgeSwitching = true;

    bool Open() const { return !switchingLedge && allowLedgeSwitching && grabbedOn; }
};

// One family: [side][tier − 1][position − 1]. Every family has room for six positions; the cells a
// family lacks (position 1 of switchSurfaceSeen, position 6 of the others but switchLedgeFound) are
// never written.
template <class T>
using SwitchFamily = std::array<std::array<std::array<T, kSwitchPositions>, kSwitchTiers>, 2>;

// The cell of a family for a side, tier (1–3) and position (1–6), counted from 1.
template <class T>
T& SwitchCell(SwitchFamily<T>& family, SwitchSide side, int tier, int position) {
    return family[static_cast<int>(side)][tier - 1][position - 1];
}
template <class T>
const T& SwitchCell(const SwitchFamily<T>& family, SwitchSide side, int tier, int position) {
    return family[static_cast<int>(side)][tier - 1][position - 1];
}

// What the probes leave for the switch choosers and for their own next pass. Only a pass with an
// open gate writes; the cells keep their values otherwise.
struct LedgeSwitchFamilies {
    SwitchFamily<bool> switchLedgeFound{};            // positions 1–6: a ledge top to hang from
    SwitchFamily<bool> switchSurfaceSeen{};           // positions 2–6: any surface at the surface detector
    SwitchFamily<engine::Vector3> switchHangPoint{};  // positions 1–5: world point, valid while found
    SwitchFamily<bool> switchPathClear{};             // positions 1–5: the way there is clear
    SwitchFamily<float> switchPathClearTime{};        // positions 1–5: 0.01 per consecutive clear pass
};

// Everything one pass reads (by const reference) and writes, as fields of the ledge controller.
struct LedgeSwitchPass {
    const LedgeSwitchBody& body;
    const LedgeSwitchLayout& layout;
    const LedgeSwitchGate& gate;
    engine::Quaternion& lastRotation;  // the body's rotation at the previous pass
    float& rotationStillTime;          // 0.01 per pass the rotation stayed the same
    LedgeSwitchFamilies& families;
    engine::RaycastHit& castHit;           // shared with the controller's other detectors
    engine::RaycastHit& secondaryCastHit;  // the switch-point tests' own
};

}  // namespace controllers
