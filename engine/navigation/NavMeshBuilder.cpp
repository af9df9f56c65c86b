/*
 * Turns source triangles and off-mesh links into the bytes of one Detour tile. The settings and
 * input are checked first, then metres are converted to cells and the grid size is limited. After
 * that Recast's stages run in a fixed order, each reading what the one before it made: solid
 * voxels, compact voxels, regions, contours, polygons, height detail. One logging context is
 * shared by the stages, so a failing one can return its reason at once, and the owning pointers
 * free the intermediate data on every way out.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

namespace engine::navigation_detail {

namespace {

// Keeps the builder's last error so that a failed step can say why.
class BuildContext : public rcContext {
public:
    // The base is built with logging and timers on, and only the timers are switched off: Recast
    // calls doLog only while logging is enabled.
    BuildContext() : rcContext(true) { enableTimer(false); }
    const std::string& lastError() const { return lastError_; }

protected:
    // Each error overwrites the one before, so the text kept is the latest; progress messages and
    // warnings are dropped.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<std::size_t>(length));
    }

private:
    std::string lastError_;
};

// The free function is a template argument, so the deleter has no state and cannot be paired with
// the wrong Recast type.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Largest grid the builder accepts: polygon vertices are stored as 16-bit cell coordinates, and
// the voxel columns cost memory per cell.
constexpr float kMaxCellsPerSide = 65000.0f;
constexpr double kMaxCells = 16777216.0;

// The step is worded to read before "failed", as in "tracing contours failed". Without a logged
// error the message names only the step.
Error StepError(const BuildContext& context, const char* step) {
    if (context.lastError().empty()) return Error{fmt::format("navigation mesh build: {} failed", step)};
    return Error{fmt::format("navigation mesh build: {} failed: {}", step, context.lastError())};
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Stops at the first fault and names its index. Every vertex is checked, even one no triangle
// uses, because the bounds and so the grid size are taken over all of them.
Status ValidateInput(const NavMeshSourceGeometry& geometry, const std::vector<OffMeshLink>& links) {
    if (geometry.empty()) return Error{"navigation mesh build: the geometry is empty (no triangles)"};
    const auto& vertices = geometry.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!Finite(vertices[i])) return Error{fmt::format("navigation mesh build: vertex {} is not finite", i)};
    }
    const auto& areas = geometry.areas();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] > kNavAreaMax) {
            return Error{fmt::format("navigation mesh build: triangle {} has area id {} (0 blocks, 1 to {} walk)", i,
                                     areas[i], kNavAreaMax)};
        }
    }
    if (links.size() > 0xffffu) return Error{"navigation mesh build: more than 65535 off-mesh links"};
    for (std::size_t i = 0; i < links.size(); ++i) {
        const OffMeshLink& link = links[i];
        if (!Finite(link.start) || !Finite(link.end)) {
            return Error{fmt::format("navigation mesh build: off-mesh link {} has a non-finite end point", i)};
        }
        // NaN compares false with everything, so `radius <= 0` alone would let it through; the
        // finite test has to be there too.
        if (!std::isfinite(link.radius) || link.radius <= 0.0f) {
            return Error{
                fmt::format("navigation mesh build: off-mesh link {} has radius {} (must be above 0)", i, link.radius)};
        }
    }
    return {};
}

}  // namespace

Result<TileData> BuildTileData(const NavMeshSourceGeometry& geometry, const std::vector<OffMeshLink>& links,
                               const NavMeshBuildSettings& settings) {
    if (Status valid = settings.Validate(); !valid) return valid.error();
    if (Status valid = ValidateInput(geometry, links); !valid) return valid.error();

    // Recast reads vertices as packed x, y, z floats. `verts` points into this vector, so it must
    // not grow or go away before rasterising is done, while the indices are read straight from the
    // geometry.
    std::vector<float> flat;
    flat.reserve(geometry.vertices().size() * 3);
    for (const Vector3& v : geometry.vertices()) flat.insert(flat.end(), {v.x, v.y, v.z});
    const float* verts = flat.data();
    const int vertexCount = static_cast<int>(geometry.vertices().size());
    const int* tris = geometry.indices().data();
    const int triangleCount = geometry.triangleCount();

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With 0.2 m cell height, a 1.9 m agent takes 9.5, so 10 cells,
    // and a 0.5 m climb takes 2.5, so 2 cells.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
    // Rounds towards zero: 1 m with 0.3 m cells gives 3. A length below one cell gives 0, which
    // makes Recast leave long edges unsplit.
    config.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / settings.cellSize);
    config.maxSimplificationError = settings.edgeMaxError;
    // The region sizes are sides of a square in cells, while Recast wants areas: a size of 8
    // becomes 64 cells.
    config.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    config.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    config.maxVertsPerPoly = settings.vertsPerPoly;
    // The detail settings count in cells and Recast wants world units, so a sample distance of 6
    // with 0.3 m cells becomes 1.8 m.
    config.detailSampleDist = settings.cellSize * settings.detailSampleDistance;
    config.detailSampleMaxError = settings.cellHeight * settings.detailSampleMaxError;
    rcCalcBounds(verts, vertexCount, config.bmin, config.bmax);
    // "No height detail" (a sample distance below 0.9 cells): this Recast reads out of bounds when
    // given 0, so ask for samples farther apart than the geometry is wide, which takes none.
    if (settings.detailSampleDistance < 0.9f) {
        // Extents of 10, 2 and 40 m give a distance of 81 m. The added 1 keeps it above 0 even
        // when all vertices coincide.
        const float extent = std::max(
            {config.bmax[0] - config.bmin[0], config.bmax[1] - config.bmin[1], config.bmax[2] - config.bmin[2]});
        config.detailSampleDist = 2.0f * extent + 1.0f;
    }

    // Check the grid before sizing it: the cell counts are converted to int below.
    const float cellsX = (config.bmax[0] - config.bmin[0]) / config.cs;
    const float cellsZ = (config.bmax[2] - config.bmin[2]) / config.cs;
    const float cellsY = (config.bmax[1] - config.bmin[1]) / config.ch;
    // The negated comparisons also refuse NaN and infinity. One cell is added per side because the
    // grid size is rounded later: 4095 x 4095 cells counts as 4096 x 4096, exactly the limit, and
    // passes, while 4096 x 4095 is refused.
    if (!(cellsX < kMaxCellsPerSide) || !(cellsZ < kMaxCellsPerSide) ||
        static_cast<double>(cellsX + 1.0f) * static_cast<double>(cellsZ + 1.0f) > kMaxCells) {
        return Error{fmt::format(
            "navigation mesh build: the geometry spans {:.0f} x {:.0f} cells of {} m (at most {:.0f} per side and "
            "{:.0f} in all); use a larger cellSize",
            cellsX, cellsZ, config.cs, kMaxCellsPerSide, kMaxCells)};
    }
    // Recast keeps span heights in a narrow bit field. The agent's height is counted on top of the
    // geometry, so with a 10-cell agent the geometry must stay below RC_SPAN_MAX_HEIGHT - 10
    // cells.
    if (!(cellsY + static_cast<float>(config.walkableHeight) < static_cast<float>(RC_SPAN_MAX_HEIGHT))) {
        return Error{fmt::format(
            "navigation mesh build: the geometry is {:.0f} cells of {} m high (at most {}); use a larger cellHeight",
            cellsY, config.ch, RC_SPAN_MAX_HEIGHT - config.walkableHeight)};
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // The grid size is rounded to the nearest cell, so geometry 0.1 m wide with 0.3 m cells would
    // get 0 columns. `height` is the grid's z side, not the vertical one.
    if (config.width < 1) config.width = 1;
    if (config.height < 1) config.height = 1;

    BuildContext context;

    // Voxelise: walkable triangles keep their area, the rest become solid.
    Heightfield solid(rcAllocHeightfield());
    if (!solid) return Error{"navigation mesh build: out of memory"};
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch)) {
        return StepError(context, "creating the voxel grid");
    }
    // Starts as all blocked, because the marking below writes only the triangles that pass the
    // slope test and leaves the others as they are.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, vertexCount, tris, triangleCount, areas.data());
    for (int i = 0; i < triangleCount; ++i) {
        // Replaces Recast's marker with the caller's area id. A flat triangle of area 0 therefore
        // still blocks, and a steep one stays blocked whatever its id.
        if (areas[static_cast<std::size_t>(i)] == RC_WALKABLE_AREA) {
            areas[static_cast<std::size_t>(i)] = geometry.areas()[static_cast<std::size_t>(i)];
        }
    }
    // Blocked triangles are rasterised too, since they take up space. Where spans merge with tops
    // no further apart than the climb, the larger area id wins.
    if (!rcRasterizeTriangles(&context, verts, vertexCount, tris, areas.data(), triangleCount, *solid,
                              config.walkableClimb)) {
        return StepError(context, "rasterising the triangles");
    }
    // This filter makes low obstacles such as kerbs walkable, so it runs first; the next two then
    // take away ledges and spans without headroom, including any it has just added.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    // Compact, erode by the agent radius and split into regions.
    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact) return Error{"navigation mesh build: out of memory"};
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        return StepError(context, "compacting the voxels");
    }
    // The compact field holds its own copy of what it needs, so the solid voxels can go now, which
    // lowers the peak memory use.
    solid.reset();
    // Any radius above 0 rounds up to at least one cell, so this is skipped only for a radius of
    // 0. Afterwards the surface shows where the agent's centre may be, not its edge.
    if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return StepError(context, "eroding by the agent radius");
    }
    // Stays false for a value outside the enum, which then ends as a failed step.
    bool regions = false;
    switch (settings.partition) {
        case NavPartition::Watershed:
            // Watershed regions grow from the distance field, so it must be built first; the other
            // two partitions do without it.
            regions = rcBuildDistanceField(&context, *compact) &&
                      rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea);
            break;
        case NavPartition::Monotone:
            regions = rcBuildRegionsMonotone(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea);
            break;
        case NavPartition::Layers:
            // Layer regions take no merge area, so `regionMergeSize` has no effect here.
            regions = rcBuildLayerRegions(&context, *compact, 0, config.minRegionArea);
            break;
    }
    if (!regions) return StepError(context, "building regions");

    // Outline the regions and make convex polygons with height detail.
    ContourSet contours(rcAllocContourSet());
    if (!contours) return Error{"navigation mesh build: out of memory"};
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return StepError(context, "tracing contours");
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys) return Error{"navigation mesh build: out of memory"};
    if (!rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) {
        return StepError(context, "building polygons");
    }
    // Recast reports success even when nothing is left, and Detour would then refuse the empty
    // mesh with an error that speaks of too many vertices. With a 0.5 m radius and 0.3 m cells the
    // message asks for 2.5 m of width.
    if (polys->npolys == 0) {
        return Error{fmt::format(
            "navigation mesh build: no walkable surface is left (walkable triangles must face up, be flatter than "
            "{} degrees, have {} m of headroom and be at least {} m (2 x agentRadius + 5 cells) wide in x and z)",
            settings.agentMaxSlope, settings.agentHeight, 2.0f * settings.agentRadius + 5.0f * settings.cellSize)};
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail) return Error{"navigation mesh build: out of memory"};
    // Heights are sampled from the compact field, which is why it has to live until here.
    if (!rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist, config.detailSampleMaxError,
                               *detail)) {
        return StepError(context, "building the height detail");
    }
    // Recast leaves the polygon flags to the caller; without this the query filter would admit no
    // polygon.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;
    }

    // Off-mesh links: two end points each, their user id is the index in the caller's list.
    const std::size_t linkCount = links.size();
    // Link i fills floats 6i to 6i + 5, start before end, so link 2 takes 12 to 17.
    std::vector<float> linkVerts(linkCount * 6);
    std::vector<float> linkRadii(linkCount);
    std::vector<unsigned short> linkFlags(linkCount, kWalkFlag);
    std::vector<unsigned char> linkAreas(linkCount, kNavAreaWalkable);
    std::vector<unsigned char> linkDirs(linkCount);
    std::vector<unsigned int> linkIds(linkCount);
    for (std::size_t i = 0; i < linkCount; ++i) {
        const OffMeshLink& link = links[i];
        const float ends[6] = {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z};
        std::copy(std::begin(ends), std::end(ends), linkVerts.begin() + static_cast<std::ptrdiff_t>(i * 6));
        linkRadii[i] = link.radius;
        linkDirs[i] = link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
        // Detour stores only links that start inside the tile, so its own numbering can differ
        // from the list; this id still leads back to the caller's link.
        linkIds[i] = static_cast<unsigned int>(i);
    }

    // Only borrows pointers: `polys`, `detail` and the link arrays must stay alive and unchanged
    // until dtCreateNavMeshData has copied them. Fields not set below stay 0, among them the
    // tile's position.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(linkCount);
    // These three are in world units, unlike the cell counts in `config`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // Polygon vertices are cell coordinates counted from the mesh's own minimum corner, so the
    // tile must carry the same bounds and cell sizes.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The tree lets queries find polygons by box instead of testing each one in the tile.
    params.buildBvTree = true;

    TileData tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        return Error{
            fmt::format("navigation mesh build: the mesh has too many vertices ({}) or polygons ({}) for "
                        "one tile",
                        polys->nverts, polys->npolys)};
    }
    return tile;
}

}  // namespace engine::navigation_detail
