#pragma once

#include "engine/core/Result.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/OffMeshLink.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the requested end
    PathPartial,   // the end cannot be reached: leads to the reachable point nearest to it
    PathInvalid,   // no path: an end is off the mesh (or nothing was planned)
};

// A planned path: the corner points from start to end, the end points of every off-mesh link
// taken included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    // Sum of the distances between consecutive corners; 0 for fewer than two.
    float Length() const;
    void Clear();
};

// A point found on the mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = Mathf::Infinity;  // from the query point
    std::uint8_t area = kNavAreaNotWalkable;
    std::uint32_t polygon = 0;  // the mesh polygon it lies on (0 without a hit)
    bool hit = false;
};

// A navigation mesh: the walkable surface of a level as convex polygons joined by off-mesh links,
// in one tile. Built once from source geometry; queries are read-only and deterministic (the same
// input gives the same mesh, points and paths). Not for concurrent use (queries share scratch).
class NavMesh {
public:
    // Half extents of the box searched around a point by default: 1 m across, 2 m up and down.
    static constexpr Vector3 kDefaultSearchExtents{1.0f, 2.0f, 1.0f};

    // Voxelises `geometry` with `settings`, adds `links`, and checks that each link's ends landed on
    // the walkable surface. Errors name the setting, triangle, vertex or link at fault.
    static Result<std::shared_ptr<NavMesh>> Build(const NavMeshSourceGeometry& geometry,
                                                  const std::vector<OffMeshLink>& links,
                                                  const NavMeshBuildSettings& settings = {});

    // The mesh of the current level, kept by the runtime's NavigationWorld; agents plan on it.
    static void SetActive(std::shared_ptr<NavMesh> mesh);
    static std::shared_ptr<NavMesh> Active();

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh point nearest to `point` inside the box of `halfExtents` around it.
    bool FindClosestPoint(const Vector3& point, const Vector3& halfExtents, NavMeshHit& hit) const;
    // The mesh point nearest to `point` no further than `maxDistance` from it.
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
    // Plans between the mesh points nearest to `from` and `to` (each searched within `searchExtents`).
    // True when a path was found, complete or partial; `path` is replaced either way.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                       const Vector3& searchExtents = kDefaultSearchExtents) const;
    // The same between two points already found on this mesh (FindClosestPoint, SamplePosition).
    bool CalculatePath(const NavMeshHit& from, const NavMeshHit& to, NavMeshPath& path) const;

    const NavMeshBuildSettings& settings() const;
    int polygonCount() const;  // walkable polygons, links not counted
    int offMeshLinkCount() const;
    // The tile as built, byte for byte (for determinism checks and tools).
    const std::vector<unsigned char>& tileData() const;
    // The underlying Detour mesh, for tools and benchmarks that query it directly.
    const dtNavMesh& detourMesh() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
