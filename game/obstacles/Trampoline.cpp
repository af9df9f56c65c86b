/*
 * Simulates a pad's bounces as a level-editor action and keeps one path for each start point on
 * its top. The start points come from the pad's box collider, and the simulator is reset after
 * each run.
 */
#include "game/obstacles/Trampoline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/PathSimulatorApi.h"

namespace game {

void Trampoline::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("jumpPower", jumpPower);
    v.Field("paths", paths);
    v.Field("jumpDirection", jumpDirection);
}

void Trampoline::CalculatePaths() {
    // Cleared before the simulator is looked up, so without one the list ends up empty instead of
    // holding old paths.
    paths.clear();
    PathSimulatorApi* simulator = PathSimulatorApi::ForEditorAction(gameObject()->name());
    if (!simulator) return;
    for (const engine::Vector3& start : GetPathStartPoints()) {
        paths.push_back(simulator->TrampolineSimulation(start, *this));
        simulator->ResetPlayer();
    }
}

std::array<engine::Vector3, 3> Trampoline::GetPathStartPoints() const {
    const engine::Transform* pad = transform();
    const engine::Vector3 parentScale = pad->parent() ? pad->parent()->localScale() : engine::Vector3::one();
    const auto* box = GetComponent<engine::BoxCollider>();
    const engine::Vector3 size = box ? box->size() : engine::Vector3::zero();
    const engine::Vector3 centre = box ? box->center() : engine::Vector3::zero();

    // A box 2 high on a pad scaled 0.5 under a parent scaled 3 lifts the point by 2 * 0.5 * 0.5 *
    // 3 = 1.5. Without a box all three points fall on the pad's position.
    const engine::Vector3 top =
        pad->position() + centre + engine::Vector3::up() * (size.y * 0.5f * pad->localScale().y * parentScale.y);
    const engine::Vector3 halfWidth = engine::Vector3::right() * (size.x * pad->localScale().x * parentScale.x * 0.5f);
    return {top, top + halfWidth, top - halfWidth};
}

}  // namespace game
