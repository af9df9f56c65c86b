/*
 * Loads the game's maps from an index file and rejects faulty ones before a race can use them. The
 * index is read into entries, each entry's file becomes a prefab, and the prefab's root passes a
 * chain of checks on the level component, finish lines, markers, obstacles, swings and navigation.
 * The first problem stops loading and comes back as a message naming file, object, component and
 * field. The finished library owns the prefabs and hands out handles to their levels by zero-based
 * index.
 */
#include "game/race/LevelLibrary.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometryLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/spline/Spline.h"
#include "game/obstacles/CoinPath.h"
#include "game/obstacles/DirectionCheck.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/ObstacleDataCheck.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/NavMeshManager.h"
#include "game/race/SwingReachCheck.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/TriggerInfo.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

namespace {

using engine::Vector3;

// Builds the message from the component itself, so a checker passes the component at fault, not
// the level, to point the reader to the right object.
engine::Error Problem(std::string_view file, const engine::Component& component, std::string_view field,
                      std::string_view reason) {
    return engine::Error{fmt::format("{}: object '{}': component '{}': field '{}': {}", file,
                                     ObjectPath(*component.gameObject()), component.GetTypeInfo().name, field, reason)};
}

// The limit applies to the squared length, so a vector must be longer than 0.001: (0.0005, 0, 0)
// gives 2.5e-7 and fails. NaN and infinite parts are refused first.
bool IsDirection(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.sqrMagnitude() > 1e-6f;
}

std::string Describe(const Vector3& v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

// A trigger collider on the object, enabled or not (templates are never in the physics world).
bool HasTriggerCollider(const engine::GameObject& object) {
    for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
        if (collider->isTrigger()) return true;
    }
    return false;
}

// Has to pass before CheckNavigation, which follows startPosition, finishPosition and the navMesh
// agent without testing them again.
engine::Status CheckLevelComponent(const Level& level, std::string_view file) {
    if (!level.startPosition) return Problem(file, level, "startPosition", "not set: runners need a start point");
    if (!level.finishPosition)
        return Problem(file, level, "finishPosition", "not set: the ranking needs a finish point");
    if (!IsDirection(level.startDirection)) {
        return Problem(file, level, "startDirection", Describe(level.startDirection) + " is not a direction");
    }
    if (!level.navMesh) return Problem(file, level, "navMesh", "not set: the level has no rank computation");
    if (!level.navMesh->agent) return Problem(file, *level.navMesh, "agent", "not set: no path agent plans the ranks");
    return {};
}

// The navigation data loads and builds, the start and the finish lie on the mesh, and a path
// leads from one to the other.
engine::Status CheckNavigation(const Level& level, std::string_view file) {
    // Without a data file the mesh comes from the level's colliders when the level starts, so
    // there is nothing to test at load time.
    if (level.navGeometry.empty()) return {};
    auto data = engine::LoadNavGeometryFile(level.navGeometry);
    if (!data.ok()) return Problem(file, level, "navGeometry", data.error().message);
    // This mesh serves the check alone and is dropped at the end; a running level builds its own.
    auto mesh = engine::BuildNavMesh(*data);
    if (!mesh.ok()) return Problem(file, level, "navGeometry", mesh.error().message);

    const engine::NavAgent& agent = *level.navMesh->agent;
    // How far a point may lie from the mesh and still count as on it: the agent's placement radius
    // sideways and its placement height up and down.
    const Vector3 extents(agent.placementRadius, agent.placementHeight, agent.placementRadius);
    const Vector3 start = level.startPosition->transform()->position();
    const Vector3 finish = level.finishPosition->position();
    engine::NavMeshHit from;
    engine::NavMeshHit to;
    if (!(*mesh)->FindClosestPoint(start, extents, from)) {
        return Problem(file, level, "startPosition",
                       fmt::format("{} is off the navigation mesh of '{}'", Describe(start), level.navGeometry));
    }
    if (!(*mesh)->FindClosestPoint(finish, extents, to)) {
        return Problem(file, level, "finishPosition",
                       fmt::format("{} is off the navigation mesh of '{}'", Describe(finish), level.navGeometry));
    }
    engine::NavMeshPath path;
    (*mesh)->CalculatePath(from, to, path);
    // A path that only gets part of the way is refused too, since runners could then not be ranked
    // along the whole course.
    if (path.status != engine::NavMeshPathStatus::PathComplete) {
        return Problem(file, level, "navGeometry",
                       fmt::format("no path on the navigation mesh leads from the start {} to the finish {}",
                                   Describe(start), Describe(finish)));
    }
    return {};
}

engine::Status CheckFinishLines(const engine::GameObject& root, const Level& level, std::string_view file) {
    const std::vector<LevelFinish*> finishes = root.GetComponentsInChildren<LevelFinish>(true);
    if (finishes.empty()) return Problem(file, level, "finishPosition", "the level has no finish line (LevelFinish)");
    for (const LevelFinish* finish : finishes) {
        if (!IsDirection(finish->finishDirection)) {
            return Problem(file, *finish, "finishDirection", Describe(finish->finishDirection) + " is not a direction");
        }
        if (!HasTriggerCollider(*finish->gameObject())) {
            return Problem(file, *finish, "isTeleportFinish", "the finish line has no trigger collider to cross");
        }
        // The teleport fields matter only on a teleport finish, so an ordinary finish line may
        // leave them unset.
        if (!finish->isTeleportFinish) continue;
        if (!finish->teleportPosition) {
            return Problem(file, *finish, "teleportPosition", "not set on a teleport finish");
        }
        if (!IsDirection(finish->teleportDirection)) {
            return Problem(file, *finish, "teleportDirection",
                           Describe(finish->teleportDirection) + " is not a direction");
        }
    }
    return {};
}

engine::Status CheckMarkers(const engine::GameObject& root, std::string_view file) {
    for (const TriggerInfo* info : root.GetComponentsInChildren<TriggerInfo>(true)) {
        const engine::GameObject& object = *info->gameObject();
        // A marker on another layer would load without complaint and then be ignored by computer
        // runners, so it is reported here.
        if (object.layer() != AIPlayerNew::kTriggerLayer) {
            return Problem(file, *info, "layer",
                           fmt::format("the trigger is on layer {}; computer runners read only layer {} (AITrigger)",
                                       object.layer(), AIPlayerNew::kTriggerLayer));
        }
        if (!HasTriggerCollider(object)) return Problem(file, *info, "collider", "the spot has no trigger collider");
    }
    for (const DirectionCheck* marker : root.GetComponentsInChildren<DirectionCheck>(true)) {
        if (!IsDirection(marker->MoveDirection)) {
            return Problem(file, *marker, "MoveDirection", Describe(marker->MoveDirection) + " is not a direction");
        }
        if (!HasTriggerCollider(*marker->gameObject())) {
            return Problem(file, *marker, "MoveDirection", "the marker has no trigger collider to pass");
        }
    }
    for (const CoinPath* path : root.GetComponentsInChildren<CoinPath>(true)) {
        // Written as "not greater than zero" so that NaN fails as well, which a test for "at most
        // zero" would let through. The second part refuses infinity.
        if (!(path->coinDisance > 0.0f) || !std::isfinite(path->coinDisance)) {
            return Problem(file, *path, "coinDisance", fmt::format("{} is not a positive spacing", path->coinDisance));
        }
        const engine::Spline* spline = path->gameObject()->GetComponent<engine::Spline>();
        // A single point has no length along which coins could be spaced.
        if (spline == nullptr || spline->points.size() < 2) {
            return Problem(file, *path, "spline", "the path needs a Spline with at least two points");
        }
    }
    return {};
}

}  // namespace

