#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"

#include <vector>

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class RopeSpawn;

// One segment of a rope (or the template the designer configures, whose settings the builder
// copies to every segment). Runners grab the segment nearest to them and push it.
class Rope : public PlatformBase {
    ENGINE_COMPONENT(Rope)

public:
    // A segment moving faster than this is not pushed again.
    static constexpr float kMaxPushSpeed = 1.5f;

    engine::Vector3 exitForce;
    // On a segment: the template it was copied from, so one rope counts as one platform.
    engine::Ref<Rope> parentRope;
    float ropeMultiplier = 0.0f;  // climbing speed factor
    engine::Ref<RopeSpawn> RopeManager;
    engine::Ref<engine::Rigidbody> body;
    float jumpRange = 0.5f;  // design-time jump start, from the top (0) to the lower end (1)
    std::vector<engine::Vector3> jumpPath;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    // The segment of this rope nearest to the runner.
    Rope* GetClosestRope(const engine::Transform* runner);
    // Pushes the segment (x 500, as a continuous force) unless it already moves fast.
    void AddForce(const engine::Vector3& force);

    engine::Vector3 GetExitForce() const { return exitForce; }
    void SetExitForce(const engine::Vector3& force) { exitForce = force; }
    float GetRopeSpeedMultiplier() const { return ropeMultiplier; }
    void SetParentRope(Rope* parent) { parentRope = parent; }
    Rope* GetParentRope() const { return parentRope.get(); }

    engine::Vector3 GetJumpStartPoint();
    // Level-editor actions (on the template rope): simulate the jump off and keep it; forget it.
    void CalculateJumpPath();
    void ResetPath() { jumpPath.clear(); }

    // The rope object among the segment's parents (found on first use if not yet taken).
    RopeSpawn* GetRopeManager();
};

}  // namespace game
