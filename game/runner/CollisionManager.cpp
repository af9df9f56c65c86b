#include "game/runner/CollisionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/common/RaceTypes.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/DirectionCheck.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/Teleport.h"
#include "game/obstacles/Trampoline.h"
#include "game/obstacles/Zipline.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/Controller.h"
#include "game/runner/LadderControl.h"
#include "game/runner/PoleControl.h"
#include "game/runner/RootMotionManager.h"
#include "game/runner/RopeControl.h"
#include "game/runner/SwingControl.h"
#include "game/runner/ZiplineControl.h"

#include <algorithm>

namespace game {

using engine::Vector3;

bool CollisionManager::StepLog::FirstInStep(const engine::GameObject& object) {
    const int nowFrame = engine::Time::frameCount();
    const float nowFixed = engine::Time::fixedTime();
    if (nowFrame != frame || nowFixed != fixedTime) {
        frame = nowFrame;
        fixedTime = nowFixed;
        objects.clear();
    }
    const engine::Handle handle = object.handle();
    if (std::find(objects.begin(), objects.end(), handle) != objects.end()) return false;
    objects.push_back(handle);
    return true;
}

const CollisionManager::StayKinds& CollisionManager::StayKindsOf(const engine::GameObject& object) {
    const engine::Handle handle = object.handle();
    const std::uint32_t version = object.componentsVersion();
    for (const StayKinds& kinds : stayKinds_) {
        if (kinds.object == handle && kinds.version == version) return kinds;
    }
    StayKinds& kinds = stayKinds_[nextStayKinds_];
    nextStayKinds_ = (nextStayKinds_ + 1) % stayKinds_.size();
    kinds.object = handle;
    kinds.version = version;
    kinds.zipline = object.GetComponent<Zipline>();
    kinds.ladder = object.GetComponent<LadderPlatform>();
    kinds.swing = object.GetComponent<Swing>();
    kinds.area = object.GetComponent<ForceArea>();
    kinds.ropeExit = object.GetComponent<RopeExit>();
    return kinds;
}

void CollisionManager::Awake() {
    controller = GetComponent<Controller>();
    riding.Find(*gameObject());
}

RootMotionManager* CollisionManager::ActiveRootMotion() const {
    Controller* runner = controller.get();
    CharacterBase* model = runner ? runner->activeCharacter.get() : nullptr;
    return model ? model->GetComponent<RootMotionManager>() : nullptr;
}

void CollisionManager::OnTriggerEnter(engine::Collider& other) {
    Controller* runner = controller.get();
    engine::GameObject* object = other.gameObject();
    if (!runner || !object || !entered_.FirstInStep(*object)) return;

    // 0: a root-motion spot acts even before the race starts; the tests go on.
    if (object->CompareTag("RootMotion")) {
        if (RootMotionManager* motion = ActiveRootMotion()) motion->MotionCollision();
    }

    // 1
    if (!runner->isGamePlaying) return;

    // 2: the finish line counts a lap only when crossed along its direction; against it, the tests go on.
    if (auto* finish = object->GetComponent<LevelFinish>()) {
        if (Vector3::Dot(runner->GetMoveDirection().normalized(), finish->GetFinishDirection()) > 0.0f) {
            runner->OnLapFinished(finish);
            return;
        }
    }

    // 3: the player's runner collects a coin; a coin already collected counts nothing. Computer
    // runners pass through coins and the tests go on.
    if (auto* coin = object->GetComponent<Coin>(); coin != nullptr && !runner->isAIPlayer) {
        if (coin->PoolCoin()) runner->UpdateCointCount();
        return;
    }

    // 4: a direction marker turns the runner unless it already runs that way or rides a zipline.
    if (auto* marker = object->GetComponent<DirectionCheck>()) {
        if (marker->MoveDirection != runner->GetMoveDirection() && runner->GetState() != PlayerState::OnZipline) {
            runner->SetMoveDirection(marker->MoveDirection);
            return;
        }
    }

    // 5: a trampoline bounces a runner whose last jump is more than 0.1 s old; a fresher one goes on.
    if (auto* trampoline = object->GetComponent<Trampoline>(); trampoline && runner->IsJumped()) {
        if (trampoline->disabledXVelocity) {
            runner->SetMoveDirection(trampoline->GetMoveDirection());
            runner->UpdateState(PlayerState::OnAir);
            runner->ResetVelocity();
            runner->DisableMoveForce();
        }
        runner->TrampolineJump(trampoline->GetJumpDirection());
        return;
    }

    // 6
    if (auto* area = object->GetComponent<ForceArea>()) {
        area->ApplyAreaForce(*runner);
        return;
    }

    // 7
    if (auto* push = object->GetComponent<BreakForce>()) {
        runner->AddForce(push->GetBreakDirection(), engine::ForceMode::VelocityChange);
        return;
    }

    // 8
    if (auto* pole = object->GetComponent<PolePlatform>(); pole && runner->GetState() != PlayerState::OnPole) {
        if (PoleControl* control = riding.poleControl.get()) control->StartPole(*pole);
        return;
    }

    // 9: a rope is grabbed at the segment nearest to the runner.
    if (auto* rope = object->GetComponent<Rope>(); rope && runner->GetState() != PlayerState::OnRope) {
        if (RopeControl* control = riding.ropeControl.get())
            control->StartRope(rope->GetClosestRope(runner->transform()));
        return;
    }

    // 10
    if (object->GetComponent<RopeExit>() && runner->GetState() == PlayerState::OnRope) {
        if (RopeControl* control = riding.ropeControl.get()) control->ExitRope();
        return;
    }

    // 11
    if (object->GetComponent<LadderExit>() && runner->GetState() == PlayerState::OnLadder) {
        if (LadderControl* control = riding.ladderControl.get()) control->ExitLadder();
        return;
    }

    // 12
    if (auto* teleport = object->GetComponent<Teleport>()) teleport->TeleportPlayer(*runner);
}

void CollisionManager::OnTriggerStay(engine::Collider& other) {
    Controller* runner = controller.get();
    engine::GameObject* object = other.gameObject();
    if (!runner || !object || !stayed_.FirstInStep(*object)) return;

    // 1
    if (!runner->isGamePlaying) return;
    // Only the taken branch acts, and each returns: the kinds may be looked up all at once.
    const StayKinds& kinds = StayKindsOf(*object);

    // 2
    if (Zipline* zipline = kinds.zipline; zipline && runner->GetState() != PlayerState::OnZipline) {
        if (ZiplineControl* control = riding.ziplineControl.get()) control->StartZipline(*zipline);
        return;
    }

    // 3
    if (LadderPlatform* ladder = kinds.ladder; ladder && runner->GetState() != PlayerState::OnLadder) {
        if (LadderControl* control = riding.ladderControl.get()) control->StartLadder(*ladder);
        return;
    }

    // 4: the bar sets its pendulum going, then the runner spins onto it.
    if (Swing* swing = kinds.swing; swing && runner->GetState() != PlayerState::OnSwing) {
        swing->StartSwing();
        if (SwingControl* control = riding.swingControl.get()) control->StartSwing(swing);
        return;
    }

    // 5: repeats are ignored by the controller while an area is in effect.
    if (ForceArea* area = kinds.area) {
        area->ApplyAreaForce(*runner);
        return;
    }

    // 6: a rope exit ends the ride while staying in it, too.
    if (kinds.ropeExit && runner->GetState() == PlayerState::OnRope) {
        if (RopeControl* control = riding.ropeControl.get()) control->ExitRope();
    }
}

void CollisionManager::OnCollisionEnter(const engine::Collision& collision) {
    Controller* runner = controller.get();
    if (!runner || !runner->isGamePlaying || !collision.gameObject) return;
    // A speed surface multiplies on contact begin (one refused at load changes nothing).
    if (auto* surface = collision.gameObject->GetComponent<FlipPlatform>(); surface && !surface->IsInert()) {
        runner->UpdateSpeedMultiplier(surface->GetSpeedMultipler());
    }
}

void CollisionManager::OnCollisionExit(const engine::Collision& collision) {
    Controller* runner = controller.get();
    if (!runner || !runner->isGamePlaying || !collision.gameObject) return;
    // ... and divides the factor back out on contact end.
    if (auto* surface = collision.gameObject->GetComponent<FlipPlatform>(); surface && !surface->IsInert()) {
        runner->UpdateSpeedMultiplier(1.0f / surface->GetSpeedMultipler());
    }
}

}  // namespace game
