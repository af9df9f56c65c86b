// One rank-style query on the test course (warp to a runner, set the finish as destination, read
// the corners and their length) through NavAgent, against the same work done with Detour directly
// on the same mesh: nearest polygons for both ends, findPath, findStraightPath.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/TestCourse.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Vector3;

float CornerLength(const float* points, int count) {
    float length = 0.0f;
    for (int i = 1; i < count; ++i) {
        const float dx = points[3 * i] - points[3 * i - 3];
        const float dy = points[3 * i + 1] - points[3 * i - 2];
        const float dz = points[3 * i + 2] - points[3 * i - 1];
        length += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return length;
}

void BM_NavAgentWarpDestinationCorners(benchmark::State& state) {
    engine::Runtime runtime;
    const auto mesh = navtest::BuildCourse();
    if (!mesh) {
        state.SkipWithError("the course did not build");
        return;
    }
    engine::NavMesh::SetActive(mesh);
    auto* agent = engine::GameObject::Create("agent")->AddComponent<engine::NavAgent>();
    for (auto _ : state) {
        const bool planned = agent->Warp(navtest::kStart) && agent->SetDestination(navtest::kFinish);
        const std::vector<Vector3>& corners = agent->path();
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
        benchmark::DoNotOptimize(planned);
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_NavAgentWarpDestinationCorners);

void BM_RawDetourFindPathStraightPath(benchmark::State& state) {
    const auto mesh = navtest::BuildCourse();
    if (!mesh) {
        state.SkipWithError("the course did not build");
        return;
    }
    // The same node pool size as the engine's query (one node per polygon and link), so that only
    // the work around the Detour calls differs.
    dtNavMeshQuery query;
    const int maxNodes = std::clamp(mesh->polygonCount() + mesh->offMeshLinkCount() + 1, 16, 65535);
    if (dtStatusFailed(query.init(&mesh->detourMesh(), maxNodes))) {
        state.SkipWithError("query init failed");
        return;
    }
    dtQueryFilter filter;
    const float extents[3] = {1.0f, 2.0f, 1.0f};
    const float from[3] = {navtest::kStart.x, navtest::kStart.y, navtest::kStart.z};
    const float to[3] = {navtest::kFinish.x, navtest::kFinish.y, navtest::kFinish.z};
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    float straight[kMaxPolys * 3];
    unsigned char flags[kMaxPolys];
    for (auto _ : state) {
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        query.findNearestPoly(from, extents, &filter, &startRef, start);
        query.findNearestPoly(to, extents, &filter, &endRef, end);
        int polyCount = 0, cornerCount = 0;
        query.findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPolys);
        query.findStraightPath(start, end, polys, polyCount, straight, flags, nullptr, &cornerCount, kMaxPolys);
        const float length = CornerLength(straight, cornerCount);
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_RawDetourFindPathStraightPath);

}  // namespace
