/*
 * Turns the parsed JSON of a scene or prefab into a tree of game objects, and stops at the first
 * problem with an error that names its place. The tree is built depth first: a node is either a
 * plain object, filled with settings, components and children, or a prefab instance, copied from
 * the library and then changed by its overrides. Component fields are only queued on the way, as
 * jobs pointing at the component and into the JSON. Once the tree stands and its top-level objects
 * are recorded, the jobs run in queue order, and references are looked up by path from those
 * objects.
 */
#include "engine/resources/SceneDocument.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/PrefabLibrary.h"
#include "engine/resources/SceneFieldReader.h"
#include "engine/resources/SceneValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <span>

namespace engine {

namespace {

using nlohmann::json;

// These lists decide which keys are accepted and also fill the error texts. A key added here
// without code that reads it would be accepted and ignored. ApplySettings reads tag, layer, active
// and transform for objects, instances and overrides alike, so a new setting there belongs in all
// three lists.
constexpr std::string_view kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab", "name", "tag", "layer", "active", "transform", "overrides"};
// No name or children here: an override changes objects the prefab already has, and cannot rename
// them or add more.
constexpr std::string_view kOverrideKeys[] = {"tag", "layer", "active", "transform", "components"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
// The type is missing because it is the key that the override is stored under.
constexpr std::string_view kComponentOverrideKeys[] = {"enabled", "fields"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
// BuildScene and BuildPrefab spell these two lists out in their messages, so list and message have
// to change together.
constexpr std::string_view kSceneKeys[] = {"objects"};
constexpr std::string_view kPrefabKeys[] = {"root"};

std::string ListKeys(std::span<const std::string_view> keys) {
    std::string out;
    for (std::string_view key : keys) {
        if (!out.empty()) out += ", ";
        out += key;
    }
    return out;
}

// The first key of `object` that is not allowed, if any.
std::optional<std::string> UnknownKey(const json& object, std::span<const std::string_view> allowed) {
    // Callers check first that this is a JSON object. The library's default objects are sorted by
    // key, so the key reported is the first by name, not the first in the file: {"zeta": 1,
    // "beta": 2} reports beta when neither is allowed.
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) return item.key();
    }
    return std::nullopt;
}

// Builds the slash form that Lookup takes apart again: "Level" and "Door" give "Level/Door", while
// an empty parent gives plain "Door" without a leading slash.
std::string ChildPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : fmt::format("{}/{}", parent, name);
}

std::string Expected(std::string_view what, const json& value) {
    return fmt::format("expected {}, got {}", what, value.type_name());
}

// Gives the first match that is not being destroyed, so when an object has two components of one
// type, an override reaches only the first.
Component* FindComponentByTypeName(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
        if (!component->destroying() && component->GetTypeInfo().name == typeName) return component.get();
    }
    return nullptr;
}

}  // namespace

// The library is held by reference and has to outlive the builder. The source serves only as the
// prefix of error messages.
SceneDocumentBuilder::SceneDocumentBuilder(std::string source, PrefabLibrary& library)
    : source_(std::move(source)), library_(library) {}

// With a field the result reads like "a.json: object 'Level/Door': field 'layer': layer 40 is
// outside 0..31". An empty field drops that part, for problems that concern the object as a whole.
Error SceneDocumentBuilder::ObjectError(const std::string& path, std::string_view field,
                                        std::string_view problem) const {
    if (field.empty()) return Error{fmt::format("{}: object '{}': {}", source_, path, problem)};
    return Error{fmt::format("{}: object '{}': field '{}': {}", source_, path, field, problem)};
}

Error SceneDocumentBuilder::DocumentError(std::string_view field, std::string_view problem) const {
    if (field.empty()) return Error{fmt::format("{}: {}", source_, problem)};
    return Error{fmt::format("{}: field '{}': {}", source_, field, problem)};
}

