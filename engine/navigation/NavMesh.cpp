/*
 * Turns source geometry and links into a single-tile Detour mesh, then answers nearest-point and
 * path queries on it. Build hands the tile bytes to Detour, checks that the links joined the
 * surface, and sizes the query and its buffers from the tile header. A query first snaps a world
 * point to a polygon and position; CalculatePath looks that pair of points up among recent plans
 * and otherwise has Plan search the polygons and pull the route into corners. The search object,
 * buffers and cached plans change even under const methods, so calls on one mesh must not overlap.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationWorld.h"

#include <fmt/format.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Hits carry the polygon id as std::uint32_t. Detour can be configured with 64-bit references, and
// those would be cut short there without a compile error.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon ids are kept as 32-bit numbers");

struct NavMesh::Impl {
    struct MeshFree {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    // Holds a raw pointer to the mesh, so it is declared after it: members are destroyed in
    // reverse order and the query goes first.
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    std::vector<unsigned char> tileData;
    int polygonCount = 0;
    int linkCount = 0;
    // Scratch for path queries, sized for the whole mesh so a search never runs short.
    mutable std::vector<dtPolyRef> polyPath;
    // Three floats per corner, while straightFlags has one entry per corner. The size of
    // straightFlags is therefore the corner capacity that Plan passes to Detour.
    mutable std::vector<float> straightPath;
    mutable std::vector<unsigned char> straightFlags;

    // The last few plans between mesh points. A plan is a pure function of its two end points on
    // this mesh, and a runner standing still (or climbing a wall above the same mesh point) asks
    // for the same one again; the agents of a level take turns, so one entry would not do.
    struct CachedPath {
        NavMeshHit from, to;
        bool found = false;
        NavMeshPath path;
    };
    static constexpr std::size_t kCachedPaths = 8;
    mutable std::vector<CachedPath> cachedPaths;
    // The slot the next new plan is written to; it runs from 0 to kCachedPaths - 1 and wraps
    // round.
    mutable std::size_t nextCachedPath = 0;

    bool Plan(const NavMeshHit& from, const NavMeshHit& to, NavMeshPath& path) const;
};

namespace {

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// The fields of a mesh point a plan reads.
bool SamePlanEnd(const NavMeshHit& a, const NavMeshHit& b) {
    // Distance and area are left out because Plan never reads them, so different query points that
    // snap to the same mesh point share one cached plan.
    return a.hit == b.hit && a.polygon == b.polygon && BitwiseEqual(a.position, b.position);
}

// Whether the off-mesh polygon of a link was joined to the walkable surface at the given end
// (edge 0 is the start, edge 1 the end).
bool LinkEndConnected(const dtMeshTile& tile, const dtPoly& poly, unsigned char edge) {
    // A polygon's links form a list threaded by index through the tile's link array and ended by
    // DT_NULL_LINK.
    for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
        if (tile.links[k].edge == edge) return true;
    }
    return false;
}

// Finds the first link that Detour left unjoined at either end. Needs a mesh whose tile is already
// added, since adding it is what creates the joins.
Status ValidateLinks(const dtNavMesh& mesh, const std::vector<OffMeshLink>& links, float climb) {
    const dtMeshTile* tile = mesh.getTile(0);
    std::vector<const dtOffMeshConnection*> stored(links.size(), nullptr);
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
        const dtOffMeshConnection& con = tile->offMeshCons[i];
        // The user id is the link's index in `links`, which lets errors use the caller's numbering
        // even if Detour stored fewer connections than it was given.
        if (con.userId < stored.size()) stored[con.userId] = &con;
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        const OffMeshLink& link = links[i];
        const dtOffMeshConnection* con = stored[i];
        // A link with no stored connection fails at both ends. The message names the end only when
        // the start is good, so such a link is reported by its start.
        bool startOk = con != nullptr;
        bool endOk = con != nullptr;
        if (con) {
            const dtPoly& poly = tile->polys[con->poly];
            startOk = LinkEndConnected(*tile, poly, 0);
            endOk = LinkEndConnected(*tile, poly, 1);
        }
        if (!startOk || !endOk) {
            const Vector3 at = startOk ? link.end : link.start;
            return Error{fmt::format(
                "navigation mesh build: off-mesh link {}: its {} ({}, {}, {}) is not on the walkable surface (no "
                "polygon within radius {} m across and {} m up or down)",
                i, startOk ? "end" : "start", at.x, at.y, at.z, link.radius, climb)};
        }
    }
    return {};
}

}  // namespace

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starting at 1 avoids size() - 1, which would wrap round on an empty list. Corners (0,0,0),
    // (3,0,0), (3,4,0) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

void NavMeshPath::Clear() {
    status = NavMeshPathStatus::PathInvalid;
    corners.clear();
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
NavMesh::~NavMesh() = default;

Result<std::shared_ptr<NavMesh>> NavMesh::Build(const NavMeshSourceGeometry& geometry,
                                                const std::vector<OffMeshLink>& links,
                                                const NavMeshBuildSettings& settings) {
    auto built = navigation_detail::BuildTileData(geometry, links, settings);
    if (!built) return built.error();
    // A plain view of the bytes: nothing frees them automatically until the mesh has accepted
    // them, so each early return before that calls dtFree itself.
    const navigation_detail::TileData tile = *built;

    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->tileData.assign(tile.data, tile.data + tile.size);  // before Detour writes its links into it
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh) {
        dtFree(tile.data);
        return Error{"navigation mesh build: out of memory"};
    }
    // The mesh owns the tile data once init succeeds; a refused tile is still ours to free.
    if (dtStatusFailed(impl->mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
        dtFree(tile.data);
        return Error{"navigation mesh build: the built tile was refused"};
    }
    if (Status valid = ValidateLinks(*impl->mesh, links, settings.agentMaxClimb); !valid) return valid.error();

    // The cast picks the public const overload of getTile; on a non-const mesh the call would
    // resolve to Detour's private one.
    const dtMeshHeader& header = *static_cast<const dtNavMesh&>(*impl->mesh).getTile(0)->header;
    impl->linkCount = header.offMeshConCount;
    // Detour's polygon count includes one polygon per stored link: 12 polygons with 2 links leave
    // 10 walkable ones.
    impl->polygonCount = header.polyCount - header.offMeshConCount;
    // One search node per polygon plus one, kept within 16 to 65535: 5 polygons give 16 nodes, 300
    // give 301. Detour's default 16-bit node indices allow no more than the upper limit.
    const int maxNodes = std::clamp(header.polyCount + 1, 16, 65535);
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), maxNodes))) {
        return Error{"navigation mesh build: could not set up path queries"};
    }
    impl->filter.setIncludeFlags(navigation_detail::kWalkFlag);
    impl->filter.setExcludeFlags(0);
    impl->polyPath.resize(static_cast<std::size_t>(header.polyCount));
    // Two corners per polygon plus two for the ends: 10 polygons give room for 22 corners, or 66
    // floats.
    const std::size_t straight = 2 * static_cast<std::size_t>(header.polyCount) + 2;
    impl->straightPath.resize(straight * 3);
    impl->straightFlags.resize(straight);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) {
    NavigationWorld::Current().SetActiveMesh(std::move(mesh));
}

std::shared_ptr<NavMesh> NavMesh::Active() {
    return NavigationWorld::Current().activeMesh();
}

bool NavMesh::FindClosestPoint(const Vector3& point, const Vector3& halfExtents, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    const float center[3] = {point.x, point.y, point.z};
    // Negative half extents count by their size.
    const float extents[3] = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    dtPolyRef ref = 0;
    float nearest[3] = {0.0f, 0.0f, 0.0f};
    // Detour reports success with a zero reference when the box holds no polygon, so both results
    // are tested.
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest)) || ref == 0) {
        return false;
    }
    hit.position = ToVector(nearest);
    hit.distance = Vector3::Distance(point, hit.position);
    impl_->mesh->getPolyArea(ref, &hit.area);
    hit.polygon = ref;
    hit.hit = true;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) {
        hit = NavMeshHit{};
        return false;
    }
    if (!FindClosestPoint(point, Vector3(maxDistance, maxDistance, maxDistance), hit)) return false;
    // The search box reaches further at its corners than the sphere wanted: with 1 m, a corner is
    // about 1.73 m away. The true distance decides, and a hit beyond it is wiped.
    if (hit.distance <= maxDistance) return true;
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                            const Vector3& searchExtents) const {
    NavMeshHit start, end;
    if (!FindClosestPoint(from, searchExtents, start) || !FindClosestPoint(to, searchExtents, end)) {
        path.Clear();
        return false;
    }
    return CalculatePath(start, end, path);
}

bool NavMesh::CalculatePath(const NavMeshHit& from, const NavMeshHit& to, NavMeshPath& path) const {
    // Failed plans are stored too, so asking again for an unreachable pair skips the search as
    // well.
    for (const Impl::CachedPath& cached : impl_->cachedPaths) {
        if (SamePlanEnd(cached.from, from) && SamePlanEnd(cached.to, to)) {
            path.status = cached.path.status;
            path.corners.assign(cached.path.corners.begin(), cached.path.corners.end());
            return cached.found;
        }
    }
    const bool found = impl_->Plan(from, to, path);
    // While the list fills, the new element's index equals nextCachedPath; after that the ninth
    // plan overwrites slot 0, the oldest. Growing comes before taking the reference, which it
    // could invalidate.
    if (impl_->cachedPaths.size() < Impl::kCachedPaths) impl_->cachedPaths.emplace_back();
    Impl::CachedPath& slot = impl_->cachedPaths[impl_->nextCachedPath];
    impl_->nextCachedPath = (impl_->nextCachedPath + 1) % Impl::kCachedPaths;
    slot.from = from;
    slot.to = to;
    slot.found = found;
    slot.path.status = path.status;
    slot.path.corners.assign(path.corners.begin(), path.corners.end());
    return found;
}

bool NavMesh::Impl::Plan(const NavMeshHit& from, const NavMeshHit& to, NavMeshPath& path) const {
    path.Clear();
    if (!from.hit || !to.hit) return false;
    const dtNavMeshQuery& query = *this->query;
    const dtPolyRef startRef = from.polygon, endRef = to.polygon;
    const float start[3] = {from.position.x, from.position.y, from.position.z};
    float end[3] = {to.position.x, to.position.y, to.position.z};

    int polyCount = 0;
    const dtStatus found = query.findPath(startRef, endRef, start, end, &filter, polyPath.data(), &polyCount,
                                          static_cast<int>(polyPath.size()));
    if (dtStatusFailed(found) || polyCount == 0) return false;
    // The search can succeed yet stop short, so the last polygon must also be the requested one.
    const bool complete =
        !dtStatusDetail(found, DT_PARTIAL_RESULT) && polyPath[static_cast<std::size_t>(polyCount - 1)] == endRef;
    if (!complete) {
        // Lead to the reachable point nearest to the requested end.
        float nearest[3];
        if (dtStatusFailed(
                query.closestPointOnPoly(polyPath[static_cast<std::size_t>(polyCount - 1)], end, nearest, nullptr))) {
            return false;
        }
        // Moving the end before straightening makes the last corner lie on the last polygon
        // reached, not at the requested point.
        std::copy(nearest, nearest + 3, end);
    }

    int cornerCount = 0;
    const int maxCorners = static_cast<int>(straightFlags.size());
    const dtStatus straightened = query.findStraightPath(start, end, polyPath.data(), polyCount, straightPath.data(),
                                                         straightFlags.data(), nullptr, &cornerCount, maxCorners);
    if (dtStatusFailed(straightened) || cornerCount == 0) return false;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&straightPath[3 * i]));
    // A corner list cut off by the buffer size counts as partial even when the polygon route
    // reached the end.
    path.status = complete && !dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL) ? NavMeshPathStatus::PathComplete
                                                                                 : NavMeshPathStatus::PathPartial;
    return true;
}

const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

int NavMesh::polygonCount() const {
    return impl_->polygonCount;
}

int NavMesh::offMeshLinkCount() const {
    return impl_->linkCount;
}

const std::vector<unsigned char>& NavMesh::tileData() const {
    return impl_->tileData;
}

const dtNavMesh& NavMesh::detourMesh() const {
    return *impl_->mesh;
}

}  // namespace engine
