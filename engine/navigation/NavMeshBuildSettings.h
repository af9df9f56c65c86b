#pragma once

#include "engine/core/Result.h"

#include <cstdint>

namespace engine {

// Area ids carried by source triangles and by the mesh's polygons. 0 rasterises as solid ground
// that is never walked on (it still blocks); 1..63 are walkable areas.
inline constexpr std::uint8_t kNavAreaNotWalkable = 0;
inline constexpr std::uint8_t kNavAreaWalkable = 1;
inline constexpr std::uint8_t kNavAreaMax = 63;

// How the walkable cells are split into regions before polygons are made.
enum class NavPartition { Watershed, Monotone, Layers };

// Parameters of one navigation mesh build. Lengths are in metres unless marked "cells".
// The defaults suit a course in the vertical x-y plane, whose floors are strips a metre or two deep
// in z: the cell is small enough for such a strip to keep walkable cells after erosion by the
// agent radius, which needs a depth of at least 2 x agentRadius + 5 cells (1 m with the defaults).
struct NavMeshBuildSettings {
    float cellSize = 0.1f;              // horizontal voxel size (x and z)
    float cellHeight = 0.05f;           // vertical voxel size
    float agentRadius = 0.25f;          // walkable area is eroded by this much from edges and walls
    float agentHeight = 1.8f;           // clearance needed under ceilings
    float agentMaxClimb = 0.4f;         // steps up to this height are walked over
    float agentMaxSlope = 45.0f;        // degrees; steeper surfaces are not walkable
    float regionMinSize = 8.0f;         // cells (side of a square): smaller isolated islands are dropped
    float regionMergeSize = 20.0f;      // cells (side of a square): smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;        // longest polygon edge along the mesh border; 0 = unlimited
    float edgeMaxError = 1.3f;          // cells: how far simplified borders may stray from the voxels
    int vertsPerPoly = 6;               // 3..6
    float detailSampleDistance = 6.0f;  // cells; below 0.9 the height detail is not sampled
    float detailSampleMaxError = 1.0f;  // cell heights
    NavPartition partition = NavPartition::Watershed;

    // Every value in range, or the first that is not.
    Status Validate() const;
};

}  // namespace engine
