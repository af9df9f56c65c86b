#include "game/race/CollisionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/race/CharacterBase.h"
#include "game/race/Coin.h"
#include "game/race/Controller.h"
#include "game/race/DirectionCheck.h"
#include "game/race/Level.h"
#include "game/race/RaceTypes.h"
#include "game/race/RootMotionManager.h"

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

void CollisionManager::Awake() {
    controller = GetComponent<Controller>();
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

    // 5: Trampoline
    // 6: ForceArea
    // 7: BreakForce
    // 8: PolePlatform
    // 9: Rope
    // 10: RopeExit
    // 11: LadderExit
    // 12: Teleport
}

void CollisionManager::OnTriggerStay(engine::Collider& other) {
    Controller* runner = controller.get();
    engine::GameObject* object = other.gameObject();
    if (!runner || !object || !stayed_.FirstInStep(*object)) return;

    // 1
    if (!runner->isGamePlaying) return;

    // 2: Zipline
    // 3: LadderPlatform
    // 4: Swing
    // 5: ForceArea
    // 6: RopeExit
}

void CollisionManager::OnCollisionEnter(const engine::Collision& collision) {
    Controller* runner = controller.get();
    if (!runner || !runner->isGamePlaying || !collision.gameObject) return;
    // FlipPlatform: speed factor on contact begin.
}

void CollisionManager::OnCollisionExit(const engine::Collision& collision) {
    Controller* runner = controller.get();
    if (!runner || !runner->isGamePlaying || !collision.gameObject) return;
    // FlipPlatform: the inverse speed factor on contact end.
}

}  // namespace game