// The "objects" key may be absent, so {} is a valid scene without objects. After an error the
// objects made so far are still under the holder.
Status SceneDocumentBuilder::BuildScene(const json& document, GameObject& holder) {
    if (!document.is_object()) return DocumentError("", Expected("a scene document {\"objects\": [...]}", document));
    if (const auto key = UnknownKey(document, kSceneKeys)) {
        return DocumentError(*key, "unknown field (a scene document has: objects)");
    }
    if (const auto objects = document.find("objects"); objects != document.end()) {
        if (!objects->is_array()) return DocumentError("objects", Expected("a list of objects", *objects));
        for (std::size_t i = 0; i < objects->size(); ++i) {
            if (Status built = BuildNode((*objects)[i], holder, {}, i, 1); !built) return built;
        }
    }
    // Reference paths start at these objects, so the list has to be filled before the field jobs
    // run. It is read back from the holder, and so includes children the holder had before this
    // call.
    const Transform& top = *holder.transform();
    tops_.clear();
    for (int i = 0; i < top.childCount(); ++i) tops_.push_back(top.GetChild(i)->gameObject());
    return RunFieldJobs();
}

// The root does not go through BuildNode, because the Prefab itself creates it from the name.
// FillObject then does the rest as for a plain object at depth 1.
Result<std::unique_ptr<Prefab>> SceneDocumentBuilder::BuildPrefab(const json& document) {
    if (!document.is_object()) return DocumentError("", Expected("a prefab document {\"root\": {...}}", document));
    if (const auto key = UnknownKey(document, kPrefabKeys)) {
        return DocumentError(*key, "unknown field (a prefab document has: root)");
    }
    const auto root = document.find("root");
    if (root == document.end()) return DocumentError("root", "required field is missing");
    if (!root->is_object()) return DocumentError("root", Expected("an object", *root));
    // FillObject would refuse this key too, but only as an unknown field, so the clearer message
    // has to come first.
    if (root->contains("prefab")) {
        return DocumentError("root",
                             "a prefab's root cannot be a prefab instance; put the instance under a plain root");
    }
    std::string name = "GameObject";
    if (const auto given = root->find("name"); given != root->end()) {
        if (!given->is_string()) return ObjectError("#root", "name", Expected("a string", *given));
        name = given->get<std::string>();
    }
    auto prefab = std::make_unique<Prefab>(name);
    // The root is the only starting point, so reference paths in a prefab begin with its name:
    // "Door/Handle" for a root called Door.
    tops_ = {prefab->root()};
    if (Status filled = FillObject(*root, *prefab->root(), name, 1); !filled) return filled.error();
    if (Status set = RunFieldJobs(); !set) return set.error();
    return prefab;
}

// Makes one object and, through FillObject, everything below it. Until a name is known, errors use
// the zero-based place in the list: the third child of Level is "Level/#2".
Status SceneDocumentBuilder::BuildNode(const json& node, GameObject& parent, const std::string& parentPath,
                                       std::size_t index, int depth) {
    const std::string unnamed = ChildPath(parentPath, fmt::format("#{}", index));
    // Checked before anything is made, which bounds the recursion through FillObject: an object at
    // depth 64 is built, one at depth 65 is refused.
    if (depth > kMaxDepth) return ObjectError(unnamed, "", fmt::format("objects nest more than {} deep", kMaxDepth));
    if (!node.is_object()) return ObjectError(unnamed, "", Expected("an object", node));
    // The key alone marks an instance; BuildInstance checks its value. This comes before the
    // default name, because an unnamed instance keeps the name of its copy and does not become
    // "GameObject".
    if (node.contains("prefab")) return BuildInstance(node, parent, parentPath, index);
    std::string name = "GameObject";
    if (const auto given = node.find("name"); given != node.end()) {
        if (!given->is_string()) return ObjectError(unnamed, "name", Expected("a string", *given));
        name = given->get<std::string>();
    }
    GameObject* object = GameObject::Create(name, parent.transform());
    return FillObject(node, *object, ChildPath(parentPath, name), depth);
}

// The caller has already created and named the object. Its settings and components come before its
// children, and an error anywhere below ends the whole walk.
Status SceneDocumentBuilder::FillObject(const json& node, GameObject& object, const std::string& path, int depth) {
    if (const auto key = UnknownKey(node, kObjectKeys)) {
        return ObjectError(path, *key, fmt::format("unknown field (an object has: {})", ListKeys(kObjectKeys)));
    }
    if (Status set = ApplySettings(node, object, path); !set) return set;
    if (const auto components = node.find("components"); components != node.end()) {
        if (Status added = AddComponents(*components, object, path); !added) return added;
    }
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) return ObjectError(path, "children", Expected("a list of objects", *children));
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (Status built = BuildNode((*children)[i], object, path, i, depth + 1); !built) return built;
        }
    }
    return {};
}

