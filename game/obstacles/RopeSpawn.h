#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/ObstacleDataCheck.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Rope;

// A rope placed in a level: on its first active frame it builds a chain of jointed segments from
// a segment template, hangs it from its "rope_platform" child down toward `ropeFinishPosition`,
// gives every segment the settings of the template Rope among its children, and pushes it once so
// that it sways.
class RopeSpawn : public engine::Script, public IObstacleDataCheck {
    ENGINE_COMPONENT(RopeSpawn)

public:
    static constexpr const char* kPlatformChild = "rope_platform";

    float ropeDistance = 0.0f;  // half the rope's length; computed at start-up
    engine::Ref<engine::Transform> ropeFinishPosition;
    // One segment (a rigid body with a collider and a BallJoint), kept inactive in level data;
    // segments are spaced 2 x its local scale y apart.
    engine::Ref<engine::Rigidbody> ropeTemplate;
    std::vector<engine::Ref<engine::Rigidbody>> ropeParts;  // top first
    engine::Vector3 startPosition;                          // the top point, in the rope's local space
    engine::Ref<Rope> templateRope;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // The segment nearest to the point; the first (highest) of equally near ones; null when none.
    Rope* GetClosestRopePart(const engine::Vector3& point) const;
    engine::Vector3 GetStartPosition() const;
    engine::Vector3 GetFinishPosition() const;

    // Segments for a rope of half length `distance` and segment scale y `scaleY`: distance /
    // scaleY rounded down, plus one (none when that is not positive or the scale is 0).
    static int SegmentCount(float distance, float scaleY);
    // The first segment whose drag is lowered.
    static int FirstDragIndex(int count);

    // Why this rope cannot be built from its level data (the field named), or nothing. Such a rope
    // is not built.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;

private:
    void SpawnRope();
    void SetupRopeParts();
    void AdjustRopeDrag();
    engine::Transform* FindPlatform() const;
    // The Rope each segment answered when it was set up (runners ask for the nearest every frame);
    // a segment no longer in its place, or a Rope gone, is looked up again.
    Rope* SegmentRope(std::size_t index) const;

    std::vector<std::pair<engine::Ref<engine::Rigidbody>, engine::Ref<Rope>>> segmentRopes_;
};

}  // namespace game
