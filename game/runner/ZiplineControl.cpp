/*
 * Hangs a runner under a cable for a computed time and then drops it off. StartZipline filters the
 * repeated offers, applies the zipline's speed factor and starts Ride, which waits for that time.
 * Both the end of the wait and JumpOnZipline lead to Dismount, which takes back the factor saved
 * at the grab. StopControl cancels the wait without dismounting.
 */
#include "game/runner/ZiplineControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/obstacles/Zipline.h"
#include "game/runner/Controller.h"

#include <fmt/format.h>

namespace game {

void ZiplineControl::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("controller", controller);
    v.Field("speedMultiplier", speedMultiplier);
}

void ZiplineControl::Awake() {
    controller = GetComponent<Controller>();
}

float ZiplineControl::CalculateRideTime(const Zipline& zipline, const engine::Vector3& from, float moveSpeed) {
    // With 12 m to go, a speed of 4 and a factor of 1.5, the ride takes 12 / 6 = 2 s. Callers must
    // rule out a zero product first.
    return (zipline.GetFinishPosition() - from).magnitude() / (moveSpeed * zipline.speedMultiplier);
}

void ZiplineControl::StartZipline(Zipline& zipline) {
    if (!controller || zipline.IsInert()) return;
    if (!controller->GetInteractionState() || controller->GetLastPlatform() == &zipline) return;

    engine::Transform* body = transform();
    const engine::Vector3 closest = zipline.GetClosestPoint(body->position());
    const engine::Vector3 offset = body->position() - closest;
    // The runner must be below the cable and at least kHangDistance away. At 1.5 m below it is
    // grabbed and lifted by 0.2 m; at 1 m it is refused until a later step. This also keeps a zero
    // offset from being normalised further down.
    if (offset.y > 0.0f || offset.magnitude() < kHangDistance) return;

    // A runner that cannot move would wait for the end of its ride forever.
    if (controller->GetMoveSpeed() * zipline.speedMultiplier == 0.0f) {
        // The offer repeats every physics step, so the flag limits the log to one error per runner
        // component.
        if (!reportedStillRunner_) {
            engine::Debug::LogError(fmt::format("{}: the runner's move speed is 0, so it cannot ride zipline '{}'",
                                                gameObject()->name(), zipline.gameObject()->name()));
            reportedStillRunner_ = true;
        }
        return;
    }

    const engine::Vector3 direction = zipline.GetZiplineDirection();
    controller->UpdateSpeedMultiplier(zipline.speedMultiplier);
    controller->UpdateState(PlayerState::OnZipline);
    controller->SetMoveDirection(direction);
    controller->UpdateRotation(direction.x > 0.0f ? engine::Vector3::right() : engine::Vector3::left());
    controller->SetAnimBool(anim::kOnZipline, true);
    controller->SetLastPlatform(&zipline);

    const float rideTime = CalculateRideTime(zipline, closest, controller->GetMoveSpeed());
    // Saved for Dismount, which needs the same factor to cancel it.
    speedMultiplier = zipline.speedMultiplier;
    StartRoutine(Ride(rideTime));

    engine::Vector3 placed = closest + engine::Vector3::Normalize(offset) * kHangDistance;
    placed.z = 0.0f;
    body->SetPosition(placed);
    controller->ResetAnimOffset();
}

engine::Routine ZiplineControl::Ride(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Dismount();
}

void ZiplineControl::JumpOnZipline() {
    // Without this the pending Ride would dismount a second time, repeating the push and dividing
    // out the speed factor again.
    StopAllRoutines();
    Dismount();
}

void ZiplineControl::StopControl() {
    StopAllRoutines();
}

void ZiplineControl::Dismount() {
    if (!controller) return;
    controller->UpdateSpeedMultiplier(1.0f / speedMultiplier);
    JumpOffZipline();
    controller->SetAnimBool(anim::kOnZipline, false);
    controller->UpdateState(PlayerState::OnAir);
    controller->UpdatePlayerPosition();
    engine::Vector3 position = transform()->position();
    position.z = 0.0f;
    transform()->SetPosition(position);
}

void ZiplineControl::JumpOffZipline() {
    controller->AddForce(engine::Vector3::up() * kDismountImpulse, engine::ForceMode::Impulse);
    // Flattens the cable's slope: a direction of (0.8, -0.6, 0) becomes plain right. A dot product
    // of exactly 0 counts as left.
    const bool rightward = engine::Vector3::Dot(engine::Vector3::right(), controller->GetMoveDirection()) > 0.0f;
    controller->SetMoveDirection(rightward ? engine::Vector3::right() : engine::Vector3::left());
}

}  // namespace game
