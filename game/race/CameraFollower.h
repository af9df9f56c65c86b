#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

class Controller;

// The race camera on the main camera: follows the player's runner from the −z side of the course,
// a little ahead in its running direction, places itself at the start of a race, flies in during
// the countdown and frames the winner at the end. Only its position moves while it follows.
class CameraFollower : public engine::Script {
    ENGINE_COMPONENT(CameraFollower)

public:
    engine::Ref<Controller> player;
    float speed = 0.3f;
    float zDistance = 30.0f;
    float height = 0.0f;
    float moveDistance = 0.0f;
    float snapDistance = 40.0f;
    float snapSpeed = 0.1f;
    engine::Vector3 offset;
    engine::Vector3 velocity;
    engine::Vector3 startEulerAngles;
    bool followPlayer = false;

    // How far back the start view stands when the fly-in is on, and how long the fly-in takes.
    static constexpr float kTweenDistance = 30.0f;
    static constexpr float kTweenHold = 1.0f;
    static constexpr float kTweenMove = 0.7f;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    void ChangeZDistance(float value) { zDistance = value; }
    void SetCamera();
    void AnimateCamera();
    void WinCam(Controller* runner);
    void MoveToPosition(const engine::Vector3& target);
    void ResumeFollowing() { followPlayer = true; }

    // Where the camera follows a runner standing at `runnerPosition` and running along `camDirection`.
    static engine::Vector3 FollowTarget(const engine::Vector3& runnerPosition, const engine::Vector3& camDirection,
                                        float zDistance, float height, float moveDistance);
    // The follow's damping time within snap distance: tighter for faster runners.
    static float FollowDampTime(float speed, float speedMultiplier);

private:
    engine::Routine MoveToPositionRoutine(engine::Vector3 target);
    engine::Vector3 PlayerTarget();
};

}  // namespace game
