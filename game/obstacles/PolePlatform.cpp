/*
 * Works out the height of a pole from its collider and the point on it where a jump starts, and
 * stores a simulated jump path from that point for an editor action.
 */
#include "game/obstacles/PolePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/PathSimulatorApi.h"

namespace game {

void PolePlatform::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("poleType", poleType);
    v.Field("downGravity", downGravity);
    v.Field("exitForce", exitForce);
    v.Field("jumpRange", jumpRange);
    v.Field("Coll", Coll);
    v.Field("jumpPath", jumpPath);
}

engine::Vector3 PolePlatform::GetPoleBottom() const {
    return transform()->TransformPoint(transform()->localPosition());
}

engine::Vector3 PolePlatform::GetPoleTop() {
    if (!Coll) Coll = GetComponent<engine::BoxCollider>();
    // A collider 2 high under a local y scale of 3 gives a height of 6. Without a collider the
    // height is 0 and the top equals the bottom.
    const float height = Coll ? Coll->size().y * transform()->localScale().y : 0.0f;
    return GetPoleBottom() + engine::Vector3::up() * height;
}

void PolePlatform::CalculateJumpPath() {
    PathSimulatorApi* simulator = PathSimulatorApi::ForEditorAction(gameObject()->name());
    if (!simulator) return;
    jumpPath = simulator->PoleSimulation(GetJumpStartPoint(), *this);
    simulator->ResetPlayer();
}

engine::Vector3 PolePlatform::GetJumpStartPoint() {
    const engine::Vector3 bottom = GetPoleBottom();
    // jumpRange is a fraction of the height: 0.25 on a pole 8 high starts the jump 2 above the
    // bottom.
    return bottom + (GetPoleTop() - bottom) * jumpRange;
}

}  // namespace game