engine::Result<std::vector<LevelListEntry>> ReadLevelList(std::string_view indexFile) {
    auto document = engine::LoadJson(std::string(indexFile));
    if (!document.ok()) return document.error();
    const engine::JsonContext context{std::string(indexFile)};
    // For a document that is not an object, end() stands in for the search result. The tests on
    // the next line run in order, so the iterator is read only once it is known to point at a
    // member.
    const auto list = document->is_object() ? document->find("levels") : document->end();
    if (!document->is_object() || list == document->end() || !list->is_array()) {
        return context.MakeError("expected an object with a \"levels\" array");
    }
    std::vector<LevelListEntry> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::JsonContext entryContext = context.Child("levels").Child(i);
        LevelListEntry entry;
        engine::JsonFields fields((*list)[i], entryContext);
        fields.Required("mapID", entry.mapID).Required("file", entry.file);
        if (!fields.ok()) return fields.error();
        // Unknown keys are errors, so a misspelled field is reported by name instead of being
        // silently ignored.
        for (const auto& [key, value] : (*list)[i].items()) {
            if (key != "mapID" && key != "file")
                return entryContext.FieldError(key, "unknown field (known: mapID, file)");
        }
        // The third entry (i = 2) must carry mapID 3. Gaps, duplicates and swapped entries all
        // fail, which lets the rest of the code turn a position into an identifier by adding 1.
        const int expected = static_cast<int>(i) + 1;
        if (entry.mapID != expected) {
            return entryContext.FieldError(
                "mapID", fmt::format("{} where {} was expected: identifiers follow the list order from 1", entry.mapID,
                                     expected));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

engine::Status CheckLevelTemplate(const engine::GameObject& root, std::string_view file) {
    const Level* level = root.GetComponent<Level>();
    if (level == nullptr) {
        return engine::Error{
            fmt::format("{}: object '{}': component 'Level': missing on the template's root", file, ObjectPath(root))};
    }
    // The level component is checked first because the later checks build on it; navigation comes
    // last, as it loads a further file and builds a mesh.
    if (auto status = CheckLevelComponent(*level, file); !status.ok()) return status;
    if (auto status = CheckFinishLines(root, *level, file); !status.ok()) return status;
    if (auto status = CheckMarkers(root, file); !status.ok()) return status;
    if (auto status = CheckObstacleData(root, file); !status.ok()) return status;
    if (auto status = CheckSwingReach(root, file); !status.ok()) return status;
    return CheckNavigation(*level, file);
}

// The prefab is handed over only after its root has passed the checks; a rejected one is released
// on return.
engine::Result<std::unique_ptr<engine::Prefab>> LevelLibrary::LoadTemplate(std::string_view file) {
    auto prefab = engine::LoadPrefab(file);
    if (!prefab.ok()) return prefab.error();
    if (auto status = CheckLevelTemplate(*(*prefab)->root(), file); !status.ok()) return status.error();
    return prefab;
}

// All or nothing: one bad map fails the whole load, and the templates gathered so far are released
// with the local library.
engine::Result<LevelLibrary> LevelLibrary::Load(std::string_view indexFile) {
    auto entries = ReadLevelList(indexFile);
    if (!entries.ok()) return entries.error();
    LevelLibrary library;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const LevelListEntry& entry = (*entries)[i];
        // Tested separately so the message can name the index file and the entry that refers to
        // the absent level.
        if (!engine::Resources::Exists(entry.file)) {
            return engine::Error{fmt::format("{}: levels[{}] (mapID {}): field 'file': no level file '{}'", indexFile,
                                             i, entry.mapID, entry.file)};
        }
        auto prefab = LoadTemplate(entry.file);
        if (!prefab.ok()) return prefab.error();
        library.templates_.push_back(std::move(*prefab));
    }
    // Moved only after the loop, which still reads file names from these entries. Templates were
    // added in the same order, so both lists share one index.
    library.entries_ = std::move(*entries);
    return library;
}

// Takes the zero-based index, so the map with mapID 1 is At(0). Out-of-range values, negative ones
// included, give null. Within range the level is found, because loading refuses a template without
// one on its root.
Level* LevelLibrary::At(int mapIndex) const {
    if (mapIndex < 0 || mapIndex >= size()) return nullptr;
    return templates_[static_cast<std::size_t>(mapIndex)]->root()->GetComponent<Level>();
}

// The handles refer to the templates themselves, not to copies, so the library has to stay alive
// while they are in use.
std::vector<engine::Ref<Level>> LevelLibrary::Levels() const {
    std::vector<engine::Ref<Level>> levels;
    for (int i = 0; i < size(); ++i) levels.emplace_back(At(i));
    return levels;
}

// Replaces the manager's whole list. The order of the index file becomes the order of the
// manager's levels.
void LevelLibrary::AssignTo(GameManager& manager) const {
    manager.levels = Levels();
}

}  // namespace game
