#pragma once

#include "engine/core/Result.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/OffMeshLink.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A level's navigation data: what the mesh is built from, its links and its build settings.
// The format is described in docs/data-formats.md ("Navigation geometry").
struct NavLevelData {
    std::string source;  // the file it came from, for messages
    NavMeshSourceGeometry geometry;
    std::vector<OffMeshLink> links;  // in document order
    NavMeshBuildSettings settings;
};

// Reads navigation data from a JSON document. Errors name the source, the object (JSON pointer and
// its "name" when it has one) and the field: unknown and mistyped fields, vectors that are not three
// numbers, negative sizes, area ids above 63, triangle indices out of range, bad settings.
Result<NavLevelData> LoadNavGeometry(const nlohmann::json& json, std::string_view sourceName);

// Reads and parses the file (relative paths are under the data root) and loads it as above.
Result<NavLevelData> LoadNavGeometryFile(const std::filesystem::path& path);

// Builds the mesh of the data; errors are prefixed with the data's source (links are numbered as in
// the document's "links" list).
Result<std::shared_ptr<NavMesh>> BuildNavMesh(const NavLevelData& data);

}  // namespace engine
