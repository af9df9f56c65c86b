/*
 * Fills a component's fields from a JSON object by letting the component describe itself: Describe
 * calls the visit methods, and each takes the JSON value of its name, converts it and writes it to
 * the field. A key that is absent leaves its field unchanged. A stack of frames follows nested
 * records and notes which names were described, so that leftover keys can be reported when a frame
 * closes. The first problem is kept, and visits after it do nothing.
 */
#include "engine/resources/SceneFieldReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/FieldRules.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/SceneValues.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace engine {

namespace {

std::string Join(const std::set<std::string, std::less<>>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// For these four types the plain overloads win over the template below, which sends the remaining
// types to ConvertSceneValue.
std::string ConvertField(const nlohmann::json& value, bool& out) {
    return ConvertJsonValue(value, out);
}
std::string ConvertField(const nlohmann::json& value, int& out) {
    return ConvertJsonValue(value, out);
}
std::string ConvertField(const nlohmann::json& value, float& out) {
    return ConvertJsonValue(value, out);
}
std::string ConvertField(const nlohmann::json& value, std::string& out) {
    return ConvertJsonValue(value, out);
}
template <class T>
std::string ConvertField(const nlohmann::json& value, T& out) {
    return ConvertSceneValue(value, out);
}

// Gives the first component of that type name that is not being destroyed; a second one of the
// same type cannot be reached by a reference.
Component* FindComponentByTypeName(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
        if (!component->destroying() && component->GetTypeInfo().name == typeName) return component.get();
    }
    return nullptr;
}

}  // namespace

// Used for the wrong-type message. The general base types are named directly, then the registry is
// searched, and a type found in neither gets its C++ name.
std::string DescribeRefTarget(const RefField& field) {
    if (field.targetType == std::type_index(typeid(GameObject))) return "GameObject";
    if (field.targetType == std::type_index(typeid(Object))) return "Object";
    if (field.targetType == std::type_index(typeid(Component))) return "Component";
    for (const TypeInfo* info : TypeRegistry::All()) {
        if (info->type == field.targetType) return info->name;
    }
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it is released with free. A status other than
    // 0 means failure, and the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(field.targetType.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(field.targetType.name());
}

SceneFieldReader::SceneFieldReader(const nlohmann::json& fields, PathLookup lookup)
    : fields_(fields), lookup_(std::move(lookup)) {}

// Returns an empty string on success. State is reset first, so nothing carries over from an
// earlier read. Fields written before a problem keep their new values; nothing is rolled back.
std::string SceneFieldReader::Read(Component& component) {
    type_ = component.GetTypeInfo().name;
    problem_.clear();
    element_ = nullptr;
    frames_.clear();
    if (!fields_.is_object()) return fmt::format("field 'fields': expected an object, got {}", fields_.type_name());
    frames_.push_back(Frame{&fields_, {}, {}});
    component.Describe(*this);
    // After a failure, later visits return before their names are noted, so the list of described
    // names would be incomplete.
    if (!failed()) CheckUnknown(frames_.front());
    frames_.clear();
    return problem_;
}

// Finds the value for the next visit and its path for errors. Null means the key is absent, which
// differs from a JSON null that is present.
const nlohmann::json* SceneFieldReader::Take(std::string_view name, std::string& path) {
    // Inside a list the waiting element is the value, and the name is ignored. It is used once: if
    // the element is a record, its own fields must then be found by name in the record's frame.
    if (element_ != nullptr) {
        const nlohmann::json* value = element_;
        element_ = nullptr;
        path = elementPath_;
        return value;
    }
    if (frames_.empty()) return nullptr;
    Frame& frame = frames_.back();
    path = frame.path.empty() ? std::string(name) : fmt::format("{}.{}", frame.path, name);
    // Noted even when the key is absent, so the error for an unknown key can list every field that
    // was described.
    frame.described.emplace(name);
    const auto found = frame.object->find(std::string(name));
    return found == frame.object->end() ? nullptr : &*found;
}

void SceneFieldReader::Fail(std::string_view path, std::string_view problem) {
    // Only the first problem is kept; later ones are dropped.
    if (!failed()) problem_ = fmt::format("field '{}': {}", path, problem);
}

void SceneFieldReader::CheckUnknown(const Frame& frame) {
    for (const auto& [key, value] : frame.object->items()) {
        if (frame.described.contains(key)) continue;
        const std::string path = frame.path.empty() ? key : fmt::format("{}.{}", frame.path, key);
        if (frame.described.empty()) {
            Fail(path, "unknown field (there are no fields here)");
        } else {
            Fail(path, fmt::format("unknown field (known fields: {})", Join(frame.described)));
        }
        return;
    }
}

// Rules are checked after conversion, when the field already holds the new value. Each part of a
// vector is checked under the vector's own path, so (1, 2, 3) makes three checks. Other types,
// such as colors and strings, are converted only.
template <class T>
void SceneFieldReader::Convert(std::string_view name, T& value) {
    if (failed()) return;
    std::string path;
    const nlohmann::json* json = Take(name, path);
    if (json == nullptr) return;
    const std::string problem = ConvertField(*json, value);
    if (!problem.empty()) return Fail(path, problem);
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        CheckRule(path, static_cast<float>(value));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        for (const float part : {value.x, value.y}) CheckRule(path, part);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        for (const float part : {value.x, value.y, value.z}) CheckRule(path, part);
    }
}

void SceneFieldReader::CheckRule(std::string_view path, float value) {
    // Once one part of a vector breaks a rule, the remaining parts are skipped.
    if (failed()) return;
    if (const std::string broken = FieldRules::Check(type_, path, value); !broken.empty()) Fail(path, broken);
}