// The steps are copy, name, the node's own settings, then overrides. Overrides come last and
// therefore win: tag A on the node and tag B under the override "." leave the instance with tag B.
Status SceneDocumentBuilder::BuildInstance(const json& node, GameObject& parent, const std::string& parentPath,
                                           std::size_t index) {
    std::string path = ChildPath(parentPath, fmt::format("#{}", index));
    const auto given = node.find("name");
    if (given != node.end()) {
        if (!given->is_string()) return ObjectError(path, "name", Expected("a string", *given));
        path = ChildPath(parentPath, given->get_ref<const std::string&>());
    }
    // The path holds the given name by now, so this error can use it instead of the index.
    if (const auto key = UnknownKey(node, kInstanceKeys)) {
        return ObjectError(path, *key,
                           fmt::format("unknown field (a prefab instance has: {})", ListKeys(kInstanceKeys)));
    }
    // at() finds the key, since BuildNode comes here only for nodes that have it.
    const json& reference = node.at("prefab");
    if (!reference.is_string()) return ObjectError(path, "prefab", Expected("a prefab path", reference));
    const std::string& prefabPath = reference.get_ref<const std::string&>();
    auto prefab = library_.Get(prefabPath);
    if (!prefab) return ObjectError(path, "prefab", prefab.error().message);

    // The prefab's root is only the source of the copy. The name, settings and overrides below all
    // go to the copy.
    GameObject* instance = Instantiate(*(*prefab)->root(), parent.transform());
    if (instance == nullptr)
        return ObjectError(path, "prefab", fmt::format("prefab '{}' could not be copied", prefabPath));
    if (given == node.end()) {
        // Without a name of its own the node takes the copy's name, and later errors use that in
        // place of "#index".
        path = ChildPath(parentPath, instance->name());
    } else {
        instance->SetName(given->get_ref<const std::string&>());
    }
    if (Status set = ApplySettings(node, *instance, path); !set) return set;
    if (const auto overrides = node.find("overrides"); overrides != node.end()) {
        return ApplyOverrides(*overrides, *instance, path, prefabPath);
    }
    return {};
}

// An absent key leaves the value alone, which is how an instance keeps what its prefab set.
// Settings are applied one at a time, so those before a bad one have already taken effect.
Status SceneDocumentBuilder::ApplySettings(const json& node, GameObject& object, const std::string& path) {
    if (const auto tag = node.find("tag"); tag != node.end()) {
        if (!tag->is_string()) return ObjectError(path, "tag", Expected("a string", *tag));
        object.SetTag(tag->get_ref<const std::string&>());
    }
    if (const auto layer = node.find("layer"); layer != node.end()) {
        int value = 0;
        // Conversion comes first, so the range check below sees only a proper int. 0 and 31 pass,
        // -1 and 32 are refused.
        if (std::string problem = ConvertJsonValue(*layer, value); !problem.empty()) {
            return ObjectError(path, "layer", problem);
        }
        if (value < 0 || value > 31) return ObjectError(path, "layer", fmt::format("layer {} is outside 0..31", value));
        object.SetLayer(value);
    }
    if (const auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean()) return ObjectError(path, "active", Expected("true or false", *active));
        object.SetActive(active->get<bool>());
    }
    if (const auto transform = node.find("transform"); transform != node.end()) {
        return ApplyTransform(*transform, object, path, "transform");
    }
    return {};
}

