/*
 * Implements the static physics calls on top of the one PhysicsWorld, which holds the settings,
 * the query observer and the scripted caster. A ray or sweep call fills a QueryRecord with the
 * caller's arguments, picks a Bullet shape or none, and goes through Cast; an overlap call does
 * the same through RunOverlap. Both ask the scripted caster first when there is one, otherwise
 * synchronise the world and query it, and show the finished record to the observer before
 * returning.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ScriptedCaster.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

using detail::FromBt;
using detail::ToBt;

// The least half extent a query box is built with, so a box that is flat along an axis still has
// some thickness for Bullet to work with.
constexpr float kMinQueryHalfExtent = 0.0005f;

bool HitTriggers(const PhysicsWorld& world, QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    // Reached for UseGlobal. The world's flag is read at each query, so a change to it takes
    // effect from the next call.
    return world.queriesHitTriggers;
}

// One cast as the facade receives it.
struct CastRequest {
    QueryRecord record;                    // arguments (results filled in for the observer)
    std::optional<Vector3> from;           // where the cast starts when not at record.origin
    // Borrowed: the shape must outlive the call to Cast. The helpers below keep it as a local
    // beside the request.
    const btConvexShape* shape = nullptr;  // null: a ray
    btQuaternion orientation = btQuaternion::getIdentity();
    float inflate = 0.0f;  // how far the shape reaches from its centre
};

// Called last, once the results are in the record. With no observer installed this does nothing.
void Observe(const PhysicsWorld& world, QueryRecord& record) {
    if (world.queryObserver) world.queryObserver(record);
}

// Runs a cast: from the scripted caster when one is installed, else against the world.
bool Cast(CastRequest& request, RaycastHit* single, std::vector<RaycastHit>* all) {
    PhysicsWorld& world = PhysicsWorld::Get();
    QueryRecord& record = request.record;
    // Cleared up front, so on a miss the caller's hit is a default one and not left over from an
    // earlier cast.
    if (single) *single = RaycastHit{};
    if (world.scriptedCaster) {
        // A scripted answer ends the cast without synchronising or touching the world. An answer
        // with no hits is still an answer, and counts as a miss.
        if (const ScriptedCaster::Answer* answer = world.scriptedCaster->Find(record)) {
            if (single && !answer->hits.empty()) *single = answer->hits.front();
            if (all) *all = answer->hits;
            record.hit = !answer->hits.empty();
            // The bool serves as the element count, giving one copy of the hit or an empty list.
            if (world.queryObserver) record.hits = single ? std::vector<RaycastHit>(record.hit, *single) : answer->hits;
            Observe(world, record);
            return record.hit;
        }
        // No scripted answer and no leave to go on to the world: a miss, still shown to the
        // observer.
        if (!world.scriptedCaster->fallThrough()) {
            Observe(world, record);
            return false;
        }
    }
    bool found = false;
    const Vector3& direction = record.direction;
    // A zero direction or a negative distance finds nothing rather than failing. Written as
    // positive comparisons, the test also turns away NaN. A distance of exactly 0 goes through.
    if (direction.sqrMagnitude() > 0.0f && record.maxDistance >= 0.0f) {
        // Does what SyncTransforms does, so callers need not call that before a query. It has to
        // precede the length and the query, which both take the world.
        world.Sync();
        detail::QueryFilter filter;
        filter.world = &world;
        filter.layerMask = static_cast<unsigned>(record.layerMask);
        filter.hitTriggers = HitTriggers(world, record.triggerInteraction);
        const btVector3 from = ToBt(request.from ? *request.from : record.origin);
        const btVector3 unit = ToBt(direction);
        // The shape's reach goes in with the requested distance, since a wide shape can touch
        // something its centre line misses. A negative result means there is nothing to cast.
        const float length = detail::CastLength(world, from, unit, record.maxDistance, request.inflate);
        if (length >= 0.0f) {
            if (!request.shape) {
                if (single) {
                    found = detail::RayClosest(world, from, unit, length, filter, *single);
                } else {
                    detail::RayAll(world, from, unit, length, filter, *all);
                }
            } else if (single) {
                found = detail::SweepClosest(world, *request.shape, request.orientation, from, unit, length, filter,
                                             *single);
            } else {
                detail::SweepAll(world, *request.shape, request.orientation, from, unit, length, filter, *all);
            }
        }
    }
    // The all-hits queries return nothing themselves, so success is read from the list, which the
    // callers pass in empty.
    if (all) found = !all->empty();
    // Hits are copied into the record only for an observer; without one the copy would be wasted.
    if (world.queryObserver) {
        record.hit = found;
        if (single) {
            if (found) record.hits.push_back(*single);
        } else {
            record.hits = *all;
        }
        Observe(world, record);
    }
    return found;
}

// The direction is stored at unit length, so maxDistance is a true distance whatever the length of
// the caller's vector: (0, 0, 5) with distance 2 ends 2 away, not 10. Overlaps pass a zero
// direction and distance, which leaves end at the origin.
QueryRecord Record(QueryKind kind, const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers) {
    QueryRecord record;
    record.kind = kind;
    record.origin = origin;
    record.direction = direction.normalized();
    record.maxDistance = maxDistance;
    record.end = origin + record.direction * maxDistance;
    record.layerMask = layerMask;
    record.triggerInteraction = triggers;
    return record;
}

bool RayKinds(QueryKind kind, const Vector3& origin, const Vector3& direction, RaycastHit* single,
              std::vector<RaycastHit>* all, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    CastRequest request;
    request.record = Record(kind, origin, direction, maxDistance, layerMask, triggers);
    return Cast(request, single, all);
}

// Negative extents are taken by size and thin ones raised to the minimum: (1, -2, 0) becomes (1,
// 2, 0.0005).
btBoxShape MakeQueryBox(const Vector3& halfExtents) {
    const btVector3 half(std::max(std::fabs(halfExtents.x), kMinQueryHalfExtent),
                         std::max(std::fabs(halfExtents.y), kMinQueryHalfExtent),
                         std::max(std::fabs(halfExtents.z), kMinQueryHalfExtent));
    btBoxShape box(half);
    // The margin is held to half the thinnest half extent, so the core box inside it keeps a
    // positive size. A half extent of 0.0005 gives 0.00025, while a box of 1 on each side gets the
    // full 0.01.
    box.setMargin(std::min(btScalar(0.01), half[half.minAxis()] * btScalar(0.5)));
    return box;
}

// The capsule between two cap centres: its shape, centre and turn.
struct CapsuleQuery {
    btCapsuleShape shape;
    Vector3 center;
    btQuaternion orientation;
    // From the centre to the tip of a cap; handed to Cast as the inflate value.
    float reach;
};

CapsuleQuery MakeCapsule(const Vector3& point1, const Vector3& point2, float radius) {
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    const float r = std::max(std::fabs(radius), 1e-4f);
    // Bullet's capsule stands along y and its height runs between the cap centres, so the turn
    // takes up onto the axis. Points (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2, centre
    // (0, 1, 0) and reach 1.5.
    return CapsuleQuery{btCapsuleShape(r, length), (point1 + point2) * 0.5f,
                        ToBt(Quaternion::FromToRotation(Vector3::up(), axis)), length * 0.5f + r};
}

// The overlap counterpart of Cast. The record supplies the layer mask and trigger choice, while
// shape and pose carry the geometry, so a caller has to keep the two in agreement.
std::vector<Collider*> RunOverlap(QueryRecord& record, btCollisionShape& shape, const btTransform& pose) {
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<Collider*> colliders;
    if (world.scriptedCaster) {
        if (const ScriptedCaster::Answer* answer = world.scriptedCaster->Find(record)) {
            colliders = answer->colliders;
        }
        if (!world.scriptedCaster->fallThrough() || !colliders.empty()) {
            record.hit = !colliders.empty();
            record.colliders = colliders;
            Observe(world, record);
            return colliders;
        }
    }
    // Needed here for the same reason as in Cast: the overlap should see objects where they are
    // now.
    world.Sync();
    detail::QueryFilter filter;
    filter.world = &world;
    filter.layerMask = static_cast<unsigned>(record.layerMask);
    filter.hitTriggers = HitTriggers(world, record.triggerInteraction);
    detail::Overlap(world, shape, pose, filter, colliders);
    if (world.queryObserver) {
        record.hit = !colliders.empty();
        record.colliders = colliders;
        Observe(world, record);
    }
    return colliders;
}

}  // namespace

// ---- Settings -----------------------------------------------------------------------------------

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().gravity = gravity;
}
bool Physics::autoSimulation() {
    return PhysicsWorld::Get().autoSimulation;
}
void Physics::SetAutoSimulation(bool on) {
    PhysicsWorld::Get().autoSimulation = on;
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

void Physics::Simulate(float step) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Manual stepping is refused while the world steps itself, since time would otherwise advance
    // twice.
    if (world.autoSimulation) {
        Debug::LogError("Physics::Simulate is for manual stepping: switch autoSimulation off first");
        return;
    }
    // Phrased as a negation so that NaN is refused together with zero and negative steps.
    if (!(step > 0.0f)) return;
    world.Step(step);
    // Contacts are delivered once the step has finished, so this must stay after Step.
    world.DeliverContacts();
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layerA, layerB);
}

int Physics::GetLayerCollisionMask(int layer) {
    // A layer outside 0 to 31 has no bit in a mask, so it collides with nothing here. For valid
    // layers, a set bit 31 makes the returned int negative.
    if (layer < 0 || layer > 31) return 0;
    return static_cast<int>(PhysicsWorld::Get().LayerCollisionMask(layer));
}

// The observer is called inside each query, before the result is returned. An empty function
// removes it.
void Physics::SetQueryObserver(std::function<void(const QueryRecord&)> observer) {
    PhysicsWorld::Get().queryObserver = std::move(observer);
}

// The world shares ownership of the caster. A null pointer takes it away, and queries go to the
// world again.
void Physics::SetScriptedCaster(std::shared_ptr<ScriptedCaster> caster) {
    PhysicsWorld::Get().scriptedCaster = std::move(caster);
}

// ---- Rays ---------------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Runs the full query with a throwaway hit, so the observer gets the same kind of record from
    // either overload.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return RayKinds(QueryKind::Raycast, origin, direction, &hit, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // The returned bool is not needed, as an empty list says the same.
    RayKinds(QueryKind::RaycastAll, origin, direction, nullptr, &hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 delta = end - start;
    CastRequest request;
    // From (1, 0, 0) to (4, 4, 0) the delta is (3, 4, 0), which gives distance 5 and direction
    // (0.6, 0.8, 0). Equal ends give a zero direction, which Cast reports as a miss.
    request.record = Record(QueryKind::Linecast, start, delta, delta.magnitude(), layerMask, triggers);
    // Puts back the caller's exact end point, which direction times distance may miss by rounding.
    request.record.end = end;
    return Cast(request, &hit, nullptr);
}

// ---- Sweeps -------------------------------------------------------------------------------------

namespace {

bool SphereKinds(QueryKind kind, const Vector3& origin, float radius, const Vector3& direction, RaycastHit* single,
                 std::vector<RaycastHit>* all, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    CastRequest request;
    request.record = Record(kind, origin, direction, maxDistance, layerMask, triggers);
    // The record keeps the radius as passed, sign included; the absolute value is used just for
    // the Bullet shape and the reach.
    request.record.radius = radius;
    // Declared outside the if because the request holds a pointer to it until Cast returns.
    const btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    // With radius 0 the shape stays null and Cast runs an ordinary ray along the same path.
    if (radius != 0.0f) {
        request.shape = &sphere;
        request.inflate = std::fabs(radius);
    }
    return Cast(request, single, all);
}

bool CapsuleKinds(QueryKind kind, const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                  RaycastHit* single, std::vector<RaycastHit>* all, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers) {
    const CapsuleQuery capsule = MakeCapsule(point1, point2, radius);
    CastRequest request;
    request.record = Record(kind, point1, direction, maxDistance, layerMask, triggers);
    request.record.point2 = point2;
    request.record.radius = radius;
    // Becomes a ray only when the capsule is a single point. With radius 0 and two distinct points
    // it is still swept, as a capsule of the least radius.
    if (radius != 0.0f || point1 != point2) {
        // The sweep runs from the capsule's centre; the record keeps the caller's points.
        request.from = capsule.center;
        request.shape = &capsule.shape;
        request.orientation = capsule.orientation;
        request.inflate = capsule.reach;
    }
    return Cast(request, single, all);
}

bool BoxKinds(QueryKind kind, const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
              RaycastHit* single, std::vector<RaycastHit>* all, const Quaternion& orientation, float maxDistance,
              int layerMask, QueryTriggerInteraction triggers) {
    CastRequest request;
    request.record = Record(kind, center, direction, maxDistance, layerMask, triggers);
    request.record.halfExtents = halfExtents;
    request.record.orientation = orientation;
    const btBoxShape box = MakeQueryBox(halfExtents);
    // A box with all extents zero is cast as a ray, and its orientation then plays no part. One
    // nonzero extent is enough to sweep a box, with the others raised to the minimum.
    if (halfExtents.x != 0.0f || halfExtents.y != 0.0f || halfExtents.z != 0.0f) {
        request.shape = &box;
        request.orientation = ToBt(orientation);
        // The half diagonal is the farthest a corner lies from the centre at any orientation: half
        // extents (3, 4, 0) reach 5.
        request.inflate = halfExtents.magnitude();
    }
    return Cast(request, single, all);
}

}  // namespace

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return SphereKinds(QueryKind::SphereCast, origin, radius, direction, &hit, nullptr, maxDistance, layerMask,
                       triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    SphereKinds(QueryKind::SphereCastAll, origin, radius, direction, nullptr, &hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return CapsuleKinds(QueryKind::CapsuleCast, point1, point2, radius, direction, &hit, nullptr, maxDistance,
                        layerMask, triggers);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CapsuleKinds(QueryKind::CapsuleCastAll, point1, point2, radius, direction, nullptr, &hits, maxDistance, layerMask,
                 triggers);
    return hits;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return BoxKinds(QueryKind::BoxCast, center, halfExtents, direction, &hit, nullptr, orientation, maxDistance,
                    layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    BoxKinds(QueryKind::BoxCastAll, center, halfExtents, direction, nullptr, &hits, orientation, maxDistance, layerMask,
             triggers);
    return hits;
}

// ---- Overlaps -----------------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    QueryRecord record = Record(QueryKind::OverlapSphere, center, Vector3::zero(), 0.0f, layerMask, triggers);
    record.radius = radius;
    // Unlike a sphere cast, radius 0 does not change the kind of query; it tests a tiny sphere
    // around the centre.
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    return RunOverlap(record, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)));
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
    QueryRecord record = Record(QueryKind::OverlapCapsule, point0, Vector3::zero(), 0.0f, layerMask, triggers);
    record.point2 = point1;
    record.radius = radius;
    // Not const, because RunOverlap takes the shape by plain reference. The record keeps the
    // caller's two points, while the pose uses the centre and turn worked out from them.
    CapsuleQuery capsule = MakeCapsule(point0, point1, radius);
    return RunOverlap(record, capsule.shape, btTransform(capsule.orientation, ToBt(capsule.center)));
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    QueryRecord record = Record(QueryKind::OverlapBox, center, Vector3::zero(), 0.0f, layerMask, triggers);
    record.halfExtents = halfExtents;
    record.orientation = orientation;
    // Thickened like a swept box, so a flat or zero-sized box still overlaps what it touches.
    btBoxShape box = MakeQueryBox(halfExtents);
    return RunOverlap(record, box, btTransform(ToBt(orientation), ToBt(center)));
}

}  // namespace engine
