/*
 * Starts the game without a display and hands each test the store screen, its preview figure and
 * the managers behind them. Boot does the whole set-up and must run first, because the pointers
 * the helpers use stay null until then. After that a test presses objects by scene path through
 * the driver and reads results from the scene, the preview or the settings. Game time advances as
 * frames are run, so anything that takes time needs Frames or RunUntil between the press and the
 * check.
 */
#pragma once

// The game scene booted with a small store catalogue and the game's services, up to the end of
// the loading screen; the UI driver presses what a player would.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Json.h"
#include "engine/services/HeadlessAdMediation.h"
#include "engine/services/HeadlessServices.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"
#include "game/boot/GameBoot.h"
#include "game/boot/HeadlessFrontEnd.h"
#include "game/common/RaceEvents.h"
#include "game/race/GameManager.h"
#include "game/services/ServiceSetup.h"
#include "game/store/StoreCatalogue.h"
#include "game/store/StoreManager.h"
#include "game/ui/StorePreview.h"
#include "game/ui/StoreUi.h"
#include "game/ui/StoreUiTile.h"
#include "game/ui/UiTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::testing {

// These paths have to match the object names in the scene's hierarchy, as lookups go by name.
inline constexpr const char* kOpenStore = "Menus/MainMenu/MainPanel/StoreButton";
inline constexpr const char* kCloseStore = "Menus/MainMenu/Store/CloseButton";
inline constexpr const char* kBuy = "Menus/MainMenu/Store/BuyButton";
inline constexpr const char* kBuyPrice = "Menus/MainMenu/Store/BuyButton/Price";
inline constexpr const char* kCoinReward = "Menus/MainMenu/Store/CoinRewardButton";
inline constexpr const char* kPreviewReward = "Menus/MainMenu/Store/PreviewRewardButton";

inline std::string Tab(const char* kind) {
    return std::string("Menus/MainMenu/Store/Tabs/") + kind;
}
// The kind occurs twice, once for the list and once in the tile's own name: Tile("Tshirt", 11)
// ends in "Items/Tshirt/Content/Tshirt 11".
inline std::string Tile(const char* kind, int id) {
    return std::string("Menus/MainMenu/Store/Items/") + kind + "/Content/" + kind + " " + std::to_string(id);
}

// Shirts 0 (default), 1 and 11, an inactive 5; dances 0 (default) and 3; characters 0 (default) to 2.
inline constexpr const char* kCatalogue = R"({"typeDatas": [
  {"type": "Tshirt", "items": [
    {"itemId": 0, "price": 0, "defaultItem": true, "tshirtTexture": "shirt_blue"},
    {"itemId": 1, "price": 100, "tshirtTexture": "shirt_red"},
    {"itemId": 5, "price": 10, "active": false, "tshirtTexture": "shirt_gone"},
    {"itemId": 11, "price": 120, "tshirtTexture": "shirt_green"}]},
  {"type": "Animation", "items": [
    {"itemId": 0, "price": 0, "defaultItem": true, "animationClipId": 0},
    {"itemId": 3, "price": 200, "animationClipId": 3}]},
  {"type": "Character", "items": [
    {"itemId": 0, "price": 0, "defaultItem": true, "characterModelId": 0},
    {"itemId": 1, "price": 500, "characterModelId": 1},
    {"itemId": 2, "price": 900, "characterModelId": 2}]}
]})";