void SceneFieldReader::Visit(std::string_view name, bool& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, int& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, float& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, std::string& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, Vector2& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, Vector3& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, Quaternion& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, Color& value) {
    Convert(name, value);
}
void SceneFieldReader::Visit(std::string_view name, AnimationCurve& value) {
    Convert(name, value);
}

// With member names, a value may be a name or an index in range: of three members, 2 is accepted
// and 3 is refused. Without names only a number is allowed, and it has no range check.
void SceneFieldReader::VisitEnum(std::string_view name, int& value, const char* const* names, int count) {
    if (failed()) return;
    std::string path;
    const nlohmann::json* json = Take(name, path);
    if (json == nullptr) return;
    const bool named = names != nullptr && count > 0;
    if (json->is_string()) {
        const std::string& text = json->get_ref<const std::string&>();
        if (!named) return Fail(path, fmt::format("'{}': this enum is written as a number", text));
        std::string members;
        for (int i = 0; i < count; ++i) {
            if (text == names[i]) {
                value = i;
                return;
            }
            // Collected while searching, so the list is complete by the time the error needs it.
            members += (i ? ", " : "") + std::string(names[i]);
        }
        return Fail(path, fmt::format("'{}' is not a member (one of {})", text, members));
    }
    int number = 0;
    const std::string problem = ConvertJsonValue(*json, number);
    if (!problem.empty()) return Fail(path, named ? problem + " or a member name" : problem);
    if (named && (number < 0 || number >= count)) {
        return Fail(path, fmt::format("{} is not a member (0..{})", number, count - 1));
    }
    value = number;
}

// A JSON null clears the reference, while an absent key keeps it. The target has to exist and be
// of an accepted type before the handle is replaced.
void SceneFieldReader::VisitRef(std::string_view name, RefField& field) {
    if (failed()) return;
    std::string path;
    const nlohmann::json* json = Take(name, path);
    if (json == nullptr) return;
    if (json->is_null()) {
        field.handle = {};
        return;
    }
    static constexpr const char* kShape =
        "expected a reference {\"ref\": \"path\"} (with \"component\": \"Type\" for a component) or null";
    if (!json->is_object()) return Fail(path, fmt::format("{}, got {}", kShape, json->type_name()));
    for (const auto& [key, item] : json->items()) {
        if (key != "ref" && key != "component") return Fail(path, fmt::format("unknown key '{}' in a reference", key));
    }
    const auto ref = json->find("ref");
    if (ref == json->end() || !ref->is_string()) return Fail(path, kShape);
    const std::string& target = ref->get_ref<const std::string&>();
    std::string componentName;
    if (const auto component = json->find("component"); component != json->end()) {
        if (!component->is_string()) {
            return Fail(path, fmt::format("'component' must be a component type name, got {}", component->type_name()));
        }
        componentName = component->get<std::string>();
    }

    GameObject* object = lookup_ ? lookup_(target) : nullptr;
    if (object == nullptr) return Fail(path, fmt::format("dangling reference '{}': no object at that path", target));
    Object* candidate = object;
    std::string what = "GameObject";
    // An empty component name counts as none given, so the reference means the object.
    if (!componentName.empty()) {
        candidate = FindComponentByTypeName(*object, componentName);
        if (candidate == nullptr) {
            return Fail(
                path, fmt::format("dangling reference '{}': the object has no component '{}'", target, componentName));
        }
        // The object itself is tried first, so a field that accepts both an object and a Transform
        // gets the object.
        what = componentName;
    } else if (!field.accepts(object) && field.accepts(object->transform())) {
        // An object reference given to a Transform field means the object's transform.
        candidate = object->transform();
    }
    if (!field.accepts(candidate)) {
        return Fail(path, fmt::format("reference of the wrong type: '{}' is a {}, the field wants a {}", target, what,
                                      DescribeRefTarget(field)));
    }
    field.handle = candidate->handle();
}

// An absent key keeps the old list, and [] empties it.
void SceneFieldReader::VisitList(std::string_view name, ListField& list) {
    if (failed()) return;
    std::string path;
    const nlohmann::json* json = Take(name, path);
    if (json == nullptr) return;
    if (!json->is_array()) return Fail(path, fmt::format("expected a list, got {}", json->type_name()));
    // Going through zero drops the old elements, so the new list replaces them. Otherwise a record
    // that leaves out a key could keep what the old element at that index held.
    list.resize(0);
    list.resize(json->size());
    for (std::size_t i = 0; i < json->size() && !failed(); ++i) {
        element_ = &(*json)[i];
        // Built from the local path each time, because a list inside the element overwrites
        // elementPath_: the first item of the second row of "grid" is "grid[1][0]".
        elementPath_ = fmt::format("{}[{}]", path, i);
        list.visitElement(i, *this);
        // Cleared in case the element's visit did not take it, or the next named field would
        // receive it.
        element_ = nullptr;
    }
}

// Opens a frame only when it returns true. EndRecord belongs to that case alone, since after false
// it would close the enclosing record.
bool SceneFieldReader::BeginRecord(std::string_view name) {
    if (failed()) return false;
    std::string path;
    const nlohmann::json* json = Take(name, path);
    if (json == nullptr) return false;
    if (!json->is_object()) {
        Fail(path, fmt::format("expected an object, got {}", json->type_name()));
        return false;
    }
    // Fields inside now get this path as prefix: "x" in the third element of "points" becomes
    // "points[2].x".
    frames_.push_back(Frame{json, path, {}});
    return true;
}

void SceneFieldReader::EndRecord() {
    // The bottom frame belongs to Read, which still needs it for its own check of unknown keys.
    if (frames_.size() <= 1) return;
    if (!failed()) CheckUnknown(frames_.back());
    // Popped after a failure too, so that the frames stay matched with the records.
    frames_.pop_back();
}

}  // namespace engine