Status SceneDocumentBuilder::ApplyTransform(const json& value, GameObject& object, const std::string& path,
                                            const std::string& field) {
    if (!value.is_object())
        return ObjectError(path, field, Expected("an object with position, rotation, scale", value));
    if (const auto key = UnknownKey(value, kTransformKeys)) {
        return ObjectError(path, field + "." + *key,
                           fmt::format("unknown field (a transform has: {})", ListKeys(kTransformKeys)));
    }
    // Only the parts given change: an instance's transform keeps the prefab's other parts.
    Transform& transform = *object.transform();
    // The converters write into these copies, so a value that fails to convert does not reach the
    // transform.
    Vector3 position = transform.localPosition();
    Quaternion rotation = transform.localRotation();
    Vector3 scale = transform.localScale();
    if (const auto found = value.find("position"); found != value.end()) {
        if (std::string problem = ConvertSceneValue(*found, position); !problem.empty()) {
            return ObjectError(path, field + ".position", problem);
        }
        transform.SetLocalPosition(position);
    }
    if (const auto found = value.find("rotation"); found != value.end()) {
        if (std::string problem = ConvertSceneValue(*found, rotation); !problem.empty()) {
            return ObjectError(path, field + ".rotation", problem);
        }
        transform.SetLocalRotation(rotation);
    }
    if (const auto found = value.find("scale"); found != value.end()) {
        if (std::string problem = ConvertSceneValue(*found, scale); !problem.empty()) {
            return ObjectError(path, field + ".scale", problem);
        }
        transform.SetLocalScale(scale);
    }
    return {};
}

// Attaches components in list order. Errors give the zero-based index, so a second entry without a
// type is reported as "components[1].type".
Status SceneDocumentBuilder::AddComponents(const json& list, GameObject& object, const std::string& path) {
    if (!list.is_array()) return ObjectError(path, "components", Expected("a list of components", list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string field = fmt::format("components[{}]", i);
        if (!entry.is_object()) return ObjectError(path, field, Expected("a component {\"type\": ...}", entry));
        if (const auto key = UnknownKey(entry, kComponentKeys)) {
            return ObjectError(path, field + "." + *key,
                               fmt::format("unknown field (a component has: {})", ListKeys(kComponentKeys)));
        }
        const auto type = entry.find("type");
        if (type == entry.end()) return ObjectError(path, field + ".type", "required field is missing");
        if (!type->is_string()) return ObjectError(path, field + ".type", Expected("a component type name", *type));
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (info == nullptr)
            return ObjectError(path, field + ".type", fmt::format("unknown component type '{}'", typeName));
        // Compares the type and not the name, so the check holds whatever name the type is
        // registered under.
        if (info->type == std::type_index(typeid(Transform))) {
            return ObjectError(path, field + ".type", "every object has its Transform; set it with \"transform\"");
        }
        // A type can be registered without a way to create it, and the null pointer must not be
        // called below.
        if (info->create == nullptr) {
            return ObjectError(path, field + ".type",
                               fmt::format("component type '{}' cannot be made from data", typeName));
        }
        Component* component = object.Attach(info->create());
        if (component == nullptr) {
            return ObjectError(path, field + ".type", fmt::format("component '{}' could not be added", typeName));
        }
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (Status set = SetEnabled(*enabled, *component, path, field + ".enabled"); !set) return set;
        }
        if (const auto fields = entry.find("fields"); fields != entry.end()) {
            if (!fields->is_object())
                return ObjectError(path, field + ".fields", Expected("an object of fields", *fields));
            // Setting the fields has to wait, because a reference may name an object further down
            // the document. The job keeps raw pointers, so the JSON must stay alive and unchanged,
            // and the component must stay on its object, until RunFieldJobs has run.
            jobs_.push_back(FieldJob{component, &*fields, path, typeName});
        }
    }
    return {};
}

// Only a Behaviour has this switch. For other components true is accepted, since it asks for no
// change, while false is refused and not silently dropped.
Status SceneDocumentBuilder::SetEnabled(const json& value, Component& component, const std::string& path,
                                        const std::string& field) {
    if (!value.is_boolean()) return ObjectError(path, field, Expected("true or false", value));
    const bool enabled = value.get<bool>();
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) {
        if (enabled) return {};
        return ObjectError(path, field, fmt::format("'{}' cannot be switched off", component.GetTypeInfo().name));
    }
    behaviour->SetEnabled(enabled);
    return {};
}

