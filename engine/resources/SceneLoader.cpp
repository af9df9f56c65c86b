/*
 * Turns scene and prefab documents into live objects. Prefab requests go to the PrefabLibrary once
 * a Runtime is known to exist. A scene passes from path to text to JSON, is built under a
 * temporary holder, copied with Instantiate, and its top-level objects are then detached to become
 * roots. The index function checks its list and registers one callback per scene, which calls
 * LoadSceneInto when the scene is loaded.
 */
#include "engine/resources/SceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Json.h"
#include "engine/resources/PrefabLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneDocument.h"

#include <fmt/format.h>

#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Callers run this before touching PrefabLibrary::Current(), so a missing Runtime comes back as an
// Error naming the source and the library is not reached.
Status NeedsRuntime(std::string_view source) {
    if (!Runtime::Exists()) return Error{fmt::format("{}: documents load only while a Runtime exists", source)};
    return {};
}

}  // namespace

Result<std::unique_ptr<Prefab>> LoadPrefab(std::string_view relativePath) {
    if (Status live = NeedsRuntime(relativePath); !live) return live.error();
    return PrefabLibrary::Current().Load(relativePath);
}

Result<std::unique_ptr<Prefab>> LoadPrefabFromText(std::string_view text, std::string_view sourceName) {
    if (Status live = NeedsRuntime(sourceName); !live) return live.error();
    return PrefabLibrary::Current().LoadFromText(text, sourceName);
}

Result<const Prefab*> GetPrefab(std::string_view relativePath) {
    if (Status live = NeedsRuntime(relativePath); !live) return live.error();
    return PrefabLibrary::Current().Get(relativePath);
}

Status LoadSceneInto(Scene& scene, std::string_view relativePath) {
    // The normalised path, not the caller's spelling, is used for reading and becomes the source
    // name in later messages.
    auto path = NormaliseDocumentPath(relativePath);
    if (!path) return Error{fmt::format("scene path refused: {}", path.error().message)};
    auto text = Resources::ReadFile(*path);
    if (!text) return Error{fmt::format("missing scene '{}': {}", *path, text.error().message)};
    return LoadSceneFromText(scene, *text, *path);
}

Status LoadSceneFromText(Scene& scene, std::string_view text, std::string_view sourceName) {
    if (Status live = NeedsRuntime(sourceName); !live) return live;
    // Compared by address, not by name. Instantiate below takes no scene, and a copy without a
    // parent lands in the active scene, so objects meant for another scene would end up in the
    // wrong place.
    if (&scene != &SceneManager::GetActiveScene()) {
        return Error{fmt::format("{}: scene '{}' is not the active scene; documents load into the active scene",
                                 sourceName, scene.name())};
    }
    auto json = ParseJson(text, sourceName);
    if (!json) return json.error();

    // The whole document is built and checked under a detached holder first.
    Prefab holder("scene");
    SceneDocumentBuilder builder(std::string(sourceName), PrefabLibrary::Current());
    if (Status built = builder.BuildScene(*json, *holder.root()); !built) return built;

    // One copy of the holder keeps references between top-level objects; its children then move
    // to the scene's roots and the empty copy goes. Nothing wakes before the scope ends.
    DeferredActivation defer;
    GameObject* copy = Instantiate(*holder.root());
    if (copy == nullptr) return Error{fmt::format("{}: the scene's objects could not be copied", sourceName)};
    // Child 0 is taken until none remain, because each SetParent shortens the list being walked; a
    // rising index would skip every second object. Children A, B, C are detached in that order.
    Transform& top = *copy->transform();
    while (top.childCount() > 0) top.GetChild(0)->SetParent(nullptr, false);
    // Must follow the loop: destroying the copy while it still had children would take the new
    // scene objects with it.
    DestroyImmediate(copy);
    return {};
}

Result<GameObject*> InstantiateFromDocument(std::string_view relativePath, Transform* parent) {
    // GetPrefab also makes the Runtime check, so its error covers that case too.
    auto prefab = GetPrefab(relativePath);
    if (!prefab) return prefab.error();
    GameObject* copy = Instantiate(*(*prefab)->root(), parent);
    if (copy == nullptr) return Error{fmt::format("{}: the prefab could not be copied", relativePath)};
    return copy;
}

Status RegisterScenesFromIndex(std::string_view indexPath) {
    if (Status live = NeedsRuntime(indexPath); !live) return live;
    auto json = LoadJson(std::filesystem::path(indexPath));
    if (!json) return json.error();
    const std::string source(indexPath);
    const auto fail = [&](std::string_view field, std::string_view problem) {
        return Error{fmt::format("{}: field '{}': {}", source, field, problem)};
    };
    if (!json->is_object())
        return Error{fmt::format("{}: expected {{\"scenes\": [...]}}, got {}", source, json->type_name())};
    // Unknown keys are looked for before the required one, so a misspelt {"scene": [...]} is
    // reported as unknown field 'scene' and not as a missing 'scenes'.
    for (const auto& [key, value] : json->items()) {
        if (key != "scenes") return fail(key, "unknown field (an index has: scenes)");
    }
    const auto scenes = json->find("scenes");
    if (scenes == json->end()) return fail("scenes", "required field is missing");
    if (!scenes->is_array()) return fail("scenes", fmt::format("expected a list, got {}", scenes->type_name()));

    // Holds checked entries until the loop is over. Registering inside the loop would leave scenes
    // 0 and 1 registered when entry 2 is refused.
    std::vector<std::pair<std::string, std::string>> entries;  // name, document path
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        const std::string field = fmt::format("scenes[{}]", i);
        if (!entry.is_object())
            return fail(field, fmt::format("expected {{\"name\": ..., \"file\": ...}}, got {}", entry.type_name()));
        for (const auto& [key, value] : entry.items()) {
            if (key != "name" && key != "file")
                return fail(field + "." + key, "unknown field (a scene entry has: name, file)");
        }
        const auto name = entry.find("name");
        const auto file = entry.find("file");
        // The order of the tests matters: the end iterator must not be dereferenced, and get_ref
        // throws on a value that is not a string.
        if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            return fail(field + ".name", "expected a scene name");
        }
        if (file == entry.end() || !file->is_string()) return fail(field + ".file", "expected a scene document path");
        // The comparison is exact, so "Race" and "race" count as two different scenes.
        if (!names.insert(name->get<std::string>()).second) {
            return fail(field + ".name",
                        fmt::format("scene '{}' is listed twice", name->get_ref<const std::string&>()));
        }
        auto path = NormaliseDocumentPath(file->get_ref<const std::string&>());
        if (!path) return fail(field + ".file", path.error().message);
        // Only the presence of the document is checked here; its contents are parsed when the
        // scene loads.
        if (!Resources::Exists(*path)) return fail(field + ".file", fmt::format("no scene document '{}'", *path));
        entries.emplace_back(name->get<std::string>(), *path);
    }

    for (auto& [name, path] : entries) {
        // The callback keeps its own copy of the path, since `entries` is gone by the time it
        // runs. It returns nothing, so a failed load can only be logged.
        SceneManager::Register(name, [path = path](Scene& scene) {
            if (Status loaded = LoadSceneInto(scene, path); !loaded) Debug::LogError(loaded.error().message);
        });
    }
    return {};
}

}  // namespace engine
