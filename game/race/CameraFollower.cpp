/*
 * Moves the race camera in turn by direct placement, a tween, a damped follow and a closing glide.
 * SetCamera sets the start view, AnimateCamera leads from there into following, and LateUpdate
 * follows while followPlayer is set. WinCam clears that flag and starts a glide that lasts until
 * the routines are stopped, as SetCamera does for the next race.
 */
#include "game/race/CameraFollower.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/common/TuningController.h"
#include "game/runner/Controller.h"

namespace game {

using engine::Vector3;

void CameraFollower::Describe(engine::FieldVisitor& v) {
    v.Field("player", player);
    v.Field("speed", speed);
    v.Field("zDistance", zDistance);
    v.Field("height", height);
    v.Field("moveDistance", moveDistance);
    v.Field("snapDistance", snapDistance);
    v.Field("snapSpeed", snapSpeed);
}

void CameraFollower::Start() {
    followPlayer = false;
    // SetCamera restores this rotation, so Start has to run before it.
    startEulerAngles = transform()->eulerAngles();
}

Vector3 CameraFollower::FollowTarget(const Vector3& runnerPosition, const Vector3& camDirection, float zDistance,
                                     float height, float moveDistance) {
    // The offset lies along world axes, so the camera keeps its side of the course when the runner
    // turns. For a runner at z 100 heading along +z, with zDistance 30 and moveDistance 2, the
    // target is at z 72.
    const Vector3 followOffset = Vector3::forward() * -zDistance + Vector3::up() * height;
    return runnerPosition + followOffset + camDirection * moveDistance;
}

float CameraFollower::FollowDampTime(float speed, float speedMultiplier) {
    // With speed 0.3, a multiplier of 1 gives 0.3, 2 gives 0.15, and 5 gives 0.06, which is raised
    // to 0.1.
    return engine::Mathf::Clamp(speed / speedMultiplier, 0.1f, 0.3f);
}

Vector3 CameraFollower::PlayerTarget() {
    // Used without a null test: callers must check `player` first, as LateUpdate and SetCamera do.
    const Controller* runner = player.get();
    offset = Vector3::forward() * -zDistance + Vector3::up() * height;
    return FollowTarget(runner->transform()->position(), runner->GetCamDirection(), zDistance, height, moveDistance);
}

void CameraFollower::LateUpdate() {
    if (!followPlayer) return;
    const Controller* runner = player.get();
    if (runner == nullptr) return;
    engine::Transform* camera = transform();
    const Vector3 target = PlayerTarget();
    const float distance = Vector3::Distance(camera->position(), runner->transform()->position());
    // The distance is taken to the runner, not to the follow target, so snapDistance has to exceed
    // the normal standoff (40 against 30 by default). Otherwise the snap time would apply all the
    // time.
    const float dampTime = distance < snapDistance ? FollowDampTime(speed, runner->GetSpeedMultiplier()) : snapSpeed;
    // `velocity` is SmoothDamp's own state, carried from frame to frame, and should not be changed
    // in between.
    camera->SetPosition(Vector3::SmoothDamp(camera->position(), target, velocity, dampTime, engine::Time::deltaTime()));
}

void CameraFollower::SetCamera() {
    followPlayer = false;
    // Ends a winner glide still running, which would otherwise pull the camera off the start view.
    // This happens even when no player is set.
    StopAllRoutines();
    if (!player) return;
    const Vector3 target = PlayerTarget();
    engine::Transform* camera = transform();
    camera->SetEulerAngles(startEulerAngles);
    camera->SetPosition(TuningController::CameraTween ? target - Vector3(0.0f, 0.0f, kTweenDistance) : target);
}

void CameraFollower::AnimateCamera() {
    if (!TuningController::CameraTween) {
        followPlayer = true;
        return;
    }
    followPlayer = false;
    engine::Transform& camera = *transform();
    engine::Ref<CameraFollower> self(this);
    // The end z is worked out now, not after the hold, so SetCamera must have placed the camera
    // first: a target at z 70 starts at 40 and returns to 70. The callback runs about 1.7 seconds
    // later and therefore tests its Ref.
    engine::Sequence::Create()
        .AppendInterval(kTweenHold)
        .Append(engine::Tween::MoveZ(camera, camera.position().z + kTweenDistance, kTweenMove))
        .SetLink(*gameObject())
        .OnComplete([self] {
            if (CameraFollower* follower = self.get()) follower->ResumeFollowing();
        });
}

void CameraFollower::WinCam(Controller* runner) {
    if (runner == nullptr) return;
    offset = Vector3::forward() * -12.0f + Vector3::up() * 3.0f;
    const Vector3 target = runner->transform()->position() + offset + runner->GetCamDirection() * 1.0f;
    MoveToPosition(target);
    // With following left on, LateUpdate would work against the glide.
    followPlayer = false;
}

void CameraFollower::MoveToPosition(const Vector3& target) {
    StartRoutine(MoveToPositionRoutine(target));
}

engine::Routine CameraFollower::MoveToPositionRoutine(Vector3 target) {
    while (true) {
        engine::Transform* camera = transform();
        // Each frame covers a share of the remaining gap, 4 percent at 0.02 seconds, so the glide
        // slows as it nears its fixed target. The loop has no exit of its own.
        camera->SetPosition(Vector3::Lerp(camera->position(), target, 2.0f * engine::Time::deltaTime()));
        co_await engine::WaitForEndOfFrame{};
    }
}

}  // namespace game
