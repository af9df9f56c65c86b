/*
 * Turns a compact JSON description of a UI into a prefab document, loads that text through the
 * scene loader and instantiates its root under the given parent. The conversion walks the tree
 * recursively and carries the root's name along, because a string is recognised as an object
 * reference by starting with that name. The fixture's constructor registers the UI component
 * types, which the loader needs to resolve the names in the document.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Objects.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace engine::test {

namespace {

using Json = nlohmann::ordered_json;

bool IsObjectKey(const std::string& key) {
    return key == "name" || key == "active" || key == "children";
}

// Field values that name an object ("Canvas/Panel/Label"), at any depth, become references of the
// document format; a reference to a component is written out in full ({"ref": ..., "component": ...}).
Json ConvertValue(const Json& value, const std::string& rootName) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // With the root "Canvas", the strings "Canvas" and "Canvas/Panel" become references while
        // "CanvasGroup" stays text, since the slash is part of the prefix. A plain text equal to
        // the root's name counts as a reference too.
        const bool isPath = text == rootName || text.rfind(rootName + "/", 0) == 0;
        return isPath ? Json{{"ref", value}} : value;
    }
    // An object that already holds "ref" passes through whole; converting its path again would
    // nest one reference in another.
    if (value.is_object() && !value.contains("ref")) {
        Json out = Json::object();
        for (const auto& [name, inner] : value.items()) out[name] = ConvertValue(inner, rootName);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& inner : value) out.push_back(ConvertValue(inner, rootName));
        return out;
    }
    return value;
}

// One object of the compact description as an object of a prefab document.
Json ConvertObject(const Json& node, const std::string& rootName) {
    Json object{{"name", node.value("name", std::string("GameObject"))}, {"active", node.value("active", true)}};
    Json components = Json::array();
    bool hasRect = false;
    for (const auto& [key, fields] : node.items()) {
        if (IsObjectKey(key)) continue;
        hasRect = hasRect || key == "RectTransform";
        components.push_back(Json{{"type", key}, {"fields", ConvertValue(fields, rootName)}});
    }
    // An unlisted RectTransform goes in front of the other components; a listed one keeps its
    // written place, which ordered_json preserves.
    if (!hasRect) components.insert(components.begin(), Json{{"type", "RectTransform"}});
    object["components"] = components;
    if (const auto it = node.find("children"); it != node.end()) {
        Json children = Json::array();
        for (const Json& child : *it) children.push_back(ConvertObject(child, rootName));
        object["children"] = children;
    }
    return object;
}

}  // namespace

GameObject* BuildUi(std::string_view json, Transform* parent) {
    const Json description = Json::parse(json);
    const std::string rootName = description.value("name", std::string("GameObject"));
    const std::string document = Json{{"root", ConvertObject(description, rootName)}}.dump();
    auto prefab = LoadPrefabFromText(document, "ui fixture");
    if (!prefab.ok()) throw std::runtime_error(prefab.error().message);
    return Instantiate(*(*prefab)->root(), parent);
}

UiTest::UiTest() {
    // Reset here and in the destructor, so screen state changed by one test does not reach the
    // next.
    Screen::Reset();
    UiSystem::RegisterTypes();
}

UiTest::~UiTest() {
    Screen::Reset();
}

}  // namespace engine::test
