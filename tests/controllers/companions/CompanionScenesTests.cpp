/*
 * Plays the companion scenes in the engine and checks health, items and moving platforms on the
 * live objects. Load installs the scripted input, fills the active scene and returns the player; a
 * test then holds W if it needs to walk and steps the runtime in simulated seconds. Each test runs
 * once per body named at the bottom and expects the same results from both.
 */
#include "CompanionFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <algorithm>
#include <memory>

namespace controllers::test {
namespace {

using engine::Vector3;

// The companions' playground scenes with the player on its prefab, driven by the W key (the
// scenes' cameras turn it to +x).
class CompanionScenes : public CompanionWorld, public ::testing::WithParamInterface<const char*> {
protected:
    // Tests must check the result for null before they use it. The parameter "rigidbody" takes the
    // text route; any other value loads the scene as it is.
    engine::GameObject* Load(const std::string& scene) {
        EXPECT_TRUE(engine::Input::LoadAxesFile().ok());
        engine::Input::SetSource(input);
        std::string path = "playground/" + scene;
        if (std::string(GetParam()) == "rigidbody") {
            // The rigid-body twin of the companion player.
            auto text = engine::Resources::ReadFile(path + ".json");
            EXPECT_TRUE(text.ok());
            std::string document = *text;
            // The closing quote is part of the search, so a longer prefab name that merely starts
            // the same way does not match.
            const std::string mover = "prefabs/controllers/CompanionPlayer\"";
            // Only the first match is swapped. The scene text must contain the name: without a
            // match find gives npos and replace throws.
            document.replace(document.find(mover), mover.size(), "prefabs/controllers/CompanionPlayerRigidbody\"");
            EXPECT_TRUE(engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), document, path).ok());
        } else {
            const engine::Status loaded = engine::LoadSceneInto(engine::SceneManager::GetActiveScene(), path);
            EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        }
        return engine::GameObject::Find("Player");
    }
    void HoldW() { input->PressKey(engine::Time::timeAsDouble(), engine::KeyCode::W); }
    void ReleaseW() { input->ReleaseKey(engine::Time::timeAsDouble(), engine::KeyCode::W); }
    void Seconds(double seconds) { runtime.RunFor(seconds); }

    // Shared, so the test can go on scripting keys on the same source that Load hands to Input.
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
};

TEST_P(CompanionScenes, HealthItemsADropLavaAndARespawn) {
    engine::GameObject* player = Load("companions_health");
    ASSERT_NE(player, nullptr);
    auto* health = player->GetComponent<Health>();
    HoldW();
    std::vector<int> changes{120};  // full from the first frame on
    bool blinked = false, respawned = false;
    for (int frame = 0; frame < 300; ++frame) {
        Seconds(1.0 / 60.0);
        // Only changes are recorded, so the list reads as a sequence of events however many frames
        // each value lasts.
        if (health->currentHealth != changes.back()) changes.push_back(health->currentHealth);
        blinked = blinked || !player->GetComponentInChildren<engine::MeshRenderer>(true)->enabled();
        // Health must still be below 1 when the player is already back at the start (x below -9),
        // so the move has to show before the refill does.
        respawned = respawned || (changes.back() < 1 && player->transform()->position().x < -9.0f);
    }
    // Spikes, a heart (clamped), the drop and the lava (20 left), the lava again, the refill.
    ASSERT_GE(changes.size(), 7u);
    EXPECT_EQ(std::vector<int>(changes.begin(), changes.begin() + 4), (std::vector<int>{120, 100, 140, 120}));
    // Each search starts where the one before it ended, so 20, death and refill must come in that
    // order. Other values may lie between them.
    const auto low = std::find(changes.begin(), changes.end(), 20);
    ASSERT_NE(low, changes.end());
    const auto dead = std::find_if(low, changes.end(), [](int units) { return units < 1; });
    ASSERT_NE(dead, changes.end());
    EXPECT_NE(std::find(dead, changes.end(), 130), changes.end()) << "refilled";
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(respawned);
    EXPECT_EQ(engine::GameObject::Find("Heart"), nullptr) << "the heart is used up";
    EXPECT_NE(engine::GameObject::Find("Canvas/PlayerHealth/Heart3"), nullptr);
}

TEST_P(CompanionScenes, TwelveCoinsInARow) {
    engine::GameObject* player = Load("companions_items");
    ASSERT_NE(player, nullptr);
    HoldW();
    Seconds(3.0);
    // The first entry of the list holds the coins, as a number and as the text shown for it.
    const auto& coins = player->GetComponent<ItemManager>()->itemList[0];
    EXPECT_EQ(coins.currentValue, 12);
    EXPECT_EQ(coins.itemCount, "12");
    EXPECT_EQ(engine::GameObject::Find("Coin1"), nullptr);
    ASSERT_NE(coins.text.get(), nullptr);
    // The label sits two levels below the canvas, so its grandparent is compared.
    EXPECT_EQ(coins.text->transform()->parent()->parent(), engine::GameObject::Find("Canvas")->transform());
}

TEST_P(CompanionScenes, ThePlayerRidesTheShuttleForTenSeconds) {
    engine::GameObject* player = Load("companions_platforms");
    ASSERT_NE(player, nullptr);
    // Gives the player time to land on the deck and be attached before the first parent check.
    Seconds(0.1);
    // Both start far outside the range, so the first sample replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        Seconds(1.0 / 60.0);
        const engine::Transform* parent = player->transform()->parent();
        // No key is pressed, so the ride has to come from the parent chain: player, connector,
        // shuttle. The 600 frames of 1/60 s make ten seconds, and losing the parent in a single
        // frame ends the test.
        ASSERT_NE(parent, nullptr) << "frame " << frame;
        ASSERT_EQ(parent->gameObject()->name(), "PlatformPlayerConnector") << "frame " << frame;
        ASSERT_EQ(parent->parent()->gameObject()->name(), "Shuttle");
        const float x = player->transform()->position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // Reaching both ends shows that the rider covered the shuttle's whole travel from 0 to 6, not
    // just part of it.
    EXPECT_NEAR(lowest, 0.0f, 0.2f);
    EXPECT_NEAR(highest, 6.0f, 0.2f);
    EXPECT_NEAR(player->transform()->position().y, 0.15f, 0.02f) << "on the deck";
    // The scaled platform's rider would keep its size; the turntable turns.
    EXPECT_NE(engine::GameObject::Find("Turntable")->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_NE(engine::GameObject::Find("FrameRateCounter"), nullptr);
}

// These strings reach Load through GetParam, so "rigidbody" must match the text compared there.
INSTANTIATE_TEST_SUITE_P(Bodies, CompanionScenes, ::testing::Values("mover", "rigidbody"));

}  // namespace
}  // namespace controllers::test
