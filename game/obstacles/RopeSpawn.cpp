/*
 * Builds a hanging rope out of copies of one segment and then answers which segment is nearest to
 * a point. Start runs the steps in a fixed order: measure the length, spawn and join the bodies,
 * give each a Rope with the template's settings, then lower the drag near the bottom. The later
 * steps all read ropeParts, which SpawnRope fills from the top down. Start builds nothing when
 * FindDataProblem reports a problem, so the build steps use the template, markers and scale
 * without checking them again.
 */
#include "game/obstacles/RopeSpawn.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/obstacles/Rope.h"

#include <cmath>

namespace game {

using engine::Vector3;

void RopeSpawn::Describe(engine::FieldVisitor& v) {
    v.Field("ropeDistance", ropeDistance);
    v.Field("ropeFinishPosition", ropeFinishPosition);
    v.Field("ropeTemplate", ropeTemplate);
}

engine::Transform* RopeSpawn::FindPlatform() const {
    return transform()->Find(kPlatformChild);
}

void RopeSpawn::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> RopeSpawn::FindDataProblem() const {
    if (FindPlatform() == nullptr) {
        return ObstacleDataProblem{kPlatformChild, "the rope has no child of that name to hang from"};
    }
    if (!ropeFinishPosition) return ObstacleDataProblem{"ropeFinishPosition", "no lower end is set"};
    engine::Rigidbody* segment = ropeTemplate.get();
    if (segment == nullptr) return ObstacleDataProblem{"ropeTemplate", "no segment template is set"};
    const float scaleY = segment->transform()->localScale().y;
    if (scaleY == 0.0f || !std::isfinite(scaleY)) {
        return ObstacleDataProblem{
            "ropeTemplate", fmt::format("the segment's scale y is {}, and the rope's length is divided by it", scaleY)};
    }
    if (segment->GetComponent<engine::BallJoint>() == nullptr) {
        return ObstacleDataProblem{"ropeTemplate", "the segment template has no BallJoint to join the segments"};
    }
    if (gameObject()->GetComponentInChildren<Rope>(true) == nullptr) {
        return ObstacleDataProblem{"templateRope",
                                   "no Rope among the rope's children gives the segments their settings"};
    }
    return std::nullopt;
}

void RopeSpawn::Start() {
    // The problem was reported when the rope woke.
    if (FindDataProblem()) return;
    // Searched before SetupRopeParts adds a Rope to each segment under this object; a later search
    // could return one of those instead of the settings from level data.
    templateRope = gameObject()->GetComponentInChildren<Rope>(true);
    if (auto* renderer = templateRope->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);

    startPosition = FindPlatform()->localPosition() + Vector3(0.0f, -1.0f, 0.0f);
    // Both positions are local, so the length is right only if the lower end shares the platform's
    // parent. The value loaded from level data is overwritten here.
    ropeDistance = (ropeFinishPosition->localPosition() - startPosition).magnitude() * 0.5f;

    SpawnRope();
    SetupRopeParts();
    AdjustRopeDrag();

    Vector3 position = transform()->position();
    position.z = 0.0f;
    transform()->SetPosition(position);
}

int RopeSpawn::SegmentCount(float distance, float scaleY) {
    if (scaleY == 0.0f) return 0;
    // Half the length over the scale equals the full length over the spacing of 2 x scale. A rope
    // 10 long with scale y 0.5 gives 5 / 0.5 = 10, plus one: 11 segments, the last exactly 10
    // below the first. A negative scale ends up at 0 segments.
    const int count = engine::Mathf::FloorToInt(distance / scaleY) + 1;
    return count > 0 ? count : 0;
}

int RopeSpawn::FirstDragIndex(int count) {
    // Single-precision products: 10 segments give 7.
    const float share = static_cast<float>(count) * 0.3f;
    // Lowers the drag of roughly the last 30 percent, but of no more than seven segments on a long
    // rope: 30 segments give a share of 9, so the index is 23.
    if (share > 7.0f) return count - 7;
    const float rest = static_cast<float>(count) * 0.7f;
    return engine::Mathf::FloorToInt(rest);
}

void RopeSpawn::SpawnRope() {
    engine::GameObject& segmentTemplate = *ropeTemplate->gameObject();
    const float scaleY = segmentTemplate.transform()->localScale().y;
    const int count = SegmentCount(ropeDistance, scaleY);
    ropeParts.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(segmentTemplate, transform());
        copy->transform()->SetLocalPosition(startPosition -
                                            Vector3(0.0f, 1.0f, 0.0f) * (scaleY * 2.0f * static_cast<float>(i)));
        auto* segment = copy->GetComponent<engine::Rigidbody>();
        // Every segment stays kinematic until the whole chain is joined, so that no part falls
        // while the others are still missing.
        segment->SetIsKinematic(true);
        segment->SetConstraints(segment->constraints() | engine::RigidbodyConstraints::FreezePositionZ);
        // The new segment is not in ropeParts yet, so back() is the one above it. The first has no
        // segment to join.
        if (i > 0) {
            if (auto* joint = copy->GetComponent<engine::BallJoint>()) joint->SetConnectedBody(ropeParts.back().get());
        }
        // The template is kept inactive; its copies take part once they are set up.
        copy->SetActive(true);
        ropeParts.emplace_back(segment);
    }
    // Starts at 1: the top segment stays kinematic and holds up the rest of the chain.
    for (std::size_t i = 1; i < ropeParts.size(); ++i) ropeParts[i]->SetIsKinematic(false);
    if (!ropeParts.empty()) {
        ropeParts.back()->AddForce(Vector3(1.0f, 0.0f, 0.0f) * ropeDistance * 12.0f, engine::ForceMode::Force);
    }
}