// The game scene booted with the store of the catalogue above and the services; `stored` runs
// on the fresh settings before anything reads them.
class StoreScreenTest : public ::testing::Test {
protected:
    // The order of steps is the contract: settings are written after the start but before the
    // scene loads, and the store and the services exist before the first loading frame runs. The
    // fixed seed keeps runs repeatable. Boot returns void because the fatal assertions inside it
    // need that.
    void Boot(const std::function<void()>& stored = {}) {
        game::BootOptions options;
        options.seed = 7;
        ASSERT_TRUE(boot.Start(options).ok());
        if (stored) stored();
        engine::GameObject::Create("HeadlessFrontEnd")->AddComponent<game::HeadlessFrontEnd>();
        ASSERT_TRUE(boot.LoadScene("scenes/game").ok());
        ASSERT_TRUE(boot.LoadLevels("levels/index.json").ok());
        auto json = engine::ParseJson(kCatalogue, "test");
        ASSERT_TRUE(json.ok());
        auto catalogue = game::StoreCatalogue::FromJson(*json, "test");
        ASSERT_TRUE(catalogue.ok());
        store = game::StoreManager::Create(*catalogue);
        game::CreateGameServices();
        manager = boot.manager();
        bool loaded = false;
        // Subscribed before any frame runs, so the event cannot pass unnoticed.
        const engine::EventToken token = game::GameManager::LoadingFinishedEvent.Add([&] { loaded = true; });
        RunUntil([&] { return loaded; }, 10.0);
        // The handler refers to the local flag, so it has to be removed before Boot returns.
        game::GameManager::LoadingFinishedEvent.Remove(token);
        screen = driver.Find("Menus/MainMenu/Store")->GetComponent<game::StoreUi>();
        preview = screen->storeModel.get();
    }
    // The service options are global and outlast the fixture; this puts the defaults back for the
    // next test. The members, boot among them, are destroyed after this body.
    ~StoreScreenTest() override { game::SetServiceOptions({}); }

    // Tests the condition before each frame, so one that already holds runs no frame at all. The
    // limit is in game time, not wall-clock time, and the condition gets a last look after the
    // final frame before false is returned.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            boot.runtime().RunFrame();
        }
        return true;
    }
    void Frames(int n = 1) { boot.runtime().RunFrames(n); }
    // For presses that must succeed; a refusal fails the test with its path and reason. A test
    // that expects a refusal calls driver.Click itself and looks at the outcome.
    void Press(const std::string& path) {
        const engine::UiResult pressed = driver.Click(path);
        ASSERT_TRUE(pressed.ok()) << path << ": " << pressed.reason;
    }
    // Tabs switch on the touch going down.
    void PressTab(const char* kind) {
        const engine::UiResult pressed = driver.PointerDown(Tab(kind));
        ASSERT_TRUE(pressed.ok()) << kind << ": " << pressed.reason;
    }
    // An error comes back as its message in angle brackets, so a failed comparison shows why there
    // was no text.
    std::string Read(const std::string& path) const {
        auto text = driver.ReadText(path);
        return text.ok() ? *text : "<" + text.error().message + ">";
    }
    // Null when the object is not there, so callers that go straight through the result must name
    // a tile that exists.
    game::StoreUiTile* TileOf(const char* kind, int id) const {
        engine::GameObject* object = driver.Find(Tile(kind, id));
        return object ? object->GetComponent<game::StoreUiTile>() : nullptr;
    }
    // Ids of the preview figures that are active, in the order of the characters array. A list and
    // not a single id, so that two figures showing at once would fail the comparison. The default
    // of 3 matches the catalogue's three characters; a larger count than the array holds is not
    // checked.
    std::vector<int> Shown(int figureCount = 3) const {
        std::vector<int> ids;
        for (int i = 0; i < figureCount; ++i) {
            if (preview->characters[static_cast<std::size_t>(i)].anim->gameObject()->activeSelf())
                ids.push_back(preview->characters[static_cast<std::size_t>(i)].id);
        }
        return ids;
    }
    std::string Shirt() const { return preview->characterTexture(); }
    int InUse(game::StoreItemType kind) const { return game::StoreManager::ItemIdInUse(kind); }

    game::GameBoot boot;
    engine::UiDriver driver;
    // Set by Boot and not owned here.
    game::StoreManager* store = nullptr;
    game::GameManager* manager = nullptr;
    game::StoreUi* screen = nullptr;
    game::StoreModelScript* preview = nullptr;
};

}  // namespace game::testing
