#pragma once

#include "engine/core/Result.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/OffMeshLink.h"

#include <vector>

namespace engine::navigation_detail {

// Poly flag every walkable polygon and link carries; the query filter admits only it.
inline constexpr unsigned short kWalkFlag = 1;

// Voxelises the geometry and turns the walkable surface into the data of one navigation tile
// (Detour's format, allocated with dtAlloc: the caller owns it and frees it with dtFree unless a
// dtNavMesh takes it). Each link's user id is its index in `links`.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};
Result<TileData> BuildTileData(const NavMeshSourceGeometry& geometry, const std::vector<OffMeshLink>& links,
                               const NavMeshBuildSettings& settings);

}  // namespace engine::navigation_detail
