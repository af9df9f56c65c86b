#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

#include <cstdint>
#include <vector>

namespace engine {

// A path agent on the runtime's active navigation mesh (NavigationWorld). It is placed on the mesh
// by Warp (and from its transform when it is enabled); a destination is planned at once, so a path
// is never pending. It does not move itself: callers read the path. Moving its transform by hand
// does not re-place it on the mesh; Warp does.
class NavAgent : public Behaviour {
    ENGINE_COMPONENT(NavAgent)
public:
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the transform stands this far above the agent's mesh point
    float speed = 3.5f;       // kept for callers that move the agent along its path
    // How far from a point Warp and SetDestination look for the mesh: across (x and z) and up or
    // down. A point with no mesh point that close is off the mesh.
    float placementRadius = 1.0f;
    float placementHeight = 2.0f;

    NavAgent() = default;
    // Copies the settings only: the copy is placed afresh when it is enabled.
    NavAgent(const NavAgent& other);
    NavAgent& operator=(const NavAgent&) = delete;

    // Places the agent on the mesh point nearest to `position` (where it should stand; the transform
    // goes baseOffset above the mesh point) and drops its path. False, with the agent off the mesh
    // and its transform at `position`, when no mesh point is within reach or the agent is disabled.
    bool Warp(const Vector3& position);
    // Plans a path to the mesh point nearest to `target`. False, with no path, when the agent is not
    // on the mesh, the target is off the mesh, or the path cannot reach it (pathStatus() tells which).
    bool SetDestination(const Vector3& target);
    void ResetPath();

    bool pathPending() const { return false; }
    bool hasPath() const;
    bool isOnNavMesh() const;
    // Corner points from the agent to the destination, off-mesh link end points included; empty
    // without a path.
    const std::vector<Vector3>& path() const;
    // Outcome of the last SetDestination (PathInvalid before any, after ResetPath and after a Warp).
    NavMeshPathStatus pathStatus() const { return path_.status; }
    // Length of the path from the agent's position; infinity without a path.
    float remainingDistance() const;
    // The end of the path; without one, the agent's mesh point (or its transform position when off
    // the mesh).
    Vector3 destination() const;
    // The agent's point on the mesh (its transform less baseOffset) while it is on the mesh.
    const Vector3& meshPosition() const { return place_.position; }

    void Describe(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 SearchExtents() const;
    void TakeOffMesh();
    void PlaceAt(const NavMeshHit& hit);

    // The mesh point of the last destination asked for, found again only when the target, the
    // search box or the mesh changes.
    struct Destination {
        Vector3 target;
        Vector3 extents;
        NavMeshHit end;
        std::uint64_t meshVersion = 0;
        bool found = false;
        bool valid = false;
    };

    NavMeshPath path_;
    Destination destination_;
    NavMeshHit place_;  // the agent's point on the mesh
    std::uint64_t meshVersion_ = 0;
    bool onMesh_ = false;
};

}  // namespace engine
