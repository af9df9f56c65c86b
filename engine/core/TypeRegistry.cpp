/*
 * Stores a TypeInfo for each component type passed to Add and looks it up by name; Of<T>() calls
 * Add once per type through its local static.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Debug.h"

#include <deque>
#include <map>

namespace engine {

namespace {

struct Registry {
    std::deque<TypeInfo> infos;  // stable addresses
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};

// Built on first use, so registration during static initialization works in whatever order it
// runs.
Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Registry& registry = Instance();
    info.index = registry.infos.size();
    const TypeInfo& stored = registry.infos.emplace_back(std::move(info));
    // An existing name is left alone: a later type still gets an index, but Find and All do not
    // return it.
    auto [it, inserted] = registry.byName.emplace(stored.name, &stored);
    if (!inserted && it->second->type != stored.type) {
        Debug::LogErrorf("component type name '{}' is registered by two types; the first one keeps it", stored.name);
    }
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& registry = Instance();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

// Sorted by name, not by index.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : Instance().byName) out.push_back(info);
    return out;
}

}  // namespace engine
