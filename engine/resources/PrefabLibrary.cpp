/*
 * Builds prefab templates from documents and shares them by full path. Get answers from the cache
 * or builds and stores, Load builds afresh, and both go through Locate and Build, while
 * LoadFromText enters at BuildText. The builder is handed this library, and the stack of open
 * documents lets a nested build detect a cycle or too much depth.
 */
#include "engine/resources/PrefabLibrary.h"

#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneDocument.h"

#include <fmt/format.h>

#include <filesystem>

namespace engine {

Result<std::string> NormaliseDocumentPath(std::string_view path) {
    if (path.empty()) return Error{"the path is empty"};
    if (path.find('\0') != std::string_view::npos) return Error{"the path contains a NUL character"};
    const std::filesystem::path given(path);
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory()) {
        return Error{fmt::format("'{}' is not relative to the data root", path)};
    }
    // Folding comes before the test for "..", so "prefabs/../levels/A" is accepted as
    // "levels/A.json", while "../A" keeps its ".." and is refused.
    std::filesystem::path normal = given.lexically_normal();
    for (const auto& part : normal) {
        if (part == "..") return Error{fmt::format("'{}' leaves the data root", path)};
    }
    // A trailing slash, as in "prefabs/", leaves no file name.
    if (normal.empty() || normal == "." || !normal.has_filename())
        return Error{fmt::format("'{}' names no file", path)};
    if (!normal.has_extension()) normal += ".json";
    return normal.generic_string();
}

Result<PrefabLibrary::Located> PrefabLibrary::Locate(std::string_view path) {
    auto relative = NormaliseDocumentPath(path);
    if (!relative) return Error{fmt::format("prefab path refused: {}", relative.error().message)};
    auto full = Resources::Resolve(*relative);
    if (!full) return full.error();
    return Located{*relative, full->lexically_normal().string()};
}

bool PrefabLibrary::Contains(std::string_view path) const {
    auto where = Locate(path);
    return where && cache_.contains(where->key);
}

Result<const Prefab*> PrefabLibrary::Get(std::string_view path) {
    auto where = Locate(path);
    if (!where) return where.error();
    if (const auto found = cache_.find(where->key); found != cache_.end())
        return static_cast<const Prefab*>(found->second.get());
    auto built = Build(*where);
    // A failed build is not cached, so the next Get tries the document again.
    if (!built) return built.error();
    // Taken before the move; the template keeps its address when the map takes ownership.
    const Prefab* prefab = built->get();
    cache_.emplace(where->key, std::move(built).value());
    return prefab;
}

Result<std::unique_ptr<Prefab>> PrefabLibrary::Load(std::string_view path) {
    auto where = Locate(path);
    if (!where) return where.error();
    return Build(*where);
}

Result<std::unique_ptr<Prefab>> PrefabLibrary::Build(const Located& where) {
    // With A, B and C open and C asking for B, the chain starts at B: "B -> C -> B". Text given to
    // LoadFromText is stacked with an empty key, so it matches no located file.
    for (const Located& open : building_) {
        if (open.key != where.key) continue;
        std::string chain;
        bool inCycle = false;
        for (const Located& entry : building_) {
            inCycle = inCycle || entry.key == where.key;
            if (inCycle) chain += entry.relative + " -> ";
        }
        return Error{fmt::format("prefab cycle: {}{}", chain, where.relative)};
    }
    auto text = Resources::ReadFile(where.relative);
    if (!text) return Error{fmt::format("missing prefab '{}': {}", where.relative, text.error().message)};
    return BuildText(*text, where.relative, where.key);
}

Result<std::unique_ptr<Prefab>> PrefabLibrary::LoadFromText(std::string_view text, std::string_view sourceName) {
    return BuildText(text, std::string(sourceName), {});
}

Result<std::unique_ptr<Prefab>> PrefabLibrary::BuildText(std::string_view text, const std::string& source,
                                                         const std::string& key) {
    // Tested before the push, so 32 documents may be open at once and a 33rd is refused.
    if (static_cast<int>(building_.size()) >= kMaxNesting) {
        return Error{fmt::format("{}: prefabs are nested more than {} deep", source, kMaxNesting)};
    }
    auto json = ParseJson(text, source);
    if (!json) return json.error();
    // The entry must be on the stack while the builder runs and off it afterwards, or a later
    // build of this document would be taken for a cycle.
    building_.push_back(Located{source, key});
    SceneDocumentBuilder builder(source, *this);
    auto prefab = builder.BuildPrefab(*json);
    building_.pop_back();
    return prefab;
}

}  // namespace engine
