#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FieldVisitor;

// The named layers and the pairs of layers that never collide, as data/config/layers.json gives them.
struct LayerConfig {
    static constexpr int kLayerCount = 32;

    std::array<std::string, kLayerCount> names;  // "" for an unnamed layer
    std::vector<std::pair<int, int>> ignoredPairs;

    // The engine's own names (0 Default, 1 TransparentFX, 2 Ignore Raycast, 4 Water, 5 UI), no pairs.
    static LayerConfig BuiltIn();

    // Reads a layers document. Errors name the source, the entry and the field.
    //   {"layers": [{"index": 8, "name": "Ground"}, ...],
    //    "ignoredCollisions": [{"a": "Player", "b": "Player"}, ...]}
    // Entries for the built-in layers may repeat their names; an index may not be named twice, and
    // a name may not be used by two layers.
    static Result<LayerConfig> Parse(const nlohmann::json& document, std::string_view source);
    // config/layers.json under the data root; an absent file gives the built-in layers (one log line).
    static Result<LayerConfig> LoadFile();

    // The configuration in use: the file, read on first use (a bad file is logged and the built-in
    // layers are used), or what Set installed.
    static const LayerConfig& Current();
    static void Set(LayerConfig config);
    // Forgets the configuration in use, so the next Current() reads the file again.
    static void Reset();
};

// A set of layers as a bit mask, and the lookups between layer names and numbers.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

    // The layer number of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    void Describe(FieldVisitor& visitor);
};

}  // namespace engine
