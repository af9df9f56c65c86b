// Feeds bytes to the layer configuration reader. A configuration that loads is installed; the
// lookups between names and numbers must agree both ways, and a physics world made under it must
// ignore exactly the pairs it lists.
#include "fuzz/FuzzSupport.h"

#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Json.h"

#include <set>
#include <utility>

namespace {

using namespace engine;

void CheckInstalled(const LayerConfig& config) {
    for (int layer = 0; layer < LayerConfig::kLayerCount; ++layer) {
        const std::string name = LayerMask::LayerToName(layer);
        fuzz::Check(name == config.names[static_cast<std::size_t>(layer)], "a layer's name is the one configured");
        if (name.empty()) continue;
        fuzz::Check(LayerMask::NameToLayer(name) == layer, "a name finds its layer");
        fuzz::Check(LayerMask::GetMask(name) == static_cast<int>(1u << layer), "a name's mask is its layer's bit");
    }
    std::set<std::pair<int, int>> ignored;
    for (auto [a, b] : config.ignoredPairs) {
        ignored.insert({a, b});
        ignored.insert({b, a});
    }
    Runtime runtime;
    for (int a = 0; a < LayerConfig::kLayerCount; ++a) {
        for (int b = 0; b < LayerConfig::kLayerCount; ++b) {
            fuzz::Check(Physics::GetIgnoreLayerCollision(a, b) == ignored.contains({a, b}),
                        "the world ignores exactly the configured pairs");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto json = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "config/layers.json");
    if (!json) return 0;
    auto config = LayerConfig::Parse(*json, "config/layers.json");
    fuzz::Report("layers", config);
    if (!config) return 0;
    LayerConfig::Set(*config);
    CheckInstalled(*config);
    LayerConfig::Reset();
    return 0;
}
