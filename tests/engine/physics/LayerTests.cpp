/*
 * Checks the layer configuration along two routes: the file that LoadFile reads, and JSON text
 * written into the tests. Good input is compared with the name and number lookups of LayerMask and
 * with the collision matrix that Physics answers from, while bad input has to produce an exact
 * error message. The installed configuration is static state, so the test that replaces it holds a
 * guard that resets it on the way out.
 */
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Json.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Syntax errors from ParseJson and content errors from Parse leave through the same Result. The
// name passed to both is the prefix that the expected messages start with.
Result<LayerConfig> ParseText(std::string_view text) {
    auto json = ParseJson(text, "layers.json");
    if (!json) return json.error();
    return LayerConfig::Parse(*json, "layers.json");
}

// Restores the configuration from the file when a test installed its own.
struct ConfigGuard {
    // A destructor also runs when a failed ASSERT returns early from the test body.
    ~ConfigGuard() { LayerConfig::Reset(); }
};

}  // namespace

TEST(Layers, TheShippedFileNamesTheGameLayers) {
    auto config = LayerConfig::LoadFile();
    ASSERT_TRUE(config.ok()) << config.error().message;
    const struct {
        const char* name;
        int layer;
    } expected[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},     {"UI", 5},
                    {"Ground", 8},  {"Player", 9},        {"Obstacle", 10},      {"AITrigger", 11}};
    for (const auto& e : expected) {
        EXPECT_EQ(config->names[static_cast<std::size_t>(e.layer)], e.name);
        EXPECT_EQ(LayerMask::NameToLayer(e.name), e.layer);
        EXPECT_EQ(LayerMask::LayerToName(e.layer), e.name);
    }
    EXPECT_EQ(config->ignoredPairs, (std::vector<std::pair<int, int>>{{9, 9}}));
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Layer 3 has no name and 40 is out of range; both give an empty string.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit, so the result is 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask("Ground", "Player", "Nope"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask(), 0);
}

TEST(Layers, BadDocumentsNameTheEntryAndField) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"layers": [{"index": 32, "name": "Far"}]})", "layers.json: /layers/0: field 'index': 32 is outside 0..31"},
        {R"({"layers": [{"index": 8}]})", "layers.json: /layers/0: field 'name': required field is missing"},
        {R"({"layers": [{"index": 8, "name": ""}]})", "layers.json: /layers/0: field 'name': must not be empty"},
        {R"({"layers": [{"index": 8, "name": "A"}, {"index": 8, "name": "B"}]})",
         "layers.json: /layers/1: field 'index': layer 8 is named twice"},
        {R"({"layers": [{"index": 8, "name": "A"}, {"index": 9, "name": "A"}]})",
         "layers.json: /layers/1: field 'name': 'A' already names layer 8"},
        {R"({"layers": [{"index": 4, "name": "Lava"}]})",
         "layers.json: /layers/0: field 'name': layer 4 is the engine's 'Water', not 'Lava'"},
        {R"({"layers": [{"index": 8, "name": "A", "colour": 1}]})",
         "layers.json: /layers/0: field 'colour': unknown field"},
        {R"({"ignoredCollisions": [{"a": "Default", "b": "Ghost"}]})",
         "layers.json: /ignoredCollisions/0: field 'b': no layer is named 'Ghost'"},
        {R"({"layers": {}})", "layers.json: /layers: expected an array, got object"},
        {R"({"matrix": []})", "layers.json: field 'matrix': unknown field"},
    };
    for (const auto& c : cases) {
        auto config = ParseText(c.text);
        ASSERT_FALSE(config.ok()) << c.text;
        // The whole text is compared, so rewording a message or changing its path breaks this
        // test.
        EXPECT_EQ(config.error().message, c.message);
    }
}

TEST(Layers, TheMatrixComesFromTheConfigurationOfTheWorld) {
    // Declared before the Runtime and therefore destroyed after it, so the reset comes when that
    // world is already gone.
    ConfigGuard guard;
    auto config = ParseText(R"({"layers": [{"index": 12, "name": "Ghost"}],
                                "ignoredCollisions": [{"a": "Ghost", "b": "Default"}]})");
    ASSERT_TRUE(config.ok()) << config.error().message;
    LayerConfig::Set(std::move(config).value());
    Runtime runtime;
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 12);
    // Set replaces the names instead of merging them: Player, known from the file, is gone.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 0));
    // The pair is listed once, yet it has to hold in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 12));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 12));
    // ~1u has all bits but bit 0: layer 12 meets every layer, itself included, except Default.
    EXPECT_EQ(Physics::GetLayerCollisionMask(12), static_cast<int>(~1u));
    LogCapture log;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains("within 0..31"));
}
