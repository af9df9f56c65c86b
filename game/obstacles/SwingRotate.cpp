/*
 * Swings an object between two z angles, one coroutine per half swing, and predicts when it will
 * reach the end where a runner lets go. The prediction repeats the live motion as a dry run: both
 * take their speed from GetSpeedAtAngle and their step from RideFrameTime, so a change to one must
 * be made in the other. targetAngle and startDirection describe the half swing under way and are
 * flipped together at each turn.
 */
#include "game/obstacles/SwingRotate.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/common/PathSimulatorApi.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingRopeTime.h"

namespace game {

using engine::Vector3;

void SwingRotate::Describe(engine::FieldVisitor& v) {
    v.Field("startEular", startEular);
    v.Field("finishEular", finishEular);
    v.Field("speed", speed);
    v.Field("speedCurve", speedCurve);
    v.Field("startDirection", startDirection);
    v.Field("jumpRange", jumpRange);
}

void SwingRotate::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> SwingRotate::FindDataProblem() const {
    if (startEular.z == 0.0f)
        return ObstacleDataProblem{"startEular", "z is 0, and the swing's angles are divided by it"};
    return std::nullopt;
}

void SwingRotate::Start() {
    EnsureSetUp();
    StartHalfSwing();
}

void SwingRotate::StartHalfSwing() {
    StartRoutine(HalfSwing());
}

void SwingRotate::EnsureSetUp() {
    // CalculateStopTime can come before Start when the pendulum is still disabled, so both call
    // this. The guard also matters because fullTime is added to: a second run would double the
    // period.
    if (setUp_) return;
    setUp_ = true;
    GetSwingPart();
    targetAngle = startDirection == 1 ? startEular.z : finishEular.z;
    fullTime += CalculateSwingPeriod();
}

Swing* SwingRotate::GetSwingPart() {
    if (!SwingPart && gameObject()) SwingPart = gameObject()->GetComponentInChildren<Swing>(true);
    return SwingPart.get();
}

float SwingRotate::GetSwingPosition() const {
    const float angle = NormalizeAngle(transform()->eulerAngles().z);
    // Uses the finish angle if it is positive, otherwise the start angle. With ends at 60 and -60
    // the divisor is 60, and an angle of -30 gives -0.5.
    const float divisor = finishEular.z > 0.0f ? finishEular.z : startEular.z;
    return engine::Mathf::SafeDivide(angle, divisor, 0.0f);
}

float SwingRotate::GetSpeedAtAngle(const Vector3& angles) {
    // The curve is read at 1 at the start end; with a start of 60 and a finish of -60, it is read
    // at -1 at the finish.
    const float input = engine::Mathf::SafeDivide(NormalizeAngle(angles.z), startEular.z, 0.0f);
    const float value = speedCurve.Evaluate(input) * speed;
    // Also catches NaN.
    return value >= kMinimumSpeed ? value : kMinimumSpeed;
}

// Each pass tests the angle from before its step, as HalfSwing does, so the pass that notices the
// arrival counts too. From 10 to 0 at 4 degrees per step the angles are 10, 6, 2 and -2, which
// makes four steps. If the frame time is 0 the angle stands still and the step cap ends the loop.
float SwingRotate::SimulateTimeToAngle(const Vector3& from, float target, int direction) {
    const float step = RideFrameTime();
    const float sign = static_cast<float>(direction);
    if ((NormalizeAngle(from.z) - target) * sign > 0.0f) return 0.0f;
    float t = 0.0f;
    Vector3 angles = from;
    for (int i = 0; i < kMaxSimulatedSteps; ++i) {
        currentSpeed = GetSpeedAtAngle(angles);
        const Vector3 next = angles + Vector3(0.0f, 0.0f, sign * currentSpeed * step);
        t += step;
        if ((NormalizeAngle(angles.z) - target) * sign > 0.0f) return t;
        angles = next;
    }
    engine::Debug::LogWarningf("SwingRotate '{}': no arrival at {} after {} steps", gameObject()->name(), target,
                               kMaxSimulatedSteps);
    return t;
}

float SwingRotate::CalculateSwingPeriod() {
    // The directions take startEular.z as the upper angle, just as EnsureSetUp pairs direction 1
    // with it.
    return SimulateTimeToAngle(startEular, finishEular.z, -1) + SimulateTimeToAngle(finishEular, startEular.z, 1);
}

SwingStopData SwingRotate::CalculateStopTime() {
    EnsureSetUp();
    Swing* bar = GetSwingPart();
    const float x = bar ? bar->GetExitDirection().x : 0.0f;
    float stopAngle;
    // With ends on both sides of zero, a positive x picks the negative end and any other x the
    // positive one.
    if (x > 0.0f) {
        stopAngle = startEular.z < 0.0f ? startEular.z : finishEular.z;
    } else {
        stopAngle = startEular.z > 0.0f ? startEular.z : finishEular.z;
    }

    Vector3 from = transform()->eulerAngles();
    int direction = startDirection;
    float toTarget = 0.0f;
    // The pendulum is heading for the other end, so it must finish that half swing first and then
    // come back. The second leg starts at exactly targetAngle because HalfSwing snaps to it at the
    // turn.
    if (stopAngle != targetAngle) {
        toTarget = SimulateTimeToAngle(from, targetAngle, direction);
        from = Vector3(0.0f, 0.0f, targetAngle);
        direction = -direction;
    }
    const float toStop = SimulateTimeToAngle(from, stopAngle, direction);
    return SwingStopData(stopAngle, toTarget + toStop, fullTime);
}

void SwingRotate::CalculateJumpPath() {
    PathSimulatorApi* simulator = PathSimulatorApi::ForEditorAction(gameObject()->name());
    if (!simulator) return;
    Swing* bar = GetSwingPart();
    if (!bar) {
        engine::Debug::LogWarningf("{}: no grab bar among the swing's children, no path", gameObject()->name());
        return;
    }
    jumpPath = simulator->SwingSimulation(GetJumpStartPoint(), *bar);
    simulator->ResetPlayer();
}

Vector3 SwingRotate::GetJumpStartPoint() {
    Swing* bar = GetSwingPart();
    const Vector3 origin = bar ? bar->transform()->position() : transform()->position();
    // jumpRange 0 leaves the offset as it is, 0.5 turns it by 90 degrees to (0.5, -0.3), and 1
    // turns it to (0.3, 0.5).
    return origin + engine::Quaternion::Euler(0.0f, 0.0f, jumpRange * 180.0f) * Vector3(-0.3f, -0.5f, 0.0f);
}

engine::Routine SwingRotate::HalfSwing() {
    auto running = [this] { return !isPaused; };
    const float sign = static_cast<float>(startDirection);
    const bool alreadyPast = (NormalizeAngle(transform()->eulerAngles().z) - targetAngle) * sign > 0.0f;
    if (!alreadyPast) {
        while (true) {
            Vector3 angles = transform()->eulerAngles();
            currentSpeed = GetSpeedAtAngle(angles);
            // Tested before the step, so the pendulum overshoots the end a little before the loop
            // stops.
            const bool passed = (NormalizeAngle(angles.z) - targetAngle) * sign > 0.0f;
            angles.z += sign * currentSpeed * RideFrameTime();
            transform()->SetEulerAngles(angles);
            co_await engine::WaitForEndOfFrame{};
            co_await engine::WaitUntil(running);
            if (passed) break;
        }
    }
    // Turn: snap to the end exactly, reverse, and start the next half swing.
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitUntil(running);
    // Removes the overshoot, which would otherwise carry over into the next half swing.
    transform()->SetEulerAngles(Vector3(0.0f, 0.0f, targetAngle));
    startDirection = -startDirection;
    targetAngle = targetAngle == finishEular.z ? startEular.z : finishEular.z;
    // Comes last because the new routine takes its direction and target from the fields just
    // flipped.
    StartHalfSwing();
}

}  // namespace game
