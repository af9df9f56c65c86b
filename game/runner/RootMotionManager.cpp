/*
 * Lets an animation carry the model away from the runner's body and afterwards brings the body to
 * it. MotionCollision starts the move, OnAnimatorMove applies the animation's movement while
 * inMotion is set, and leaving the animation state calls FinishRootMotion. The offset measured in
 * Start is what the final placement relies on.
 */
#include "game/runner/RootMotionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/runner/Controller.h"

namespace game {

using engine::Vector3;

void RootMotionManager::Start() {
    controller = gameObject()->GetComponentInParent<Controller>();
    if (!controller) return;
    anim_ = GetComponent<engine::Animator>();
    if (anim_) anim_->applyRootMotion = true;
    modelLocalStart = transform()->localPosition();
    modelOffset = controller->transform()->position() - transform()->position();
}

void RootMotionManager::OnAnimatorMove() {
    if (!inMotion) return;
    if (engine::Animator* animator = anim_.get()) animator->ApplyBuiltinRootMotion();
}

void RootMotionManager::MotionCollision() {
    if (inMotion) {
        inMotion = false;
        return;
    }
    StartMotion();
    inMotion = true;
}

void RootMotionManager::StartMotion() {
    Controller* runner = controller.get();
    if (!runner) return;
    runner->ResetVelocity();
    runner->SetAnimTrigger(anim::kMotion);
    runner->isGamePlaying = false;
}

void RootMotionManager::FinishRootMotion() {
    // The body is placed before racing resumes, so the runner continues from the end of the move
    // and not from where it began.
    ApplyMotionOffset();
    ResumeAfterMotion();
}

void RootMotionManager::ApplyMotionOffset() {
    Controller* runner = controller.get();
    if (!runner) return;
    engine::Transform* model = transform();
    engine::Transform* body = runner->transform();
    // With a zero offset, a body at x 0 and the model at x 3, the target and the delta are both 3.
    // Moving the body takes the model to 6, and subtracting the delta returns it to 3.
    const Vector3 target = model->position() + modelOffset;
    const Vector3 delta = target - body->position();
    body->SetPosition(target);
    // The model rode along with the body: moving it back keeps it where it was on screen.
    model->SetPosition(model->position() - delta);
}

void RootMotionManager::ResumeAfterMotion() {
    inMotion = false;
    Controller* runner = controller.get();
    if (!runner) return;
    runner->isGamePlaying = true;
    runner->SetAfterMotionSpeed(1.0f);
}

void MotionAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto* manager = animator.GetComponent<RootMotionManager>()) manager->FinishRootMotion();
}

}  // namespace game
