/*
 * Turns the swim axes and the camera into a body rotation in the water. MeasureWaterDepth decides
 * nearSurface and shapes both axes into swimInputX and swimInputY. SwimLookInput arms the jump out
 * and writes the wanted yaw and pitch into xDeg and yDeg, either from the axes or from the
 * first-person camera. SwimPitch then limits yDeg, settles jumpingOutOfWater, picks the
 * side-scrolling yaw where one lock is on, and turns the body. The methods share their results
 * through controller fields, so each one works with what the others last stored.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include <cmath>

// Swim steering: the shaped swim inputs, the jump-out sequence, the swim yaw and pitch.

namespace controllers {

using engine::Input;
using engine::Mathf;
using engine::Vector3;

namespace {

// (|a| - |b| + 1) / 2 on the remembered side, and the value the axis steers with: ±(|a| - |b|).
void Shape(float a, float b, bool positive, float& shaped, float& input) {
    // With a = 0.5 and b = 0 on the positive side, shaped is 0.75 and input is 0.5. With a = 0 and
    // b = 1, shaped is exactly 0 and input stays 0 instead of jumping to -1.
    shaped = (std::fabs(a) - std::fabs(b) + 1.0f) * (positive ? 0.5f : -0.5f);
    if (shaped == 0.0f) {
        input = 0.0f;
    } else {
        input = shaped > 0.0f ? 2.0f * shaped - 1.0f : 2.0f * shaped + 1.0f;
    }
}

// In the quadrant of the remembered signs the shaped value steers; elsewhere the input is cut to
// the remembered side.
float Quadrant(float a, float b, bool aPositive, bool bPositive, float shaped, float input) {
    // An axis at rest matches neither sign, so a pure sideways push takes the linear value: h = 1,
    // v = 0 steers with 1. A full diagonal matches and gives 0.5 on each axis.
    const bool matching = (aPositive ? a > 0.0f : a < 0.0f) && (bPositive ? b > 0.0f : b < 0.0f);
    if (matching) return shaped;
    if (aPositive && input < 0.0f) return 0.0f;
    if (!aPositive && input > 0.0f) return 0.0f;
    return input;
}

// The swim yaw of a side-scrolling body, as listed: the offsets and 360 shifts decide which way the
// plain linear turn goes.
float SideSwimTarget(bool xLock, bool facingPositive, bool inwards, bool flipped) {
    static constexpr float kZ[2][4] = {{89.999f, 269.999f, 90.001f, 270.001f}, {-89.999f, 90.001f, 269.999f, 449.999f}};
    static constexpr float kX[2][4] = {{0.001f, 180.001f, 359.999f, 539.999f},
                                       {179.999f, 359.999f, 180.001f, 360.001f}};
    // Row and column pick one end of a turn, and the caller interpolates without wrapping. Under
    // the z lock, 89.999 to -89.999 passes through 0, while the inward pair 90.001 to 269.999
    // passes through 180. Normalising these angles would send the body round the other way.
    const int row = facingPositive ? 0 : 1;
    const int column = (inwards ? 2 : 0) + (flipped ? 1 : 0);
    return xLock ? kX[row][column] : kZ[row][column];
}

}  // namespace

void PlayerController::MeasureWaterDepth() {
    const float angleOut = swimming.angleNeededToJumpOut;
    // Once set, nearSurface outlives atSurface. It drops when the pitch reaches the jump-out
    // angle, when the body leaves the water, or when the line down to the feet does not meet layer
    // 4 first.
    if (atSurface && yDeg < angleOut) nearSurface = true;
    if (yDeg >= angleOut || !inWater) {
        nearSurface = false;
    } else {
        const Vector3 p = transform()->position();
        engine::RaycastHit hit;
        const float mid = (currentHeadPosition + currentFeetPosition) * 0.5f;
        const bool found =
            Linecast(Vector3(p.x, mid + 0.5f, p.z), Vector3(p.x, currentFeetPosition, p.z), hit, collisionLayers);
        if (!found || !hit.collider || hit.collider->gameObject()->layer() != 4) nearSurface = false;
    }

    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    // A zero axis leaves the remembered side alone, so releasing the stick does not flip it. With
    // both axes at rest the steering value is 0 on either side.
    if (h != 0.0f) lastHorizontalPositive = h > 0.0f;
    Shape(h, v, lastHorizontalPositive, shapedHorizontal, swimInputX);
    swimInputX = Quadrant(h, v, lastHorizontalPositive, lastVerticalPositive, shapedHorizontal, swimInputX);
    if (v != 0.0f) lastVerticalPositive = v > 0.0f;
    Shape(v, h, lastVerticalPositive, shapedVertical, swimInputY);
    swimInputY = Quadrant(v, h, lastVerticalPositive, lastHorizontalPositive, shapedVertical, swimInputY);
}

void PlayerController::SwimLookInput() {
    const Swimming& swim = swimming;
    const bool jumpHeld = Input::GetButton("Jump");
    if (!jumpHeld) jumpHeldOnEntry = false;

    if (atSurface && yDeg < swim.angleNeededToJumpOut) {
        // Jump has to be seen released at the surface before a press counts. A button already held
        // while the body rises therefore does not trigger a jump out, and leaving the surface or
        // pitching past the angle disarms it again.
        if (!jumpHeld) {
            jumpOutArmed = true;
            jumpOutPressed = false;
        } else {
            jumpOutPressed = jumpOutArmed;
            if (jumpOutPressed) outOfWaterTimer = 0.0f;
        }
    } else {
        jumpOutArmed = false;
        jumpOutPressed = false;
    }

    const engine::Transform* camera = playerCamera.get();
    const CameraControllerState* cameraController = camera ? FindCameraControllerState(*camera->gameObject()) : nullptr;
    const bool firstPersonLook = inFirstPersonMode && movement.firstPerson.onlyRotateWithCamera &&
                                 (!cameraController || cameraController->goneThroughFirstPersonUpdate());
    if (!firstPersonLook) {
        const float h = Input::GetAxis("Horizontal");
        const float v = Input::GetAxis("Vertical");
        xDeg += h * swim.swimRotationSpeed * 0.3f * (swim.invertXRotation ? -1.0f : 1.0f);
        yDeg += v * swim.swimRotationSpeed * 0.2f * (swim.invertYRotation ? -1.0f : 1.0f);
        // Clearing the shifts here lets a later switch to first person start on the camera's own
        // direction.
        joystickYawShift = joystickPitchShift = 0.0f;
        return;
    }

    const Swimming::FirstPerson& fp = swim.firstPerson;
    const float dt = engine::Time::deltaTime();
    if ((swimInputX == 0.0f && swimInputY == 0.0f) || !fp.allowShiftingWithJoystick) {
        joystickYawShift = Mathf::Lerp(joystickYawShift, 0.0f, fp.joystickDecelerationSpeed * dt);
        joystickPitchShift = Mathf::Lerp(joystickPitchShift, 0.0f, fp.joystickDecelerationSpeed * dt);
    } else {
        if (std::fabs(joystickYawShift) < 90.0f) {
            joystickYawShift += swimInputX * fp.joystickMovementSpeed * 0.6f * (swim.invertXRotation ? -1.0f : 1.0f);
        }
        if (std::fabs(joystickPitchShift) < 180.0f) {
            joystickPitchShift += swimInputY * fp.joystickMovementSpeed * 0.4f * (swim.invertYRotation ? -1.0f : 1.0f);
        }
        joystickYawShift = Mathf::Clamp(joystickYawShift, -89.99f, 89.99f);
        joystickPitchShift = Mathf::Clamp(joystickPitchShift, -89.99f, 89.99f);
    }
    float cameraPitch = 0.0f;
    if (cameraController) {
        cameraPitch =
            ClampAngle(fp.cameraAngleOffset + 90.0f + cameraController->yFpDeg2(), swimPitchLow, swimPitchHigh);
    } else if (camera) {
        cameraPitch = camera->eulerAngles().x;
        // Brings Euler angles into the signed range, so 350 becomes -10 and a small upward tilt is
        // not taken for a nearly full turn.
        if (cameraPitch >= 180.0f) cameraPitch -= 360.0f;
    }
    if (fp.allowMovement) {
        xDeg = CameraYaw() + joystickYawShift;
        yDeg = cameraPitch + joystickPitchShift;
    }
}

void PlayerController::SwimPitch() {
    const Swimming& swim = swimming;
    const float dt = engine::Time::deltaTime();
    const float v = Input::GetAxis("Vertical");
    if (v != 0.0f) {
        // The limits are subtracted from 80, which swaps their roles: the minimum limit gives the
        // high bound and the maximum limit the low one.
        swimPitchHigh = 80.0f - static_cast<float>(swim.ySwimmingRotationMinLimit);
        swimPitchLow = 80.0f - static_cast<float>(swim.ySwimmingRotationMaxLimit);
    } else {
        // Back to the idle range gently, so the body tilts back instead of snapping.
        const float idleHigh = 80.0f - static_cast<float>(swim.yIdleRotationMinLimit);
        const float idleLow = 80.0f - static_cast<float>(swim.yIdleRotationMaxLimit);
        // A bound snaps to its idle value once the pitch is inside it, else it closes in. With
        // idleHigh 90, swimPitchHigh 120, yDeg 110 and dt 0.02, the bound moves to 118.2 and
        // starts pushing the pitch only after it falls below 110.
        swimPitchHigh = yDeg <= idleHigh ? idleHigh : Mathf::Lerp(swimPitchHigh, idleHigh, dt * 3.0f);
        swimPitchLow = yDeg >= idleLow ? idleLow : Mathf::Lerp(swimPitchLow, idleLow, dt * 3.0f);
    }
    // Angles from 180 up are mirrored before the clamp, so 200 becomes 160.
    if (yDeg >= 180.0f) yDeg = 360.0f - yDeg;
    yDeg = ClampAngle(yDeg, swimPitchLow, swimPitchHigh);

    if (yDeg < swim.angleNeededToJumpOut && jumpOutPressed) {
        jumpingOutOfWater = true;
        outOfWaterTimer = 0.0f;
    } else {
        jumpingOutOfWater = false;
    }

    const SideScrolling& side = movement.sideScrolling;
    float yaw = xDeg;
    if (side.lockMovementOnXAxis != side.lockMovementOnZAxis) {
        const bool xLock = side.lockMovementOnXAxis;
        // A new facing is taken once per push. It is released only after the sideways input falls
        // to 0.25 or less with the vertical at 0.5 or less, so small wobbles during a stroke
        // cannot turn the body round.
        if (std::fabs(swimInputX) > 0.25f) {
            float facing = swimInputX > 0.0f ? 1.0f : -1.0f;
            if (xLock) facing = -facing;
            if (swimFacingFree) facingSign = horizontalValue = facing;
            swimFacingFree = false;
        } else if (std::fabs(swimInputY) <= 0.5f) {
            swimFacingFree = true;
        }
        if (facingSign == 1.0f || facingSign == -1.0f) {
            const float target = SideSwimTarget(xLock, facingSign == 1.0f, side.rotateInwards, side.flipAxisRotation);
            sideSwimYaw = Mathf::Lerp(sideSwimYaw, target, swim.swimRotationSpeed * dt);
        }
        yaw = sideSwimYaw;
    }

    swimRotation = engine::Quaternion::Euler(yDeg, yaw, 0.0f);
    engine::Transform& body = *transform();
    // Soon after entry the body eases into the swim pose, covering 0.3 of the remaining turn per
    // step at dt 0.02. Later the rotation is set directly.
    if (waterEntryTimer < 5.0f) {
        body.SetLocalRotation(engine::Quaternion::Slerp(body.localRotation(), swimRotation, dt * 15.0f));
    } else {
        body.SetLocalRotation(swimRotation);
    }
}

}  // namespace controllers