void RopeSpawn::SetupRopeParts() {
    if (auto* box = templateRope->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    Rope& source = *templateRope;
    segmentRopes_.clear();
    for (const auto& part : ropeParts) {
        auto* rope = part->gameObject()->AddComponent<Rope>();
        // Stores what GetComponent answers, the same lookup SegmentRope falls back on, so cached
        // and fresh results agree.
        segmentRopes_.emplace_back(part, part->GetComponent<Rope>());
        rope->exitForce = source.exitForce;
        rope->ropeMultiplier = source.ropeMultiplier;
        rope->exitDirection = source.exitDirection;
        // The template's flag, too: it is the only place level data can set it for a rope.
        rope->disabledXVelocity = source.disabledXVelocity;
        rope->parentRope = &source;
    }
}

void RopeSpawn::AdjustRopeDrag() {
    const int count = static_cast<int>(ropeParts.size());
    // With 11 segments this starts at index 7, and the drag drops by 0.7 there and by 1.0 at the
    // lowest segment.
    for (int i = FirstDragIndex(count); i < count; ++i) {
        engine::Rigidbody& segment = *ropeParts[static_cast<std::size_t>(i)];
        // May go below zero on long ropes; the physics treats a negative drag as none.
        segment.SetDrag(segment.drag() + static_cast<float>(i) * -0.1f);
    }
}

Rope* RopeSpawn::GetClosestRopePart(const Vector3& point) const {
    Rope* best = nullptr;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < ropeParts.size(); ++i) {
        const auto& part = ropeParts[i];
        if (!part) continue;
        Rope* rope = SegmentRope(i);
        if (rope == nullptr) continue;
        const float distance = Vector3::Distance(part->transform()->position(), point);
        // The null test accepts the first candidate whatever its distance, since bestDistance has
        // no meaning until then.
        if (best == nullptr || distance < bestDistance) {
            best = rope;
            bestDistance = distance;
        }
    }
    return best;
}

// The index must be within ropeParts and that part must still exist, as GetClosestRopePart checks
// before calling.
Rope* RopeSpawn::SegmentRope(std::size_t index) const {
    if (index < segmentRopes_.size() && segmentRopes_[index].first == ropeParts[index]) {
        if (Rope* rope = segmentRopes_[index].second.get()) return rope;
    }
    return ropeParts[index]->GetComponent<Rope>();
}

// Works from the platform child rather than from startPosition, so the level editor gets the right
// point before Start has run. The offset of one unit down must match the one in Start.
Vector3 RopeSpawn::GetStartPosition() const {
    engine::Transform* platform = FindPlatform();
    const Vector3 local = (platform ? platform->localPosition() : Vector3::zero()) + Vector3(0.0f, -1.0f, 0.0f);
    return transform()->TransformPoint(local);
}

Vector3 RopeSpawn::GetFinishPosition() const {
    const Vector3 local = ropeFinishPosition ? ropeFinishPosition->localPosition() : Vector3::zero();
    return transform()->TransformPoint(local);
}

}  // namespace game
