/*
 * Runs ray casts, shape sweeps and overlap tests against the Bullet world and turns Bullet's
 * results into collider hits. For casts, a broadphase walk meets candidate objects, QueryFilter
 * drops unwanted ones before shape work, and closed-form tests or Bullet's own report to a
 * callback. That callback finds the collider record, checks compound parts and passes the hit to a
 * Collector, which keeps the nearest or gathers them all. The fraction the Collector returns flows
 * back through the callback and limits the rest of the search. Overlaps use Bullet's contact test
 * instead and come out sorted without duplicates.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshSweep.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/SweepShapes.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// A mesh sweep is not shortened when the nearest hit so far lies closer than this along the path.
constexpr btScalar kShortestClip = btScalar(0.01);  // m

// Strict order for sorting hits: distance first, then world order. The second key matters because
// std::sort does not keep equal elements in their arrival order, so ties would otherwise come out
// in an unspecified order.
bool HitBefore(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->worldOrder() < b.collider->worldOrder();
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// For a compound shape Bullet can put the child's number in the same index field, so the index is
// passed on only for mesh colliders and others report -1.
int TriangleIndex(const ColliderRecord& record, int index) {
    return record.isMesh ? index : -1;
}

// Keeps the nearest result, or collects all of them.
struct Collector {
    // Null selects nearest-only mode. Otherwise it points to the caller's vector, which must
    // outlive the cast and may already hold hits.
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit best;
    // Starts beyond 1, the end of a cast, so the first real hit is nearer than this.
    btScalar bestFraction = 2;
    bool found = false;

    // Returns the fraction beyond which Bullet may stop looking.
    btScalar Add(const RaycastHit& hit, btScalar fraction, btScalar current) {
        // Handing back the current limit unchanged keeps the search at full range, so a near hit
        // does not hide farther ones.
        if (all) {
            all->push_back(hit);
            return current;
        }
        // Objects arrive in broadphase order, not by distance, so a later hit may replace the best
        // one. With a best hit at fraction 0.5 and world order 7, another at 0.5 with order 3
        // takes its place, which makes the answer independent of the walk order.
        if (!found || fraction < bestFraction ||
            (fraction == bestFraction && hit.collider->worldOrder() < best.collider->worldOrder())) {
            best = hit;
            bestFraction = fraction;
            found = true;
        }
        // Equal fractions still come in, for the tie rule.
        return std::nextafter(bestFraction, btScalar(2));
    }
};

// Turns ray results, from Bullet or from the closed-form tests, into RaycastHit records. The
// direction must be a unit vector and length the distance from start to end, because hit distances
// and points are computed from both.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const PhysicsWorld& world, const QueryFilter& filter, const btVector3& from, const btVector3& direction,
                float length, Collector& collector)
        : world_(world), filter_(filter), from_(from), direction_(direction), length_(length), collector_(collector) {
        // This flag is what makes Bullet's triangle test drop mesh faces hit from behind.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.AcceptsObject(ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* record = world_.ColliderFor(result.m_collisionObject, index);
        // A rejected part leaves the limit as it was, so the ray goes on to whatever lies behind
        // it.
        if (!record || !filter_.AcceptsPart(result.m_collisionObject, *record)) return m_closestHitFraction;
        // Bullet reports some normals in the object's own frame. Those need the object's rotation,
        // but not its translation, to become world directions.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = record->collider;
        // The fraction counts along the whole ray: 0.25 of an 8 m ray gives a distance of 2 m, and
        // the point lies 2 m along the direction from the start.
        hit.distance = result.m_hitFraction * length_;
        hit.point = FromBt(from_ + direction_ * hit.distance);
        hit.normal = FromBt(normal).normalized();
        hit.triangleIndex = TriangleIndex(*record, index);
        // Bullet's hasHit() reads this field, so it is set only for hits that passed the filter.
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = collector_.Add(hit, result.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    btVector3 from_;
    btVector3 direction_;
    float length_;
    Collector& collector_;
};

const btDbvtBroadphase& BroadphaseOf(const PhysicsWorld& world) {
    // The world makes its broadphase a btDbvtBroadphase (PhysicsWorld.cpp).
    return *static_cast<const btDbvtBroadphase*>(world.bullet().getBroadphase());
}

// Bullet's world ray test, with boxes, spheres and capsules answered in closed form: the
// broadphase walk visits objects in Bullet's order, the filter runs before any shape work.
void RayTest(const PhysicsWorld& world, const btVector3& from, const btVector3& to, const QueryFilter& filter,
             RayCallback& callback) {
    if ((to - from).length2() == btScalar(0)) return;  // no direction to walk (and nothing beyond the start)
    BroadphaseCast::Ray(from, to).Walk(BroadphaseOf(world), [&](btCollisionObject* object) {
        if (callback.m_closestHitFraction == btScalar(0)) return false;
        // Returning true skips just this object. False would end the whole walk.
        if (!filter.AcceptsObject(object)) return true;
        RayShapeHit hit;
        switch (RayPrimitive(*object->getCollisionShape(), object->getWorldTransform(), from, to, hit)) {
            // Shapes without a closed-form answer go through Bullet's own ray test, which calls
            // the callback itself. A ray has no orientation, so both poses carry the identity
            // rotation.
            case RayAnswer::NotAPrimitive: {
                const btTransform fromPose(btQuaternion::getIdentity(), from);
                const btTransform toPose(btQuaternion::getIdentity(), to);
                btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                                object->getWorldTransform(), callback);
                break;
            }
            case RayAnswer::Hit:
                // The comparison is strict. Ties with the best hit still pass, because the
                // Collector returns a limit one float step above it, but a closed-form hit at
                // exactly the limit, such as the far end at fraction 1, is left out.
                if (hit.fraction < callback.m_closestHitFraction) {
                    // Null shape info makes the callback use index -1, and the true below says
                    // that the normal is already in world space.
                    btCollisionWorld::LocalRayResult result(object, nullptr, hit.normal, hit.fraction);
                    callback.addSingleResult(result, true);
                }
                break;
            case RayAnswer::Miss:
                break;
        }
        return true;
    });
}

// The sweep counterpart of RayCallback. It also applies the filter's rule for colliders the shape
// touches at the start.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsWorld& world, const QueryFilter& filter, float length, Collector& collector)
        : world_(world), filter_(filter), length_(length), collector_(collector) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.AcceptsObject(ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Dropping a start overlap must not shorten the sweep, so the old limit is returned and
        // colliders farther along can still be found.
        if (filter_.skipStartOverlaps && result.m_hitFraction <= 0) return m_closestHitFraction;
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* record = world_.ColliderFor(result.m_hitCollisionObject, index);
        if (!record || !filter_.AcceptsPart(result.m_hitCollisionObject, *record)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = record->collider;
        hit.distance = result.m_hitFraction * length_;
        // Despite its name, the field is used as a world position. It is the contact point on the
        // surface, so it generally does not lie on the path of the shape's centre as a ray's point
        // does.
        hit.point = FromBt(result.m_hitPointLocal);
        hit.normal = FromBt(normal).normalized();
        hit.triangleIndex = TriangleIndex(*record, index);
        m_closestHitFraction = collector_.Add(hit, result.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    float length_;
    Collector& collector_;
};

// Bullet's world sweep, with spheres, capsules and boxes against boxes, spheres and capsules (box
// against box excepted) measured in closed form; box against box is Bullet's, less the pairs that
// provably stay a centimetre apart. Meshes cost the most (a convex cast per triangle near the sweep): when
// only the nearest hit counts they wait until the rest of the walk is done, and are swept only as far as that hit.
class WorldSweep final {
public:
    // The shape, filter and callback are kept by reference and must outlive this object. Whether
    // the moving shape has closed-form tests is decided once here, not for each object met.
    WorldSweep(const btConvexShape& shape, const btQuaternion& orientation, const btVector3& from, const btVector3& to,
               bool nearestOnly, const QueryFilter& filter, btCollisionWorld::ConvexResultCallback& callback)
        : shape_(shape),
          orientation_(orientation),
          from_(from),
          to_(to),
          fromPose_(orientation, from),
          toPose_(orientation, to),
          primitive_(IsSweepPrimitive(shape)),
          nearestOnly_(nearestOnly),
          filter_(filter),
          callback_(callback) {}

    // One object the walk met; false once nothing further can be reported.
    bool Visit(btCollisionObject* object) {
        if (callback_.m_closestHitFraction == btScalar(0)) return false;
        Process(object);
        return true;
    }

private:
    // Tries the cheapest route first: closed form for primitive pairs, then a mesh sweep for
    // concave shapes, then Bullet's convex cast for the rest. A closed-form miss is final and does
    // not fall through to Bullet.
    void Process(btCollisionObject* object) {
        if (!filter_.AcceptsObject(object)) return;
        const btCollisionShape& shape = *object->getCollisionShape();
        if (primitive_) {
            SweepShapeHit hit;
            switch (SweepPrimitive(shape_, orientation_, from_, to_, shape, object->getWorldTransform(), hit)) {
                case SweepAnswer::Hit:
                    if (hit.fraction < callback_.m_closestHitFraction) {
                        btCollisionWorld::LocalConvexResult result(object, nullptr, hit.normal, hit.point,
                                                                   hit.fraction);
                        callback_.addSingleResult(result, true);
                    }
                    return;
                case SweepAnswer::Miss:
                    return;
                case SweepAnswer::NotAPrimitive:
                    break;
            }
        }
        // Only noted here, not swept. Finish has to run after the walk, or these meshes would be
        // missing from the result.
        if (nearestOnly_ && shape.isConcave()) {
            later_.push_back(object);
            return;
        }
        if (shape.isConcave()) {
            // Reached when all hits are wanted: no nearest hit can shorten the sweep then, so
            // waiting would save nothing.
            SweepMesh(shape_, fromPose_, toPose_, *object, callback_);
        } else if (!SweepClearOfBox(shape_, orientation_, from_, to_, shape, object->getWorldTransform())) {
            btCollisionWorld::objectQuerySingle(&shape_, fromPose_, toPose_, object, &shape,
                                                object->getWorldTransform(), callback_, 0);
        }
    }

public:
    // The meshes, swept up to the nearest hit so far. Fractions are rescaled to the whole sweep. A
    // clip under a centimetre is not made: Bullet's tests of the closing speed are absolute, and a
    // very short sweep would fail them where the whole one does not (hits at the start).
    void Finish() {
        const btScalar length = (to_ - from_).length();
        for (btCollisionObject* object : later_) {
            // Read anew for each mesh, so a hit on one shortens the sweep of the next. On a 10 m
            // sweep with the nearest hit at fraction 0.3, a mesh is swept over about 3 m. At
            // 0.0005 the clip would be 5 mm, below the shortest allowed, so the full length is
            // used.
            btScalar reach = std::min(callback_.m_closestHitFraction, btScalar(1));
            if (reach * length < kShortestClip) reach = 1;
            Rescaled rescaled(callback_, reach);
            const btTransform end(orientation_, from_ + (to_ - from_) * reach);
            // An unclipped sweep uses the stored end pose, so its end is not computed again with
            // different rounding.
            SweepMesh(shape_, fromPose_, reach < btScalar(1) ? end : toPose_, *object, rescaled);
        }
    }

private:
    // Passes hits of a shortened sweep on as fractions of the whole one.
    struct Rescaled final : btCollisionWorld::ConvexResultCallback {
        Rescaled(btCollisionWorld::ConvexResultCallback& target, btScalar scale) : target(target), scale(scale) {
            // A clipped sweep starts with a limit of 1 in its own units, which is the nearest hit
            // of the whole sweep. An unclipped one takes over the target's limit directly, so
            // farther hits stay excluded there too.
            m_closestHitFraction = scale < btScalar(1) ? btScalar(1) : target.m_closestHitFraction;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            // Converts to the whole sweep before the target sees the hit, since the target derives
            // the distance from the whole length. With scale 0.3, a hit halfway along the short
            // sweep becomes 0.15.
            if (scale < btScalar(1)) result.m_hitFraction *= scale;
            const btScalar closest = target.addSingleResult(result, normalInWorldSpace);
            // Converts the target's limit back for the short sweep: 0.15 / 0.3 gives 0.5 again. If
            // the target rejected the hit, its limit is still about 0.3, and the clamp keeps the
            // quotient from rounding above 1.
            m_closestHitFraction = scale < btScalar(1) ? std::min(closest / scale, btScalar(1)) : closest;
            return m_closestHitFraction;
        }
        btCollisionWorld::ConvexResultCallback& target;
        btScalar scale;
    };

    const btConvexShape& shape_;
    btQuaternion orientation_;
    btVector3 from_;
    btVector3 to_;
    btTransform fromPose_;
    btTransform toPose_;
    bool primitive_;
    bool nearestOnly_;
    const QueryFilter& filter_;
    btCollisionWorld::ConvexResultCallback& callback_;
    std::vector<btCollisionObject*> later_;
};

void SweepTest(const PhysicsWorld& world, const btConvexShape& shape, const btQuaternion& orientation,
               const btVector3& from, const btVector3& to, bool nearestOnly, const QueryFilter& filter,
               btCollisionWorld::ConvexResultCallback& callback) {
    btVector3 low;
    btVector3 high;
    // The bounds are taken with the shape rotated but placed at the origin, because the walk gets
    // the positions separately through from and to.
    shape.getAabb(btTransform(orientation), low, high);
    WorldSweep sweep(shape, orientation, from, to, nearestOnly, filter, callback);
    BroadphaseCast::Sweep(from, to, low, high).Walk(BroadphaseOf(world), [&](btCollisionObject* object) {
        return sweep.Visit(object);
    });
    // Must follow the walk: by now the limit reflects all non-mesh hits, and the meshes set aside
    // are tested only here.
    sweep.Finish();
}

// Collects the colliders in contact with the query object. A collider is added once per contact
// point, so the list can hold duplicates until Overlap removes them.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject& query,
                    std::vector<Collider*>& out)
        : world_(world), filter_(filter), query_(query), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.AcceptsObject(ObjectOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        // Bullet also reports pairs that are close but still apart, with a positive distance. Zero
        // counts as touching.
        if (point.getDistance() > 0) return 0;
        // The query object can arrive on either side of the pair, so the other side is picked by
        // comparing addresses.
        const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &query_ ? wrap1 : wrap0;
        const ColliderRecord* record = world_.ColliderFor(other->getCollisionObject(), other->m_index);
        if (record && filter_.AcceptsPart(other->getCollisionObject(), *record)) out_.push_back(record->collider);
        return 0;
    }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    const btCollisionObject& query_;
    std::vector<Collider*>& out_;
};

}  // namespace

// The full test for a single collider: layer, trigger rule, excluded subtree. The layer must be a
// valid bit number, as it is used as a shift count.
bool QueryFilter::Accepts(const ColliderRecord& record) const {
    const Collider& collider = *record.collider;
    const unsigned layer = static_cast<unsigned>(collider.gameObject()->layer());
    // The shift binds tighter than the mask. With layerMask 5 (binary 101), layer 2 gives 1 and
    // passes, while layer 1 gives 0 and is refused.
    if ((layerMask >> layer & 1u) == 0) return false;
    // Records flagged as mover are exempt from the trigger rule and stay in the results even when
    // triggers are left out.
    if (!hitTriggers && !record.mover && collider.isTrigger()) return false;
    if (ignoreSubtree && collider.transform()->IsChildOf(*ignoreSubtree)) return false;
    return true;
}

// The early test for a whole Bullet object, made before any shape work. Objects without a tag are
// never reported.
bool QueryFilter::AcceptsObject(const btCollisionObject* object) const {
    if (!object || object == ignoreObject) return false;
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return false;
    // Parts of a compound can differ in layer and trigger flag, so one acceptable part lets the
    // object through. The part actually hit is checked again by AcceptsPart.
    if (tag->isBody && tag->body->compound) {
        const auto& parts = tag->body->parts;
        return std::any_of(parts.begin(), parts.end(), [this](const ColliderRecord* part) { return Accepts(*part); });
    }
    // One collider behind the object: its layer and trigger flag are in the tag.
    if (tag->empty || !tag->owner) return false;
    const unsigned layer = static_cast<unsigned>(tag->owner->layer());
    if ((layerMask >> layer & 1u) == 0) return false;
    if (!hitTriggers && tag->trigger) return false;
    if (ignoreSubtree) {
        // A body that is not compound is judged by its first part, so it must have one unless it
        // was turned away as empty above.
        const ColliderRecord* record = tag->isBody ? tag->body->parts.front() : tag->collider;
        if (record->collider->transform()->IsChildOf(*ignoreSubtree)) return false;
    }
    return true;
}

// Completes AcceptsObject and relies on it having passed already: for anything but a compound body
// that test was final, so only compound parts are examined again.
bool QueryFilter::AcceptsPart(const btCollisionObject* object, const ColliderRecord& record) const {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    return !tag || !tag->isBody || !tag->body->compound || Accepts(record);
}

float CastLength(const PhysicsWorld& world, const btVector3& origin, const btVector3& direction, float maxDistance,
                 float inflate) {
    btVector3 low;
    btVector3 high;
    world.bullet().getBroadphase()->getBroadphaseAabb(low, high);
    // A swept shape can touch the box while its centre is still outside, hence the inflation. The
    // extra centimetre gives slack at the edges.
    const btVector3 grow(inflate + 0.01f, inflate + 0.01f, inflate + 0.01f);
    low -= grow;
    high += grow;
    // Starting at zero leaves out the part of the line behind the origin, so a box lying wholly
    // behind is a miss.
    float near = 0.0f;
    float far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        // Parallel to this pair of faces, the division would blow up. The path then stays between
        // them for its whole length or never gets there.
        if (std::fabs(d) < 1e-12f) {
            if (o < low[axis] || o > high[axis]) return -1.0f;
            continue;
        }
        float t1 = (low[axis] - o) / d;
        float t2 = (high[axis] - o) / d;
        // A negative direction component meets the high face first, so the two distances are put
        // in order.
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return -1.0f;
    }
    // Measured from the origin, not from where the path enters the box, and never more than
    // maxDistance.
    return far;
}

// Expects a unit direction and a finite length. The hit record is written only on success and
// keeps its old content on a miss.
bool RayClosest(const PhysicsWorld& world, const btVector3& from, const btVector3& direction, float length,
                const QueryFilter& filter, RaycastHit& hit) {
    Collector collector;
    RayCallback callback(world, filter, from, direction, length, collector);
    RayTest(world, from, from + direction * length, filter, callback);
    if (!collector.found) return false;
    hit = collector.best;
    return true;
}

void RayAll(const PhysicsWorld& world, const btVector3& from, const btVector3& direction, float length,
            const QueryFilter& filter, std::vector<RaycastHit>& hits) {
    // New hits are appended, and only they are sorted. If the vector held 2 entries and the ray
    // adds 3, the sort covers positions 2 to 4 and leaves the first two alone.
    const std::size_t first = hits.size();
    Collector collector;
    collector.all = &hits;
    RayCallback callback(world, filter, from, direction, length, collector);
    RayTest(world, from, from + direction * length, filter, callback);
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), HitBefore);
}

bool SweepClosest(const PhysicsWorld& world, const btConvexShape& shape, const btQuaternion& orientation,
                  const btVector3& from, const btVector3& direction, float length, const QueryFilter& filter,
                  RaycastHit& hit) {
    Collector collector;
    SweepCallback callback(world, filter, length, collector);
    // The true asks for the nearest hit only, which postpones meshes until the other objects have
    // shortened the sweep.
    SweepTest(world, shape, orientation, from, from + direction * length, true, filter, callback);
    if (!collector.found) return false;
    hit = collector.best;
    return true;
}

void SweepAll(const PhysicsWorld& world, const btConvexShape& shape, const btQuaternion& orientation,
              const btVector3& from, const btVector3& direction, float length, const QueryFilter& filter,
              std::vector<RaycastHit>& hits) {
    const std::size_t first = hits.size();
    Collector collector;
    collector.all = &hits;
    SweepCallback callback(world, filter, length, collector);
    // With false, meshes are swept during the walk at full length, since hits beyond the nearest
    // count as well.
    SweepTest(world, shape, orientation, from, from + direction * length, false, filter, callback);
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), HitBefore);
}

void Overlap(PhysicsWorld& world, btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
             std::vector<Collider*>& colliders) {
    // A temporary object that is never added to the world. It borrows the caller's shape, which
    // must stay alive until the contact test returns.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    const std::size_t first = colliders.size();
    OverlapCallback callback(world, filter, query, colliders);
    world.bullet().contactTest(&query, callback);
    const auto begin = colliders.begin() + static_cast<std::ptrdiff_t>(first);
    // Sorting brings repeated entries of a collider together, which std::unique needs, provided
    // that different colliders have different world orders. Orders 5, 2, 5 become 2, 5, 5 and then
    // 2, 5.
    std::sort(begin, colliders.end(),
              [](const Collider* a, const Collider* b) { return a->worldOrder() < b->worldOrder(); });
    colliders.erase(std::unique(begin, colliders.end()), colliders.end());
}

// Orders the entire vector by the same rule as the All casts, which by themselves sort only the
// hits they append.
void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), HitBefore);
}

}  // namespace engine::detail
