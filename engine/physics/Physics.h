#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ScriptedCaster;

// The physics world of the current runtime: settings, stepping, the layer matrix and queries.
//
// Queries: directions need not be unit length (a zero direction misses); distances are along the
// unit direction; an endless maxDistance is allowed. A miss leaves the hit record empty. A collider
// that contains the start of a cast is not reported: rays do not hit convex shapes from inside nor
// mesh faces from behind, and sweeps leave out colliders the shape starts in (or within 1 mm of).
// Results of the All forms are sorted by distance, equal distances by Collider::worldOrder; overlaps
// come in world order. The trigger rule: UseGlobal follows queriesHitTriggers (true unless
// set), Ignore leaves triggers out, Collide reports them.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // On (the default): the world steps in every fixed step of the frame loop and delivers the
    // contact callbacks after it. Off: only Simulate steps it.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Steps the world once by `step` seconds now, then delivers that step's contact callbacks. No
    // frame callback runs. Needs autoSimulation off (an error is logged otherwise).
    static void Simulate(float step);
    // Applies transform writes to the world now (queries and steps do it themselves).
    static void SyncTransforms();

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that collide with `layer`, as a mask.
    static int GetLayerCollisionMask(int layer);

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule whose cap centres are point1 and point2.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(
        const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A box with zero extents along some axes is a flat box or a segment (swept 1 mm thick);
    // all zero is a ray.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::identity(), float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                              const Vector3& direction,
                                              const Quaternion& orientation = Quaternion::identity(),
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the shape.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Test hooks: the observer sees every query with its arguments and result (null removes it);
    // the scripted caster answers queries instead of the world (null removes it). Both belong to
    // the current runtime's world. Internal sweeps of character movers are not queries.
    static void SetQueryObserver(std::function<void(const QueryRecord&)> observer);
    static void SetScriptedCaster(std::shared_ptr<ScriptedCaster> caster);
};

}  // namespace engine
