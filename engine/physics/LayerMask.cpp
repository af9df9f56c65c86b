/*
 * Turns a JSON document of named layers and non-colliding pairs into a checked configuration,
 * keeps one in use, and answers lookups between names, numbers and bit masks from it. Parsing
 * starts from the built-in names, lays the document's layers over them, then resolves the pairs by
 * name; the first error ends it. The lookups go through Current(), which loads on first use, so a
 * plain name lookup may read a file and write to the log.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <memory>

namespace engine {

namespace {

constexpr const char* kLayersFile = "config/layers.json";

// The one slot that Current, Set and Reset share; an empty pointer means nothing is loaded yet. As
// a function's static it is built on first use, so it does not depend on the order in which
// globals are initialised.
std::unique_ptr<LayerConfig>& CurrentSlot() {
    static std::unique_ptr<LayerConfig> current;
    return current;
}

// Makes a misspelt key an error rather than a setting that is silently skipped. The object check
// comes first, so callers can look up fields once this has passed.
Status CheckKnownFields(const nlohmann::json& object, const JsonContext& context,
                        std::initializer_list<std::string_view> known) {
    if (!object.is_object()) return context.MakeError(std::string("expected an object, got ") + object.type_name());
    for (const auto& item : object.items()) {
        bool found = false;
        for (const std::string_view name : known) found = found || name == item.key();
        if (!found) return context.FieldError(item.key(), "unknown field");
    }
    return {};
}

int FindName(const LayerConfig& config, std::string_view name) {
    for (int i = 0; i < LayerConfig::kLayerCount; ++i) {
        // Unnamed layers hold "", so without the empty check an empty name would match the first
        // of them, which is layer 3 among the built-in ones.
        if (!name.empty() && config.names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

Status ReadLayers(const nlohmann::json& list, const JsonContext& context, LayerConfig& config) {
    if (!list.is_array()) return context.MakeError(std::string("expected an array, got ") + list.type_name());
    // Kept apart from config.names because a built-in layer already has a name there, yet the
    // document may still list it once.
    std::array<bool, LayerConfig::kLayerCount> named{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonContext entry = context.Child(i);
        if (Status known = CheckKnownFields(list[i], entry, {"index", "name", "comment"}); !known) return known;
        JsonFields fields(list[i], entry);
        int index = -1;
        std::string name;
        fields.Required("index", index).Required("name", name);
        if (!fields.ok()) return fields.status();
        if (index < 0 || index >= LayerConfig::kLayerCount) {
            return entry.FieldError("index", fmt::format("{} is outside 0..31", index));
        }
        if (name.empty()) return entry.FieldError("name", "must not be empty");
        // The range check above must come first: a negative index would turn into a huge array
        // position here.
        const auto slot = static_cast<std::size_t>(index);
        if (named[slot]) return entry.FieldError("index", fmt::format("layer {} is named twice", index));
        const std::string& builtIn = config.names[slot];
        if (!builtIn.empty() && builtIn != name) {
            return entry.FieldError("name",
                                    fmt::format("layer {} is the engine's '{}', not '{}'", index, builtIn, name));
        }
        // Searches built-in names and earlier entries alike. "Water" at index 8 finds layer 4 and
        // is refused; at index 4 it finds itself and passes.
        const int other = FindName(config, name);
        if (other >= 0 && other != index) {
            return entry.FieldError("name", fmt::format("'{}' already names layer {}", name, other));
        }
        named[slot] = true;
        config.names[slot] = name;
    }
    return {};
}

Status ReadIgnoredPairs(const nlohmann::json& list, const JsonContext& context, LayerConfig& config) {
    if (!list.is_array()) return context.MakeError(std::string("expected an array, got ") + list.type_name());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonContext entry = context.Child(i);
        if (Status known = CheckKnownFields(list[i], entry, {"a", "b", "comment"}); !known) return known;
        JsonFields fields(list[i], entry);
        std::string a;
        std::string b;
        fields.Required("a", a).Required("b", b);
        if (!fields.ok()) return fields.status();
        const int layerA = FindName(config, a);
        const int layerB = FindName(config, b);
        if (layerA < 0) return entry.FieldError("a", fmt::format("no layer is named '{}'", a));
        if (layerB < 0) return entry.FieldError("b", fmt::format("no layer is named '{}'", b));
        // Stored as layer numbers in the order written. Both names may be the same layer, and a
        // repeated pair is kept twice.
        config.ignoredPairs.emplace_back(layerA, layerB);
    }
    return {};
}

}  // namespace

LayerConfig LayerConfig::BuiltIn() {
    LayerConfig config;
    config.names[0] = "Default";
    config.names[1] = "TransparentFX";
    config.names[2] = "Ignore Raycast";
    config.names[4] = "Water";
    config.names[5] = "UI";
    return config;
}

Result<LayerConfig> LayerConfig::Parse(const nlohmann::json& document, std::string_view source) {
    const JsonContext root{std::string(source)};
    if (Status known = CheckKnownFields(document, root, {"layers", "ignoredCollisions", "comment"}); !known) {
        return known.error();
    }
    LayerConfig config = BuiltIn();
    if (const auto layers = document.find("layers"); layers != document.end()) {
        if (Status read = ReadLayers(*layers, root.Child("layers"), config); !read) return read.error();
    }
    // Read after the layers because pairs are resolved against config.names; a pair that uses a
    // name the document itself adds would fail if this ran first.
    if (const auto pairs = document.find("ignoredCollisions"); pairs != document.end()) {
        if (Status read = ReadIgnoredPairs(*pairs, root.Child("ignoredCollisions"), config); !read) return read.error();
    }
    return config;
}

Result<LayerConfig> LayerConfig::LoadFile() {
    if (!Resources::Exists(kLayersFile)) {
        Debug::Logf("Physics: no {} under {}; using the built-in layers", kLayersFile, Resources::DataRoot().string());
        return BuiltIn();
    }
    auto document = LoadJson(kLayersFile);
    if (!document) return document.error();
    return Parse(*document, kLayersFile);
}

// The reference points into the shared slot, so it holds until the next Set or Reset, which
// destroys the object behind it.
const LayerConfig& LayerConfig::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        auto loaded = LoadFile();
        if (loaded) {
            slot = std::make_unique<LayerConfig>(std::move(loaded).value());
        } else {
            // A failed load fills the slot too, so the error is logged once and the file is not
            // tried again until Reset.
            Debug::LogErrorf("{}; using the built-in layers", loaded.error().message);
            slot = std::make_unique<LayerConfig>(BuiltIn());
        }
    }
    return *slot;
}

// Installs the configuration as given, without the checks Parse makes. Called before the first
// Current(), it keeps the file from being read.
void LayerConfig::Set(LayerConfig config) {
    CurrentSlot() = std::make_unique<LayerConfig>(std::move(config));
}

void LayerConfig::Reset() {
    CurrentSlot().reset();
}

int LayerMask::NameToLayer(std::string_view name) {
    return FindName(LayerConfig::Current(), name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerConfig::kLayerCount) return {};
    return LayerConfig::Current().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Built as unsigned so that layer 31 can be shifted into the top bit; the result is then a
    // negative int. With the built-in names, "Water" and "UI" give 16 | 32 = 48.
    unsigned mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
    }
    return static_cast<int>(mask);
}

void LayerMask::Describe(FieldVisitor& visitor) {
    visitor.Field("value", value);
}

}  // namespace engine
