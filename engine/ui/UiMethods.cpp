/*
 * Holds one table of component methods callable by name and runs stored UI calls against it.
 * AddEntry fills the table; Invoke resolves the target object, builds the argument, picks one
 * component and hands over to Call, which looks up the entry by name, argument kind and component
 * type. A call that finds no match returns an Error saying what was missing.
 */
#include "engine/ui/UiMethods.h"

#include <fmt/format.h>

namespace engine {

namespace {

const char* KindName(UiArgument::Kind kind) {
    switch (kind) {
        case UiArgument::Kind::None:
            return "no argument";
        case UiArgument::Kind::Int:
            return "an int";
        case UiArgument::Kind::Float:
            return "a float";
        case UiArgument::Kind::String:
            return "a string";
        case UiArgument::Kind::Bool:
            return "a bool";
    }
    return "?";
}

// The table is built on first use, so registration from static initializers works in any order. As
// a template this can hold the private nested Entry, which a free function cannot name.
template <class Entry>
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void UiMethods::AddEntry(Entry entry) {
    auto& entries = Entries<Entry>();
    for (Entry& existing : entries) {
        // Type, name and kind form the key: a repeated registration replaces the entry in place,
        // while int and float overloads of one name stay side by side.
        if (existing.type == entry.type && existing.name == entry.name && existing.kind == entry.kind) {
            existing = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

const UiMethods::Entry* UiMethods::FindEntry(Component& target, std::string_view method, UiArgument::Kind kind) {
    for (const Entry& entry : Entries<Entry>()) {
        // When entries for both a base and a derived type fit, the one registered first wins.
        if (entry.name == method && entry.kind == kind && entry.accepts(target)) return &entry;
    }
    return nullptr;
}

bool UiMethods::HasMethod(Component& target, std::string_view method) {
    for (const Entry& entry : Entries<Entry>()) {
        if (entry.name == method && entry.accepts(target)) return true;
    }
    return false;
}

Status UiMethods::Call(Component& target, std::string_view method, const UiArgument& argument) {
    const Entry* entry = FindEntry(target, method, argument.kind);
    if (!entry) {
        return Error{fmt::format("'{}' on '{}' has no UI method '{}' taking {}", target.GetTypeInfo().name,
                                 target.gameObject() ? target.gameObject()->name() : std::string("?"), method,
                                 KindName(argument.kind))};
    }
    entry->call(target, argument);
    return {};
}

Status UiMethods::Invoke(const PersistentCall& call, const UiArgument& eventValue) {
    GameObject* object = call.target.get();
    if (!object) return Error{fmt::format("UI call '{}': its target object is missing", call.method)};
    UiArgument argument;
    switch (call.mode) {
        case PersistentArgumentMode::Void:
            break;
        case PersistentArgumentMode::EventValue:
            argument = eventValue;
            break;
        case PersistentArgumentMode::Int:
            argument = UiArgument::Of(call.intArgument);
            break;
        case PersistentArgumentMode::Float:
            argument = UiArgument::Of(call.floatArgument);
            break;
        case PersistentArgumentMode::String:
            argument = UiArgument::Of(call.stringArgument);
            break;
        case PersistentArgumentMode::Bool:
            argument = UiArgument::Of(call.boolArgument);
            break;
    }
    for (const auto& component : object->components()) {
        if (component->destroying()) continue;
        // A named component is matched by type name alone, whether or not it has the method;
        // without a name, having the method under any argument kind is enough.
        if (!call.component.empty() ? component->GetTypeInfo().name != call.component
                                    : !HasMethod(*component, call.method)) {
            continue;
        }
        // The first match settles it: if its method takes another kind, Call's error is returned
        // and later components are not tried.
        return Call(*component, call.method, argument);
    }
    if (!call.component.empty()) {
        return Error{fmt::format("UI call '{}': object '{}' has no component '{}'", call.method, object->name(),
                                 call.component)};
    }
    return Error{fmt::format("UI call '{}': no component of object '{}' has that method", call.method, object->name())};
}

}  // namespace engine
