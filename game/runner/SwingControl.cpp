/*
 * Carries a runner from the grab of a swing bar through a spin around it to the release.
 * StartSwing stores the bar's exit values and starts one of two routines: TimedSpinIn follows a
 * plan from PlanSpin and passes on to Hang, while ClassicSpinIn turns by a fixed angle per frame.
 * The routines share isStopped, which each spin clears at its start, and recheck the bar every
 * frame because it can vanish during a ride. ExitSwing releases the runner into the air;
 * StopControl merely ends the ride and straightens the runner.
 */
#include "game/runner/SwingControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingRopeTime.h"
#include "game/runner/Controller.h"

#include <cmath>

namespace game {

using engine::Quaternion;
using engine::Vector3;

void SwingControl::Describe(engine::FieldVisitor& v) {
    v.Field("swingLoopOffset", swingLoopOffset);
    v.Field("swingSpinOffset", swingSpinOffset);
    v.Field("classicSpinOffset", classicSpinOffset);
    v.Field("useNewAnimation", useNewAnimation);
    v.Field("moveOffset", moveOffset);
    v.Field("spinCurve", spinCurve);
}

void SwingControl::Awake() {
    controller = GetComponent<Controller>();
}

void SwingControl::StartSwing(Swing* bar) {
    Controller* runner = controller.get();
    if (bar == nullptr || runner == nullptr) return;
    // Comparing with the last platform keeps the runner from grabbing the same bar again right
    // after leaving it.
    if (!runner->GetInteractionState() || runner->GetLastPlatform() == bar) return;

    exitForce = bar->exitForce;
    exitGravity = bar->exitGravity;

    runner->ResetAreaForce();
    runner->ResetVelocity();
    runner->UpdateState(PlayerState::OnSwing);
    // Unlike on a rope, the double jump counts as unused, so it is available after the swing.
    runner->SetDoubleJumpState(false);
    runner->SetAnimBool(anim::kOnSwing, true);
    runner->SetLastPlatform(bar);

    StartRoutine(useNewAnimation ? TimedSpinIn(bar) : ClassicSpinIn(bar));
}

// Stopping the routines first keeps them from overwriting the position and facing set here. Only
// the exit gravity is applied; the exit force is left to callers of GetExitForce.
void SwingControl::ExitSwing() {
    StopAllRoutines();
    Vector3 position = transform()->position();
    position.z = 0.0f;
    transform()->SetPosition(position);
    transform()->SetForward(Vector3::forward());
    if (Controller* runner = controller.get()) {
        runner->SetAnimBool(anim::kOnSwing, false);
        runner->UpdateState(PlayerState::OnAir);
        runner->DisableMoveForce(exitGravity);
    }
}

void SwingControl::StopControl() {
    isStopped = true;
    StopAllRoutines();
    transform()->SetEulerAngles(Vector3::zero());
}

// Works out how far to turn and whether the time suffices. With a normalised stop angle of 30 the
// target is 150: a start at 90 needs 60 degrees, a start at 270 goes on through 360 and needs 240.
// Turning 60 degrees in 1 s is within kMaxSpinSpeed; in 0.5 s it would be 120 degrees per second,
// so fullTime is added.
SwingControl::SpinPlan SwingControl::PlanSpin(float startAngle, const SwingStopData& stop) {
    SpinPlan plan;
    plan.startAngle = startAngle;
    plan.stopAngle = SwingRotate::NormalizeAngle(stop.stopAngle);
    plan.spinTarget = 180.0f - engine::Mathf::Abs(plan.stopAngle);
    float amount =
        startAngle <= plan.spinTarget ? plan.spinTarget - startAngle : 360.0f - (startAngle - plan.spinTarget);
    plan.spinAmount = std::fmod(amount, 360.0f);
    plan.stopTime = stop.stopTime;
    // A stop time of 0 with some spin left is too fast; with no spin left as well it is not.
    const bool tooFast =
        stop.stopTime > 0.0f ? plan.spinAmount / stop.stopTime > kMaxSpinSpeed : plan.spinAmount > 0.0f;
    if (tooFast) {
        plan.extraSwing = true;
        plan.stopTime = stop.stopTime + stop.fullTime;
    }
    return plan;
}

// Maps the swing position from -1..1 to 0..1, so the middle gives 0.5.
float SwingControl::SwingPhase(Swing& bar) {
    return (bar.GetSwingPosition() + 1.0f) * 0.5f;
}

void SwingControl::FaceBar(const Vector3& barPosition, const Vector3& runnerPosition) {
    const Vector3 turn = Quaternion::FromToRotation(Vector3::up(), barPosition - runnerPosition).eulerAngles();
    transform()->SetEulerAngles(Vector3(0.0f, 0.0f, turn.z));
}

void SwingControl::PlaceAroundSwing(float angle, Swing& bar, float side) {
    const Vector3 barPosition = bar.transform()->position();
    // Angle 0 leaves the runner at swingSpinOffset itself; a larger angle turns that offset about
    // z, keeping its length as the radius.
    const Vector3 p = barPosition + Quaternion::Euler(0.0f, 0.0f, side * angle) * swingSpinOffset;
    transform()->SetPosition(p);
    FaceBar(barPosition, p);
}

engine::Routine SwingControl::TimedSpinIn(engine::Ref<Swing> bar) {
    if (!bar || !controller) co_return;
    controller->SetAnimRotation(Vector3(-22.0f, 90.0f, 0.0f));
    isStopped = false;

    const Vector3 toBar = bar->transform()->position() - transform()->position();
    const float startAngle = Quaternion::LookRotation(toBar, Vector3::back()).eulerAngles().y;
    const SwingStopData stop = bar->GetStopData();
    engine::Debug::Logf("{}", SwingRotate::NormalizeAngle(stop.stopAngle));
    spin_ = PlanSpin(startAngle, stop);
    // The loop works on its own copy; spin_ is kept for CurrentSpin.
    const SpinPlan plan = spin_;

    float elapsed = 0.0f;
    float angle = startAngle;
    while (true) {
        // Tested before the curve is evaluated, so a stop time of 0 never becomes a divisor. Hang
        // repeats the stop, bar and controller checks and ends at once if one of them was the
        // cause.
        if (isStopped || !bar || !controller || elapsed >= plan.stopTime) {
            StartRoutine(Hang(bar));
            co_return;
        }
        controller->SetAnimPlay("Swing Loop", 0, plan.extraSwing ? SwingPhase(*bar) : 0.0f);
        PlaceAroundSwing(angle, *bar, 1.0f);
        // With 60 degrees planned over 1 s and a linear curve, 0.25 s adds 15 degrees to the start
        // angle. The result is used for the next frame's placement.
        angle = startAngle + spinCurve.Evaluate(elapsed / plan.stopTime) * plan.spinAmount;
        elapsed += RideFrameTime();
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine SwingControl::ClassicSpinIn(engine::Ref<Swing> bar) {
    isStopped = false;
    float angle = 10.0f;
    const float step = 5.0f;  // degrees per frame
    float approachTime = 0.75f;

    // For 0.75 s the runner is drawn toward a point that already circles the bar, which hides the
    // jump from where it grabbed. It faces the bar as seen from that point, not from its own
    // position.
    do {
        if (isStopped || !bar) co_return;
        const Vector3 barPosition = bar->transform()->position();
        const Vector3 target = barPosition + Quaternion::Euler(0.0f, 0.0f, angle) * classicSpinOffset;
        transform()->SetPosition(Vector3::Lerp(transform()->position(), target, RideFrameTime() * 30.0f));
        FaceBar(barPosition, target);
        approachTime -= RideFrameTime();
        angle += step;
        co_await engine::WaitForEndOfFrame{};
    } while (approachTime > 0.0f);

    while (true) {
        if (isStopped || !bar) co_return;
        const Vector3 barPosition = bar->transform()->position();
        const Vector3 p = barPosition + Quaternion::Euler(0.0f, 0.0f, angle) * classicSpinOffset;
        transform()->SetPosition(p);
        FaceBar(barPosition, p);
        const bool upright = Vector3::Dot(transform()->right(), Vector3::right()) > 0.9f;
        angle += step;
        if (upright && useNewAnimation) {
            StartRoutine(Hang(bar));
            co_await engine::WaitForEndOfFrame{};
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine SwingControl::Hang(engine::Ref<Swing> bar) {
    while (true) {
        if (isStopped || !bar || !controller) co_return;
        const float phase = SwingPhase(*bar);
        // With the default offsets the runner hangs at (-0.16, -1.73) from the bar at phase 0 and
        // at (0.04, -2.03) at phase 1.
        transform()->SetPosition(bar->transform()->position() + swingLoopOffset + moveOffset * phase);
        controller->SetAnimPlay("Swing Loop", 0, phase);
        co_await engine::WaitForEndOfFrame{};
    }
}

}  // namespace game
