#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace engine::detail {

// Which colliders a query may report. Layers and trigger flags are read live from the scene.
struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    unsigned layerMask = ~0u;
    bool hitTriggers = true;
    // Sweeps: a collider the shape starts in (or within 1 mm of) is not reported.
    bool skipStartOverlaps = true;
    const btCollisionObject* ignoreObject = nullptr;
    const Transform* ignoreSubtree = nullptr;  // colliders on this object or below it

    bool Accepts(const ColliderRecord& record) const;
    // The broadphase test: can anything behind this object be reported?
    bool AcceptsObject(const btCollisionObject* object) const;
    // The test of one collider behind an accepted object (only compound bodies need it).
    bool AcceptsPart(const btCollisionObject* object, const ColliderRecord& record) const;
};

// The part of a cast that can meet anything: the cast clipped to the box around everything in the
// world, grown by `inflate`. Negative when the cast misses that box. Keeps long (or endless) casts
// short, so hit distances keep their precision.
float CastLength(const PhysicsWorld& world, const btVector3& origin, const btVector3& direction, float maxDistance,
                 float inflate);

// Casts along a unit `direction` for `length`. The single forms keep the nearest hit (ties: the
// collider that entered the world first); the All forms append every hit, sorted by distance, then by the colliders'
// world order.
bool RayClosest(const PhysicsWorld& world, const btVector3& from, const btVector3& direction, float length,
                const QueryFilter& filter, RaycastHit& hit);
void RayAll(const PhysicsWorld& world, const btVector3& from, const btVector3& direction, float length,
            const QueryFilter& filter, std::vector<RaycastHit>& hits);
bool SweepClosest(const PhysicsWorld& world, const btConvexShape& shape, const btQuaternion& orientation,
                  const btVector3& from, const btVector3& direction, float length, const QueryFilter& filter,
                  RaycastHit& hit);
void SweepAll(const PhysicsWorld& world, const btConvexShape& shape, const btQuaternion& orientation,
              const btVector3& from, const btVector3& direction, float length, const QueryFilter& filter,
              std::vector<RaycastHit>& hits);
// Colliders touching or overlapping the shape, in world order.
void Overlap(PhysicsWorld& world, btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
             std::vector<Collider*>& colliders);

// Distance first, then the colliders' world order.
void SortHits(std::vector<RaycastHit>& hits);

}  // namespace engine::detail
