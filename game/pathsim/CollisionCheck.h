#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/common/RaceTypes.h"

#include <vector>

namespace engine {
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class Controller;

// The test runner's stand-in for the race's state detection and contact handling, for the
// jump-path simulator: after each hand-made physics step it decides the runner's state from casts
// against the ground layers and applies the push of a break-force area, and it forwards the
// simulator's commands to the racer controller's simulation operations.
class CollisionCheck : public engine::Script {
    ENGINE_COMPONENT(CollisionCheck)

public:
    // Every layer but Ignore Raycast: what the break-force overlap looks at.
    static constexpr int kBreakForceLayers = -5;

    engine::Ref<Controller> control;
    engine::Ref<engine::CapsuleCollider> coll;
    engine::Ref<engine::Rigidbody> rigid;
    std::vector<engine::Ref<engine::Collider>> touchedColliders;  // met since the last ResetColliders
    engine::LayerMask groundLayerMask;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    // Forwarding to the controller.
    void NormalJump();
    void DoubleJump();
    void SwingJump(const engine::Vector3& force);
    void TrampolineJump(const engine::Vector3& direction);
    void AddForce(const engine::Vector3& force, engine::ForceMode mode);
    void DisableMoveForce(float gravity);
    void DisableMoveForce();
    void UpdatePhysics(float stepTime);  // s
    void SetPlayerState(PlayerState state);
    PlayerState GetPlayerState() const;
    void SetDirection(const engine::Vector3& direction);
    void ChanceDirection();
    void ResetVelocity();
    void SetDefultSpeed();
    void UpdateSpeedMultiplier(float multiplier);
    float PlayerSpeedMultiplier() const;

    void ResetRigid();
    void ResetColliders() { touchedColliders.clear(); }
    bool PlayerOnWall() const;
    float GetHalfPlayerHeight() const;  // m
    // The runner moves at its own running speed again (within 5 %).
    bool CheckMoveSpeed() const;
    // The ground straight below, raised by half the runner's height; zero over empty space.
    engine::Vector3 GroundPosition() const;
    // The state decision after one physics step.
    void UpdatePlayerState();
    void SetPlayerPosition(const engine::Vector3& position);
    engine::Rigidbody* GetRigid() const;

private:
    void CheckBreakForces();
    void SlideCheck(const engine::RaycastHit& hit);
    bool Ready() const;
};

}  // namespace game
