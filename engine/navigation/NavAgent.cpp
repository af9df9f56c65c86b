/*
 * Keeps an agent's point on the active navigation mesh and plans paths from that point. Warp and
 * OnEnable look for the nearest mesh point and hand it to PlaceAt, which records it with the mesh
 * version; SetDestination then needs that placement to be current. Queries check placement again
 * through isOnNavMesh, so replacing the mesh invalidates both place and path without a callback.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"

#include <cmath>

namespace engine {

namespace {

// path() returns a reference, so the empty answer must outlive the call.
const std::vector<Vector3> kNoCorners;

}  // namespace

// A new setting must be added here and in Describe; placement, path and cached destination
// deliberately start at their defaults.
NavAgent::NavAgent(const NavAgent& other)
    : Behaviour(other),
      radius(other.radius),
      height(other.height),
      baseOffset(other.baseOffset),
      speed(other.speed),
      placementRadius(other.placementRadius),
      placementHeight(other.placementHeight) {}

void NavAgent::Describe(FieldVisitor& v) {
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("baseOffset", baseOffset);
    v.Field("speed", speed);
    v.Field("placementRadius", placementRadius);
    v.Field("placementHeight", placementHeight);
}

Vector3 NavAgent::SearchExtents() const {
    // The absolute value makes a negative setting search as its positive one; the defaults give
    // (1, 2, 1).
    const float across = std::fabs(placementRadius);
    return {across, std::fabs(placementHeight), across};
}

void NavAgent::TakeOffMesh() {
    onMesh_ = false;
    // destination_ survives, since it depends on target, search box and mesh version but not on
    // where the agent stands.
    path_.Clear();
}

void NavAgent::PlaceAt(const NavMeshHit& hit) {
    place_ = hit;
    meshVersion_ = NavigationWorld::Current().meshVersion();
    onMesh_ = true;
    if (transform()) transform()->SetPosition(place_.position + Vector3(0.0f, baseOffset, 0.0f));
}

bool NavAgent::Warp(const Vector3& position) {
    TakeOffMesh();
    NavMeshHit hit;
    const std::shared_ptr<NavMesh>* mesh = nullptr;
    if (isActiveAndEnabled() && Runtime::Exists()) mesh = &NavigationWorld::Current().activeMesh();
    if (!mesh || !*mesh || !(*mesh)->FindClosestPoint(position, SearchExtents(), hit)) {
        // Here the transform gets the position as given, without baseOffset.
        if (transform()) transform()->SetPosition(position);
        return false;
    }
    PlaceAt(hit);
    return true;
}

bool NavAgent::SetDestination(const Vector3& target) {
    // Cleared before any check, so no failure leaves the old path behind.
    path_.Clear();
    if (!isOnNavMesh()) return false;
    const NavigationWorld& world = NavigationWorld::Current();
    const NavMesh& mesh = *world.activeMesh();
    const Vector3 extents = SearchExtents();
    // The same destination is set again and again (every runner of a race plans to the finish).
    Destination& last = destination_;
    // Compared by bits because operator== would accept a slightly different target and reuse its
    // end point.
    if (!last.valid || last.meshVersion != world.meshVersion() || !BitwiseEqual(last.target, target) ||
        !BitwiseEqual(last.extents, extents)) {
        // A miss is remembered as well, so repeating an unreachable target costs no new search.
        last.found = mesh.FindClosestPoint(target, extents, last.end);
        last.target = target;
        last.extents = extents;
        last.meshVersion = world.meshVersion();
        last.valid = true;
    }
    if (!last.found) return false;
    mesh.CalculatePath(place_, last.end, path_);
    if (path_.status == NavMeshPathStatus::PathComplete) return true;
    // Only the corners go; the status stays for pathStatus() to report.
    path_.corners.clear();
    return false;
}

void NavAgent::ResetPath() {
    path_.Clear();
}

bool NavAgent::isOnNavMesh() const {
    if (!onMesh_ || !isActiveAndEnabled() || !Runtime::Exists()) return false;
    const NavigationWorld& world = NavigationWorld::Current();
    return world.activeMesh() && world.meshVersion() == meshVersion_;
}

bool NavAgent::hasPath() const {
    return path_.status == NavMeshPathStatus::PathComplete && !path_.corners.empty() && isOnNavMesh();
}

const std::vector<Vector3>& NavAgent::path() const {
    return hasPath() ? path_.corners : kNoCorners;
}

float NavAgent::remainingDistance() const {
    return hasPath() ? path_.Length() : Mathf::Infinity;
}

Vector3 NavAgent::destination() const {
    if (hasPath()) return path_.corners.back();
    if (isOnNavMesh()) return place_.position;
    return transform() ? transform()->position() : Vector3::zero();
}

void NavAgent::OnEnable() {
    if (!Runtime::Exists() || !NavigationWorld::Current().activeMesh() || !transform()) return;
    // Stand on the mesh where the object is, when it is close enough; otherwise stay off it.
    const Vector3 position = transform()->position() - Vector3(0.0f, baseOffset, 0.0f);
    NavMeshHit hit;
    if (!NavigationWorld::Current().activeMesh()->FindClosestPoint(position, SearchExtents(), hit)) return;
    PlaceAt(hit);
}

void NavAgent::OnDisable() {
    TakeOffMesh();
}

}  // namespace engine
