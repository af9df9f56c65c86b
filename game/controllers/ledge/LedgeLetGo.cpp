#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace controllers {

using engine::Vector3;

// Hanging with nothing in front of the body: all eleven front rays miss. Only once no facing rule
// has set a target rotation (`rotationCase` 0).
bool LedgeClimbController::NothingInFront() const {
    if (!grabbedOn || rotationCase != 0) return false;
    const Vector3 base = transform()->position() + grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& M = scaledMovingDetectorsHeightOffset;
    const Vector3 low = (U + M) * 0.5f;
    const Vector3 high = (U + M) * 1.1f;
    struct Ray {
        Vector3 origin, direction;
        float length;
    };
    const Ray rays[] = {
        {base + M * 0.5f, F / 4.0f, 1.0f},
        {base + low, F / 4.0f, 1.0f},
        {base + high, F, 1.0f},
        {base + M + U * 1.1f, F + R / 2.0f, 1.0f},
        {base + M + U * 1.1f, F - R / 2.0f, 1.0f},
        {base + low, F / 4.0f + R / 2.0f, 1.0f},
        {base + low, F / 4.0f - R / 2.0f, 1.0f},
        {base + high, F + R / 2.0f, 1.0f},
        {base + high, F - R / 2.0f, 1.0f},
        {base + low, F / 4.0f + R / 2.0f + low, 0.7f},
        {base + low, F / 4.0f - R / 2.0f + low, 0.7f},
    };
    for (const Ray& ray : rays) {
        if (engine::Physics::Raycast(ray.origin, ray.direction, ray.length, collisionLayers)) return false;
    }
    return true;
}

// Leaves the ledge on "Jump", when the ledge is lost while the body is still, with nothing in
// front, or when something fills the space from the head down to the hold point.
void LedgeClimbController::LetGoOfLedge() {
    hangingFree = NothingInFront();
    const bool switching = ledgeSwitchingDetectors.allowLedgeSwitching;
    const Vector3 P = transform()->position();
    const bool countMissing = !grabScriptsApplied || grabbedOn || climbingUp;
    if (grabbedOn && !ledgeDetected && !surfaceLevelDetected && !canMoveLeft && !canMoveRight &&
        !((switchingLedge || switchArcActive) && switching) &&
        engine::Quaternion::Angle(lastRotation, transform()->rotation()) <= 0.1f) {
        LetGo(LetGoPush::UnlessHangingFree, false, countMissing, true);
    } else if (engine::Input::GetButtonDown("Jump") && (grabbedOn || climbingUp)) {
        LetGo(LetGoPush::UnlessHangingFree, false, countMissing, true);
    } else if (hangingFree) {
        if (!(switchingLedge && switching)) LetGo(LetGoPush::UnlessHangingFree, false, countMissing, true);
    } else if (grabbedOn && !turnBack && !back2) {
        const Vector3& U = scaledUp;
        const Vector3 from = P + detectorOrigin + U;
        const Vector3 to = HoldPoint() + detectorOrigin - U / 4.01f + minDistFromGroundHeightOffset;
        if (engine::Physics::Linecast(from, to, collisionLayers) && !(switchingLedge && switching)) {
            LetGo(LetGoPush::UnlessHangingFree, false, countMissing, true);
        }
    }
}

// The let-go sequence, shared by every way off a ledge: the grab scripts restored, the push-off
// armed, the animator's speed back to 1 and the ledge flags cleared.
void LedgeClimbController::LetGo(LetGoPush push, bool resetShimmySpeed, bool countMissing, bool clearTurnBack) {
    SwitchGrabScripts(false, countMissing);
    if (resetShimmySpeed) shimmySpeed = 0.0f;
    if (push == LetGoPush::Always || (push == LetGoPush::UnlessHangingFree && !hangingFree)) {
        pushOffTime = 0.0f;
        pushOffVelocity = -transform()->forward() * distanceToPushOffOfLedgeAfterLettingGo;
    }
    if (auto* animator = GetComponent<engine::Animator>()) animator->speed = 1.0f;
    grabArmed = false;
    climbOverRequested = false;
    climbingUp = false;
    grabbedOn = false;
    if (clearTurnBack) turnBack = false;
}

// The glide away from the wall: 15 steps, fading toward zero.
void LedgeClimbController::PushOffAfterLettingGo() {
    AdvanceStepTimer(pushOffTime);
    if (pushOffTime >= 0.3f) return;
    const float dt = engine::Time::deltaTime();
    pushOffVelocity = Vector3::Slerp(pushOffVelocity, Vector3::zero(), dt * 8.0f);
    MoveBodyBy(characterMover.get(), rigidBody.get(), pushOffVelocity);
}

}  // namespace controllers
