#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/runner/RidingControls.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Collision;
class GameObject;
}  // namespace engine

namespace game {

class Controller;
class ForceArea;
class LadderPlatform;
class RootMotionManager;
class RopeExit;
class Swing;
class Zipline;

// Sits on every runner and turns the engine's trigger and contact callbacks into calls on the
// runner's controller and on the obstacles. Each callback tests the other object for the kinds it
// knows in a fixed order and acts on the first that applies; the order and the guards matter.
//
// One physics step dispatches each other object at most once per callback kind: when several
// colliders of the runner (or of the other object) report the same trigger in one step, only the
// first report acts, so a coin or a root-motion spot is never taken twice for one entry.
class CollisionManager : public engine::Script {
    ENGINE_COMPONENT(CollisionManager)

public:
    // The runner's controller, fetched from this object at creation.
    engine::Ref<Controller> controller;
    // The runner's riding controls, fetched from this object at creation.
    RidingControls riding;

    void Awake() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // The root-motion manager of the runner's shown model, or null.
    RootMotionManager* ActiveRootMotion() const;

private:
    // The objects already dispatched in one physics step.
    struct StepLog {
        int frame = -1;
        float fixedTime = -1.0f;
        std::vector<engine::Handle> objects;

        // False when `object` was already dispatched in the current step; records it otherwise.
        bool FirstInStep(const engine::GameObject& object);
    };

    // What a stay acts on, of one object: a runner stays in the same few volumes step after
    // step, and the lookups cost more than the rest of the handler. Valid while the object's
    // components stay as they were.
    struct StayKinds {
        engine::Handle object;
        std::uint32_t version = 0;
        Zipline* zipline = nullptr;
        LadderPlatform* ladder = nullptr;
        Swing* swing = nullptr;
        ForceArea* area = nullptr;
        RopeExit* ropeExit = nullptr;
    };
    const StayKinds& StayKindsOf(const engine::GameObject& object);

    StepLog entered_;
    StepLog stayed_;
    std::array<StayKinds, 4> stayKinds_;  // the objects stayed in most lately
    std::size_t nextStayKinds_ = 0;       // the slot to fill next
};

}  // namespace game
