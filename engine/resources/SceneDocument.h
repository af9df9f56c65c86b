#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefabLibrary;

// Builds the objects of one scene or prefab document as templates, outside every scene: a
// document that is refused leaves nothing behind, since the caller owns the templates and copies
// them into a scene only once the whole document has been checked.
//
// It runs in two passes. The first makes the objects, their components, and the copies of nested
// prefab instances; the second sets component fields, when every object a reference may name
// exists. Errors read "<file>: object '<path>': [component '<Type>': ]field '<field>': <problem>".
class SceneDocumentBuilder {
public:
    // Objects nest at most this deep in one document.
    static constexpr int kMaxDepth = 64;

    SceneDocumentBuilder(std::string source, PrefabLibrary& library);

    // A scene document {"objects": [...]}: its top-level objects become children of `holder`.
    Status BuildScene(const nlohmann::json& document, GameObject& holder);
    // A prefab document {"root": {...}}.
    Result<std::unique_ptr<Prefab>> BuildPrefab(const nlohmann::json& document);

private:
    struct FieldJob {
        Component* component;
        const nlohmann::json* fields;
        std::string objectPath;
        std::string typeName;
    };

    Status BuildNode(const nlohmann::json& node, GameObject& parent, const std::string& parentPath, std::size_t index,
                     int depth);
    Status BuildInstance(const nlohmann::json& node, GameObject& parent, const std::string& parentPath,
                         std::size_t index);
    // Everything of a plain object but its name: settings, components, children.
    Status FillObject(const nlohmann::json& node, GameObject& object, const std::string& path, int depth);
    // tag, layer, active and transform, where present.
    Status ApplySettings(const nlohmann::json& node, GameObject& object, const std::string& path);
    Status ApplyTransform(const nlohmann::json& value, GameObject& object, const std::string& path,
                          const std::string& field);
    Status AddComponents(const nlohmann::json& list, GameObject& object, const std::string& path);
    Status ApplyOverrides(const nlohmann::json& overrides, GameObject& instance, const std::string& path,
                          const std::string& prefabName);
    Status SetEnabled(const nlohmann::json& value, Component& component, const std::string& path,
                      const std::string& field);
    Status RunFieldJobs();

    GameObject* Lookup(std::string_view path) const;

    Error ObjectError(const std::string& path, std::string_view field, std::string_view problem) const;
    Error DocumentError(std::string_view field, std::string_view problem) const;

    std::string source_;
    PrefabLibrary& library_;
    std::vector<GameObject*> tops_;  // the objects paths start from
    std::vector<FieldJob> jobs_;
};

}  // namespace engine
