#include "game/boot/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/Controller.h"

#include <utility>

namespace game {

namespace {

bool Riding(PlayerState state) {
    return state == PlayerState::OnLadder || state == PlayerState::OnRope || state == PlayerState::OnPole ||
           state == PlayerState::OnSwing;
}

}  // namespace

TapAutopilot* TapAutopilot::Attach(Controller& runner, std::shared_ptr<engine::ScriptedInputSource> input, int skill) {
    engine::GameObject* object = runner.gameObject();
    auto* decisions = object->AddComponent<AIPlayerNew>();
    decisions->SetAIHardnessLevel(skill);
    auto* pilot = object->AddComponent<TapAutopilot>();
    pilot->runner_ = &runner;
    pilot->decisions_ = decisions;
    pilot->input_ = std::move(input);
    return pilot;
}

void TapAutopilot::Start() {
    // The decision maker switches its runner's double jump off on its first frame, as it does for
    // a computer runner; the player's runner keeps the double jump that a tap in the air gives.
    if (Controller* runner = runner_.get()) runner->SetDoubleJump(!runner->isAIPlayer);
}

void TapAutopilot::Update() {
    Controller* runner = runner_.get();
    if (!runner || !decisions_ || !input_) return;
    SettleTap();
    if (!runner->IsPlayerAlive()) {
        doubleJumpOn_ = false;
        return;
    }
    if (doubleJumpOn_ && engine::Time::time() >= secondTapAt_) {
        // The second jump of a double jump comes whether or not the runner is still in the air.
        Tap();
        doubleJumpOn_ = false;
    }
    Plan();
}

void TapAutopilot::Plan() {
    AIPlayerNew& ai = *decisions_;
    if (!ai.onUpdate) return;
    const float dt = engine::Time::deltaTime();
    ai.reactionFreezeTime -= dt;
    if (ai.reactionFreezeTime > 0.0f) return;

    const Controller& runner = *runner_;
    if (ai.isClimbingUp) {
        // Wall jumps, one after another, until the climbing trigger is left.
        const bool canJump = runner.GetState() != PlayerState::OnZipline &&
                             !(runner.GetState() == PlayerState::OnAir && (!doubleJumpOn_ || runner.IsDoubleJumped()));
        if (!canJump) return;
        ai.climbingReactionFreezeTime -= dt;
        if (ai.climbingReactionFreezeTime > 0.0f || !JumpWouldBeTaken()) return;
        Tap();
        ai.reactionFreezeTime = AIPlayerNew::kClimbJumpPause;
        ai.climbingReactionFreezeTime = ai.perfectClimb ? 0.0f : ai.GetClimbReactionTime();
        return;
    }

    if (!JumpWouldBeTaken()) return;
    Tap();
    tapPending_ = true;
    pendingDoubleJump_ = ai.isDoubleJumpActive;
    ai.onUpdate = false;
}

void TapAutopilot::SettleTap() {
    if (!tapPending_) return;
    tapPending_ = false;
    AIPlayerNew& ai = *decisions_;
    if (JumpedSince(pendingMark_)) {
        if (pendingDoubleJump_) {
            doubleJumpOn_ = true;
            secondTapAt_ = engine::Time::time() + ai.GetSecondJumpDelay();
        }
        return;
    }
    // The runner did not take the jump (its state changed before the tap arrived): the plan
    // stands for the next frame, as a refused jump keeps a computer runner's plan, unless a new
    // trigger has planned afresh meanwhile.
    if (!ai.onUpdate) {
        ai.onUpdate = true;
        ai.isDoubleJumpActive = pendingDoubleJump_;
    }
}

void TapAutopilot::Tap() {
    input_->Tap(engine::Time::time(), static_cast<float>(engine::Screen::width()) * 0.5f,
                static_cast<float>(engine::Screen::height()) * 0.5f);
    pendingMark_ = Mark();
    ++taps_;
}

TapAutopilot::JumpMark TapAutopilot::Mark() const {
    const Controller& runner = *runner_;
    return {runner.GetLastJumpTime(), runner.GetState(), runner.IsDoubleJumped()};
}

bool TapAutopilot::JumpedSince(const JumpMark& mark) const {
    const Controller& runner = *runner_;
    if (runner.GetLastJumpTime() != mark.lastJumpTime) return true;
    if (!mark.doubleJumped && runner.IsDoubleJumped()) return true;
    // Leaving a ladder, rope or pole by a jump sets no jump time.
    return Riding(mark.state) && runner.GetState() != mark.state;
}

bool TapAutopilot::JumpWouldBeTaken() const {
    const Controller& runner = *runner_;
    if (!runner.IsPlayerAlive()) return false;
    const PlayerState state = runner.GetState();
    if (state == PlayerState::OnLadder) return true;
    const bool inAir = state == PlayerState::OnAir;
    if (runner.IsAreaForceApplyed() && (inAir || !runner.IsJumped())) return false;
    if (inAir && (!doubleJumpOn_ || runner.IsDoubleJumped())) return false;
    return true;
}

}  // namespace game
