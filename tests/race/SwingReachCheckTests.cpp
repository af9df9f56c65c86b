// The level check that refuses a computer runner's jump trigger within reach of a runner riding a
// swing: such a trigger makes every runner jump off mid-spin or at the back end of the arc.

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "game/race/GameTypes.h"
#include "game/race/LevelLibrary.h"
#include "game/race/SwingReachCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Used both as the path to read and as the name given to the check, which is why refusal messages
// are expected to begin with it.
constexpr const char* kSwingLevel = "levels/level04.json";

// Returns a reference into the document, so edits made through it change the caller's level. Only
// direct children are searched and the first match wins. If "children" is missing, operator[] adds
// a null that loops zero times, and the function throws.
nlohmann::json& Child(nlohmann::json& parent, const std::string& name) {
    for (nlohmann::json& child : parent["children"]) {
        if (child.value("name", "") == name) return child;
    }
    throw std::runtime_error("no object " + name);
}

nlohmann::json& Trigger(nlohmann::json& level, const std::string& name) {
    return Child(Child(level["root"], "AITriggers"), name);
}

// Puts the trigger's box at `center` with `size`.
void Place(nlohmann::json& trigger, std::vector<float> center, std::vector<float> size) {
    // The position goes to the transform and the size to the collider; other fields keep the
    // values from the level file.
    trigger["transform"]["position"] = center;
    for (nlohmann::json& component : trigger["components"]) {
        if (component["type"] == "BoxCollider") component["fields"]["size"] = size;
    }
}

// Sends the edited level through text, as a file would be loaded, then runs the level check on the
// template's root. An empty result means accepted. A load error comes back as a message too, so
// callers must look at the wording and not just at whether there is one.
std::string Refusal(const nlohmann::json& level) {
    auto prefab = engine::LoadPrefabFromText(level.dump(), kSwingLevel);
    if (!prefab.ok()) return prefab.error().message;
    const engine::Status status = game::CheckLevelTemplate(*(*prefab)->root(), kSwingLevel);
    return status.ok() ? std::string() : status.error().message;
}

class SwingReachCheckTest : public ::testing::Test {
protected:
    // Registers the game's types before a level is loaded, because the level names its components
    // by type. A file that cannot be read stops the set-up before the result is parsed.
    void SetUp() override {
        game::RegisterGameTypes();
        auto text = engine::Resources::ReadFile(kSwingLevel);
        ASSERT_TRUE(text.ok()) << text.error().message;
        level = nlohmann::json::parse(*text);
    }

    engine::Runtime runtime;
    nlohmann::json level;
};

TEST_F(SwingReachCheckTest, AJumpTriggerARidingRunnerReachesIsRefused) {
    // Without an accepted starting point, a refusal below could come from something other than the
    // moved trigger.
    ASSERT_EQ(Refusal(level), "") << "the level as shipped is taken";

    // Swing1: pivot (8.8, 5.8), bar 3 below, ends at ±30°: the bar at the back end is at
    // (7.3, 3.2), a runner hangs at (7.14, 1.47) and spins in around (7.3, 3.2).
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> move;
        std::string refused;  // part of the message, empty when the level is taken
    };
    const std::vector<Case> cases = {
        {"the old full-height entry trigger, over the hanging point",
         [](nlohmann::json& d) {
             // The box spans x 6 to 7 and y 0 to 3. The hanging point at x 7.14 lies just outside,
             // so it is the runner's body that reaches in.
             Place(Trigger(d, "Swing1Jump"), {6.5f, 1.5f, 0.0f}, {1, 3, 2});
         },
         "hanging at its -30° end"},
        {"a trigger in the spin circle only",
         [](nlohmann::json& d) {
             // A small box from x 6.5 to 6.7 at the bar's own height, 0.6 to 0.8 behind it: out of
             // the hanging pose but within the spin.
             Place(Trigger(d, "Swing1Jump"), {6.6f, 3.2f, 0.0f}, {0.2f, 0.2f, 2});
         },
         "spinning onto the bar at its -30° end"},
        {"a delayed-jump spot at the front end",
         [](nlohmann::json& d) {
             // The front end mirrors the back end about the pivot: 8.8 + (8.8 - 7.14) = 10.46,
             // which lies within this box's x range of 10.15 to 10.65.
             Place(Trigger(d, "GapJump"), {10.4f, 1.2f, 0.0f}, {0.5f, 0.5f, 2});
         },
         "hanging at its 30° end"},
        {"a trigger just clear of the hanging runner's feet",
         [](nlohmann::json& d) {
             // Directly below the hanging runner, but the box ends at y 0.2.
             Place(Trigger(d, "Swing1Jump"), {7.0f, 0.1f, 0.0f}, {1, 0.2f, 2});
         },
         ""},
        {"the swing's own exit trigger at the front end",
         [](nlohmann::json& d) {
             // Same centre as the refused GapJump case and larger, yet accepted: the swing's own
             // exit trigger is meant to be reached there.
             Place(Trigger(d, "Swing1Exit"), {10.4f, 1.2f, 0.0f}, {1.7f, 1.6f, 2});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh copy, so moved triggers do not add up from case to case.
        nlohmann::json changed = level;
        c.move(changed);
        const std::string message = Refusal(changed);
        if (c.refused.empty()) {
            EXPECT_EQ(message, "");
            continue;
        }
        ASSERT_FALSE(message.empty()) << "taken";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(message.rfind(kSwingLevel, 0), 0u) << message;
        EXPECT_NE(message.find("component 'BoxCollider'"), std::string::npos) << message;
        EXPECT_NE(message.find("swing 'Level04/Obstacles/Swing1'"), std::string::npos) << message;
        // Tells the poses apart: the right trigger refused for the wrong pose or the wrong end
        // still fails.
        EXPECT_NE(message.find(c.refused), std::string::npos) << message;
    }
}

// The level check works with constants for the rider's capsule, so they have to follow the runner
// prefab. Changing the capsule in one place without the other fails here.
TEST(SwingReachCheck, PlacesTheRunnerWithItsPrefabCapsule) {
    auto text = engine::Resources::ReadFile("prefabs/runner.json");
    ASSERT_TRUE(text.ok()) << text.error().message;
    const nlohmann::json runner = nlohmann::json::parse(*text);
    // Without this flag a prefab that lost its capsule would pass, because the loop would compare
    // nothing.
    bool found = false;
    for (const nlohmann::json& component : runner["root"]["components"]) {
        if (component["type"] != "CapsuleCollider") continue;
        found = true;
        EXPECT_FLOAT_EQ(component["fields"]["radius"].get<float>(), game::kRidingRunnerRadius);
        EXPECT_FLOAT_EQ(component["fields"]["height"].get<float>(), game::kRidingRunnerHeight);
    }
    EXPECT_TRUE(found) << "the runner prefab has no capsule on its root";
}

}  // namespace
