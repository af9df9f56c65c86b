#include "game/race/CollisionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/RopeControl.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingControl.h"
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
    ropeControl = GetComponent<RopeControl>();
    swingControl = GetComponent<SwingControl>();
}

RootMotionManager* CollisionManager::ActiveRootMotion() const {
    Controller* runner = controller.get();
    if (!runner) return nullptr;
    return runner->gameObject()->GetComponentInChildren<RootMotionManager>();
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

    // 3: Coin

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
    // 9: a rope is grabbed at the segment nearest to the runner.
    if (auto* rope = object->GetComponent<Rope>(); rope && runner->GetState() != PlayerState::OnRope) {
        if (RopeControl* control = ropeControl.get()) control->StartRope(rope->GetClosestRope(runner));
        return;
    }

    // 10
    if (object->GetComponent<RopeExit>() && runner->GetState() == PlayerState::OnRope) {
        if (RopeControl* control = ropeControl.get()) control->ExitRope();
        return;
    }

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
    // 4: the bar sets its pendulum going, then the runner spins onto it.
    if (auto* swing = object->GetComponent<Swing>(); swing && runner->GetState() != PlayerState::OnSwing) {
        swing->StartSwing();
        if (SwingControl* control = swingControl.get()) control->StartSwing(swing);
        return;
    }

    // 5: ForceArea
    // 6: a rope exit ends the ride while staying in it, too.
    if (object->GetComponent<RopeExit>() && runner->GetState() == PlayerState::OnRope) {
        if (RopeControl* control = ropeControl.get()) control->ExitRope();
    }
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
