#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

class Controller;

// Plays an animated move (a vault, a roll) in which the animation carries the runner's model. Sits
// on a character model beside its animator. While the move plays the runner's body stands still and
// its race work is suspended; when the move's state ends the body is brought to where the model
// arrived (keeping the body-to-model offset of the first frame) and runs on at full speed.
class RootMotionManager : public engine::Script, public engine::IAnimatorMoveHandler {
    ENGINE_COMPONENT(RootMotionManager)

public:
    bool inMotion = false;
    // Found among the model's parents at the first frame; without one the component does nothing.
    engine::Ref<Controller> controller;
    engine::Vector3 modelLocalStart;
    // Body position minus model position at the first frame.
    engine::Vector3 modelOffset;

    void Start() override;
    // Only while a move plays does the animation move the model.
    void OnAnimatorMove() override;

    // The runner entered a root-motion spot: start a move, or, during one, stop the animation from
    // moving the model further (the hand-back still comes when the move's state ends).
    void MotionCollision();
    void StartMotion();
    // The move's state ended: hand the runner back at the model's end point.
    void FinishRootMotion();
    void ApplyMotionOffset();
    void ResumeAfterMotion();

private:
    engine::Ref<engine::Animator> anim_;
};

// State behaviour of a move's animation state: leaving the state hands the runner back.
class MotionAnimation : public engine::StateMachineBehaviour {
public:
    static constexpr const char* kName = "MotionAnimation";

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};

}  // namespace game
