/*
 * Ties one rope segment to the rope it hangs in: nearest-segment searches go through the RopeSpawn
 * among its parents, while pushes act on the segment's own body. GetRopeManager caches that
 * RopeSpawn; Awake calls it early and the lookups call it again, so they also work in the level
 * editor before Awake has run.
 */
#include "game/obstacles/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/PathSimulatorApi.h"
#include "game/obstacles/RopeSpawn.h"

namespace game {

using engine::Vector3;

void Rope::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("exitForce", exitForce);
    v.Field("ropeMultiplier", ropeMultiplier);
    v.Field("jumpRange", jumpRange);
}

void Rope::Awake() {
    GetRopeManager();
    body = GetComponent<engine::Rigidbody>();
}

RopeSpawn* Rope::GetRopeManager() {
    if (!RopeManager && gameObject()) RopeManager = gameObject()->GetComponentInParent<RopeSpawn>(true);
    return RopeManager.get();
}

Rope* Rope::GetClosestRope(const engine::Transform* runner) {
    RopeSpawn* manager = GetRopeManager();
    if (manager == nullptr || runner == nullptr) return nullptr;
    return manager->GetClosestRopePart(runner->position());
}

void Rope::AddForce(const Vector3& force) {
    engine::Rigidbody* segment = body.get();
    // The limit itself still allows a push: a segment at exactly 1.5 is pushed, one at 1.6 is not.
    if (segment == nullptr || segment->velocity().magnitude() > kMaxPushSpeed) return;
    segment->AddForce(force * 500.0f, engine::ForceMode::Force);
}

void Rope::CalculateJumpPath() {
    PathSimulatorApi* simulator = PathSimulatorApi::ForEditorAction(gameObject()->name());
    if (!simulator) return;
    jumpPath = simulator->RopeSimulation(GetJumpStartPoint(), *this);
    simulator->ResetPlayer();
}

Vector3 Rope::GetJumpStartPoint() {
    RopeSpawn* manager = GetRopeManager();
    if (manager == nullptr) return transform()->position();
    const Vector3 start = manager->GetStartPosition();
    const Vector3 finish = manager->GetFinishPosition();
    // With the top at y 10, the lower end at y 2 and jumpRange 0.25, the jump starts at y 8.
    return start + (finish - start) * jumpRange;
}

}  // namespace game
