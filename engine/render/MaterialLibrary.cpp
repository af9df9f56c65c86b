/*
 * Turns JSON into named materials and keeps them in one list that renderers search by name.
 * Loading runs from LoadFile through LoadJson to ReadMaterial, which uses the small converters to
 * read colours, vectors and maps of named values. A converter reports a problem as text, with
 * empty text for success, and its caller adds where in the document it happened. LoadJson reads
 * the whole document before it touches the list, so a refused document leaves the list as it was.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/core/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <set>

namespace engine {

namespace {

// Writes `out` only on success, so a failed conversion leaves the caller's colour alone.
std::string ConvertColor(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const auto parsed = Color::ParseHex(value.get<std::string>());
        if (!parsed) return "expected a colour as RRGGBB or RRGGBBAA";
        out = *parsed;
        return {};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5,
        // 0, 1).
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string problem = ConvertJsonValue(value[i], channels[i]);
            if (!problem.empty()) return "channel " + std::to_string(i) + ": " + problem;
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return {};
    }
    return std::string("expected a colour (text or 3 or 4 numbers), got ") + value.type_name();
}

std::string ConvertVector2(const nlohmann::json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2) return "expected an array of 2 numbers";
    Vector2 v;
    for (std::size_t i = 0; i < 2; ++i) {
        // Fills a local vector first, so a bad second element does not leave `out` half written.
        std::string problem = ConvertJsonValue(value[i], v[static_cast<int>(i)]);
        if (!problem.empty()) return "element " + std::to_string(i) + ": " + problem;
    }
    out = v;
    return {};
}

// Reads a map of named values ({"_Name": value}) with `convert`, calling `store` for each.
template <class T, class Convert, class Store>
Status ReadNamedValues(const nlohmann::json& entry, std::string_view field, const JsonContext& context, Convert convert,
                       Store store) {
    // An absent map counts as success and stores nothing.
    const auto found = entry.find(field);
    if (found == entry.end()) return {};
    if (!found->is_object())
        return context.FieldError(field, std::string("expected an object, got ") + found->type_name());
    const JsonContext inner = context.Child(field);
    for (const auto& [name, value] : found->items()) {
        T converted{};
        std::string problem = convert(value, converted);
        if (!problem.empty()) return inner.FieldError(name, problem);
        // Values are stored as they are read, so those before a bad one have already reached
        // `store` when the error returns. ReadMaterial can accept that because it drops the whole
        // material on an error.
        store(name, converted);
    }
    return {};
}

// Builds one material from its JSON object. The shorthand fields are applied first and the named
// maps after them, so a map entry for the same property wins: "color": "FF0000" with "colors":
// {"_Color": [0, 1, 0]} ends up green.
Result<Material> ReadMaterial(const nlohmann::json& entry, const JsonContext& context) {
    static const std::set<std::string, std::less<>> known{
        "name",   "shader", "color",   "mainTexture", "mainTextureOffset", "mainTextureScale",
        "colors", "floats", "textures"};
    if (!entry.is_object()) return context.MakeError(std::string("expected an object, got ") + entry.type_name());
    // Checks the keys before reading any value, so a misspelt optional field is an error and does
    // not silently fall back to its default. A new field must also be added to `known`.
    for (const auto& [key, value] : entry.items()) {
        if (!known.contains(key)) return context.FieldError(key, "unknown field");
    }
    JsonFields fields(entry, context);
    std::string name;
    std::string shader;
    std::string mainTexture;
    fields.Required("name", name).Optional("shader", shader).Optional("mainTexture", mainTexture);
    if (!fields.ok()) return fields.error();
    // The name is the key for Find and Add, so an empty one is refused even though the field is
    // present.
    if (name.empty()) return context.FieldError("name", "a material needs a name");

    Material material(name);
    material.shader = shader;
    material.SetMainTexture(mainTexture);

    if (const auto found = entry.find("color"); found != entry.end()) {
        Color color;
        std::string problem = ConvertColor(*found, color);
        if (!problem.empty()) return context.FieldError("color", problem);
        material.SetColor(color);
    }
    for (const char* field : {"mainTextureOffset", "mainTextureScale"}) {
        const auto found = entry.find(field);
        if (found == entry.end()) continue;
        Vector2 v;
        std::string problem = ConvertVector2(*found, v);
        if (!problem.empty()) return context.FieldError(field, problem);
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        if (std::string_view(field) == "mainTextureOffset") {
            material.SetMainTextureOffset(v);
        } else {
            material.SetMainTextureScale(v);
        }
    }
    Status status = ReadNamedValues<Color>(entry, "colors", context, ConvertColor,
                                           [&](const std::string& n, const Color& c) { material.SetColor(n, c); });
    if (!status.ok()) return status.error();
    // The lambda selects the float conversion, since ConvertJsonValue is used with more than one
    // target type and cannot be passed by its bare name.
    status = ReadNamedValues<float>(
        entry, "floats", context, [](const nlohmann::json& v, float& out) { return ConvertJsonValue(v, out); },
        [&](const std::string& n, float f) { material.SetFloat(n, f); });
    if (!status.ok()) return status.error();
    status = ReadNamedValues<std::string>(
        entry, "textures", context, [](const nlohmann::json& v, std::string& out) { return ConvertJsonValue(v, out); },
        [&](const std::string& n, const std::string& t) { material.SetTexture(n, t); });
    if (!status.ok()) return status.error();
    return material;
}

}  // namespace

// Without the default file the library starts empty and logs nothing. A constructor has no Status
// to return, so a load error goes to the log and the library is still usable.
MaterialLibrary::MaterialLibrary() {
    if (!Resources::Exists(std::string(kDefaultFile))) return;
    Status loaded = LoadFile(std::string(kDefaultFile));
    if (!loaded.ok()) Debug::LogError(loaded.error().message);
}

MaterialLibrary& MaterialLibrary::Current() {
    return Runtime::Current().Module<MaterialLibrary>();
}

// Compares the name each material has now, so one renamed through SetName is found under its new
// name. The search is linear and the first match wins.
std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    for (const auto& material : materials_) {
        if (material->name() == name) return material;
    }
    return nullptr;
}

// The made material is added to the list, so the next Get with that name finds it and does not log
// again.
std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    if (auto found = Find(name)) return found;
    Debug::Logf("material '{}' is not defined; using a plain white one", name);
    return Add(Material(name));
}

// Stores a copy, so later changes to the argument do not reach the library.
std::shared_ptr<Material> MaterialLibrary::Add(const Material& material) {
    auto shared = std::make_shared<Material>(material);
    for (auto& existing : materials_) {
        if (existing->name() == material.name()) {
            // Replaces the pointer, not the material's contents: a renderer that already holds the
            // old material keeps it, and only later lookups get the new one. The entry keeps its
            // place in the order.
            existing = shared;
            return shared;
        }
    }
    materials_.push_back(shared);
    return shared;
}

std::vector<std::string> MaterialLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& material : materials_) names.push_back(material->name());
    return names;
}

Status MaterialLibrary::LoadJson(const nlohmann::json& document, const JsonContext& context) {
    if (!document.is_object()) return context.MakeError(std::string("expected an object, got ") + document.type_name());
    for (const auto& [key, value] : document.items()) {
        if (key != "materials") return context.FieldError(key, "unknown field");
    }
    const auto list = document.find("materials");
    if (list == document.end()) return context.FieldError("materials", "required field is missing");
    if (!list->is_array())
        return context.FieldError("materials", std::string("expected an array, got ") + list->type_name());
    const JsonContext listContext = context.Child("materials");
    std::vector<Material> read;
    // Names seen in this document only. A repeat within the document is an error, while a name
    // already in the library is replaced by Add.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const JsonContext entryContext = listContext.Child(i);
        auto material = ReadMaterial((*list)[i], entryContext);
        if (!material) return material.error();
        if (!names.insert(material->name()).second) {
            return entryContext.FieldError("name", "material '" + material->name() + "' is defined twice");
        }
        read.push_back(std::move(*material));
    }
    // Reached only when every entry was read without error, which makes the load all or nothing.
    for (const Material& material : read) Add(material);
    return {};
}

Status MaterialLibrary::LoadFile(const std::filesystem::path& path) {
    // The qualifier is needed because the member LoadJson hides the namespace function of the same
    // name.
    auto document = engine::LoadJson(path);
    if (!document) return document.error();
    return LoadJson(*document, JsonContext(path.string()));
}

}  // namespace engine
