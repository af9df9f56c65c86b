/*
 * Keeps one process-wide list of named factories, searched from front to back, from which fresh
 * behaviour instances are made.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct Entry {
    std::string name;
    StateMachineBehaviourRegistry::Factory factory;
};

// Built on first use, so registering from a static initialiser elsewhere finds the list ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer leads into the vector and holds only until an entry is added or removed.
Entry* Find(std::string_view name) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

void StateMachineBehaviourRegistry::Register(std::string name, Factory factory) {
    // Registering a name again replaces its factory, so names stay unique.
    if (Entry* existing = Find(name)) {
        existing->factory = std::move(factory);
        return;
    }
    Entries().push_back({std::move(name), std::move(factory)});
}

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view name) {
    Entry* entry = Find(name);
    // An empty factory gives null too, although Has reports the name.
    return entry && entry->factory ? entry->factory() : nullptr;
}

bool StateMachineBehaviourRegistry::Has(std::string_view name) {
    return Find(name) != nullptr;
}

void StateMachineBehaviourRegistry::Unregister(std::string_view name) {
    std::erase_if(Entries(), [name](const Entry& e) { return e.name == name; });
}

}  // namespace engine