// Each key is a path below the instance, or "." for the instance itself. Settings take effect at
// once, while component fields join the same job queue as those of plain objects.
Status SceneDocumentBuilder::ApplyOverrides(const json& overrides, GameObject& instance, const std::string& path,
                                            const std::string& prefabName) {
    if (!overrides.is_object()) {
        return ObjectError(path, "overrides",
                           Expected("an object keyed by object path ('.' for the instance)", overrides));
    }
    for (const auto& [key, entry] : overrides.items()) {
        const std::string field = fmt::format("overrides.{}", key);
        GameObject* target = nullptr;
        if (key == ".") {
            // An empty key never reaches Find; it ends in the same error as a path that leads
            // nowhere.
            target = &instance;
        } else if (!key.empty()) {
            if (Transform* found = instance.transform()->Find(key)) target = found->gameObject();
        }
        if (target == nullptr) {
            return ObjectError(
                path, field,
                fmt::format("prefab '{}' has no object '{}' ('.' is the instance itself)", prefabName, key));
        }
        // For the instance "Level/Robot" and the key "Arm/Hand", errors name
        // "Level/Robot/Arm/Hand".
        const std::string targetPath = key == "." ? path : ChildPath(path, key);
        if (!entry.is_object()) return ObjectError(targetPath, field, Expected("an object", entry));
        if (const auto unknown = UnknownKey(entry, kOverrideKeys)) {
            return ObjectError(targetPath, field + "." + *unknown,
                               fmt::format("unknown field (an override has: {})", ListKeys(kOverrideKeys)));
        }
        if (Status set = ApplySettings(entry, *target, targetPath); !set) return set;
        const auto components = entry.find("components");
        if (components == entry.end()) continue;
        if (!components->is_object()) {
            return ObjectError(targetPath, "components", Expected("an object keyed by component type", *components));
        }
        for (const auto& [typeName, spec] : components->items()) {
            const std::string specField = fmt::format("components.{}", typeName);
            // Overrides change components that are already there; a type the object lacks is an
            // error and is not added.
            Component* component = FindComponentByTypeName(*target, typeName);
            if (component == nullptr) {
                return ObjectError(targetPath, specField,
                                   fmt::format("the object has no component '{}' to override", typeName));
            }
            if (!spec.is_object()) return ObjectError(targetPath, specField, Expected("an object", spec));
            if (const auto unknown = UnknownKey(spec, kComponentOverrideKeys)) {
                return ObjectError(
                    targetPath, specField + "." + *unknown,
                    fmt::format("unknown field (a component override has: {})", ListKeys(kComponentOverrideKeys)));
            }
            if (const auto enabled = spec.find("enabled"); enabled != spec.end()) {
                if (Status set = SetEnabled(*enabled, *component, targetPath, specField + ".enabled"); !set) return set;
            }
            if (const auto fields = spec.find("fields"); fields != spec.end()) {
                if (!fields->is_object()) {
                    return ObjectError(targetPath, specField + ".fields", Expected("an object of fields", *fields));
                }
                // The reader touches only the keys present, so fields left out here keep the
                // values that came with the copy.
                jobs_.push_back(FieldJob{component, &*fields, targetPath, typeName});
            }
        }
    }
    return {};
}

// Paths start from the top-level objects, not from the object that holds the reference. The first
// top-level object with the right name decides: if the rest of the path is not found under it, the
// result is null even when a later one shares the name.
GameObject* SceneDocumentBuilder::Lookup(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    // Without a slash this is the whole path. "Level/Door/Handle" gives "Level" here and leaves
    // "Door/Handle" for Find.
    const std::string_view first = path.substr(0, slash);
    for (GameObject* top : tops_) {
        if (top->name() != first) continue;
        if (slash == std::string_view::npos) return top;
        Transform* found = top->transform()->Find(path.substr(slash + 1));
        return found ? found->gameObject() : nullptr;
    }
    return nullptr;
}

// Needs tops_ to be filled, or every reference to an object would count as dangling. Jobs run in
// the order they were queued, and the first problem ends the run.
Status SceneDocumentBuilder::RunFieldJobs() {
    SceneFieldReader::PathLookup lookup = [this](std::string_view path) { return Lookup(path); };
    for (const FieldJob& job : jobs_) {
        SceneFieldReader reader(*job.fields, lookup);
        const std::string problem = reader.Read(*job.component);
        if (!problem.empty()) {
            // The reader's text already begins with "field '...'", so only file, object and
            // component are put in front.
            return Error{
                fmt::format("{}: object '{}': component '{}': {}", source_, job.objectPath, job.typeName, problem)};
        }
    }
    // The finished jobs point into this document, so they must not be left for a later build to
    // run again.
    jobs_.clear();
    return {};
}

}  // namespace engine
