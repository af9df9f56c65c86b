#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"

#include <vector>

namespace engine {
class BoxCollider;
}  // namespace engine

namespace game {

// Which pole animation a runner plays (the "PoleType" animation parameter).
enum class PoleType { Fire = 0, Dance = 1 };

}  // namespace game

namespace engine {
ENGINE_ENUM_NAMES(game::PoleType, "Fire", "Dance")
}  // namespace engine

namespace game {

// A vertical bar that runners grab in the air and slide down; jumping off throws them with the
// pole's exit force.
class PolePlatform : public PlatformBase {
    ENGINE_COMPONENT(PolePlatform)

public:
    PoleType poleType = PoleType::Fire;
    float downGravity = 0.0f;               // downward force on a sliding runner, every frame
    engine::Vector3 exitForce;              // impulse for a runner that jumps off
    float jumpRange = 0.5f;                 // where the design-time jump starts, bottom (0) to top (1)
    engine::Ref<engine::BoxCollider> Coll;  // found on first use
    std::vector<engine::Vector3> jumpPath;  // last simulated jump path, for the level editor

    void Describe(engine::FieldVisitor& v) override;

    engine::Vector3 GetExitForce() const { return exitForce; }
    float GetPoleSpeedMultiplier() const { return downGravity; }
    engine::Vector3 GetPoleBottom() const;
    engine::Vector3 GetPoleTop();
    engine::Vector3 GetJumpStartPoint();
    // Level-editor actions: simulate the jump off the pole and keep it; forget it.
    void CalculateJumpPath();
    void ResetPath() { jumpPath.clear(); }
};

}  // namespace game
