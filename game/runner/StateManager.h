#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class CapsuleCollider;
}

namespace game {

class Controller;

// Decides once per frame whether the runner stands, flies, runs up a wall or slides down one, and
// whether it rides a slide. The only place that sets the free states; landing and wall contact
// reset the double jump, the force area and the move direction here.
class StateManager : public engine::Script {
    ENGINE_COMPONENT(StateManager)

public:
    engine::Ref<Controller> controller;
    engine::Ref<engine::CapsuleCollider> capsule;
    engine::LayerMask groundLayerMask;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    // Called by the controller every frame while its runner races.
    void UpdatePlayerState();
    // Ground straight below within reach, and not rising.
    bool CheckGround();
    void StartSliding(const engine::RaycastHit& hit);
    void StopSliding();

    // From the body's centre to just below the capsule's bottom.
    float GroundReach() const;
    // From the body's centre to just ahead of its side.
    float WallReach() const;

private:
    float SinceLastJump() const;
    float CapsuleHeight() const;
};

}  // namespace game
