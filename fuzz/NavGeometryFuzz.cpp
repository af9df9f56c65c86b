// Feeds bytes to the navigation geometry reader. Data that loads and is small enough to build
// quickly is built into a mesh (twice: the build must be deterministic) and planned on.
#include "fuzz/FuzzSupport.h"

#include "engine/math/Vector3.h"
#include "engine/navigation/NavGeometryLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/resources/Json.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace engine;

// Beyond these one input could take seconds; the loader's own limits are checked at build.
constexpr int kMaxTriangles = 512;
constexpr std::size_t kMaxLinks = 64;
constexpr float kMaxColumns = 131072.0f;  // voxel columns (x by z)
constexpr float kMaxLayers = 2048.0f;     // voxel heights

bool SmallEnough(const NavLevelData& data) {
    const auto& vertices = data.geometry.vertices();
    if (data.geometry.triangleCount() > kMaxTriangles || data.links.size() > kMaxLinks || vertices.empty())
        return false;
    Vector3 low = vertices.front();
    Vector3 high = low;
    for (const Vector3& v : vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    const Vector3 extent = high - low;
    const NavMeshBuildSettings& s = data.settings;
    // Written so that NaN and infinite spans count as too large.
    return (extent.x / s.cellSize + 1.0f) * (extent.z / s.cellSize + 1.0f) < kMaxColumns &&
           extent.y / s.cellHeight < kMaxLayers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto json = ParseJson(text, "fuzz.nav.json");
    if (!json) return 0;
    auto level = LoadNavGeometry(*json, "fuzz.nav.json");
    fuzz::Report("geometry", level);
    if (!level || !SmallEnough(*level)) return 0;

    auto mesh = BuildNavMesh(*level);
    fuzz::Report("mesh", mesh);
    const auto again = BuildNavMesh(*level);
    fuzz::Check(mesh.ok() == again.ok(), "a second build of the same data ends the same way");
    if (!mesh) return 0;
    fuzz::Check((*mesh)->tileData() == (*again)->tileData(), "a second build gives the same tile");

    const auto& vertices = level->geometry.vertices();
    const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                                 [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    NavMeshPath path;
    const auto plan = [&](const Vector3& from, const Vector3& to) {
        const bool found = (*mesh)->CalculatePath(from, to, path);
        fuzz::Check(found == (path.status != NavMeshPathStatus::PathInvalid), "a path is found or invalid");
        fuzz::Check(found == !path.corners.empty(), "a path found has corners, and only then");
    };
    plan(*low, *high);
    for (std::size_t i = 0; i < level->links.size() && i < 4; ++i) plan(level->links[i].start, level->links[i].end);
    NavMeshHit hit;
    (*mesh)->SamplePosition(*low, 1.0f, hit);
    return 0;
}
