/*
 * Lets a test drive a real StoreManager while its gold and its screen are fakes. The fixture
 * registers both fakes first, then the test may write stored keys, and MakeStore builds the store
 * that Item looks tiles up in. A purchase takes its price from FakeGold, whose change event
 * reaches the store's handler, which in turn asks FakeScreen for a refresh. Keys that should
 * influence the opening store have to be written before MakeStore.
 */
#pragma once

// A store built from a small catalogue, with a gold keeper and a screen that only count what they
// are asked, on fresh in-memory settings.

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Json.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/progress/StoredValues.h"
#include "game/store/StoreCatalogue.h"
#include "game/store/StoreManager.h"
#include "game/store/StoreScreenApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace store_test {

class FakeGold final : public game::RaceFlowApi {
public:
    int gold = 1000;
    game::GameMode GetCurrentGameMode() const override { return game::GameMode::fixedLap; }
    int GetLapTotal() const override { return 3; }
    int GetLivePlayerCount() const override { return 1; }
    int GetCurrentLevelID() const override { return 0; }
    bool IsInBonusMode() const override { return false; }
    bool IsInRecordMode() const override { return false; }
    int GetWinCount(int) const override { return 1; }
    int LevelCount() const override { return 1; }
    game::FinishAction UserActionOnFinish() const override { return game::FinishAction::Nothing; }
    void SetUserActionOnFinish(game::FinishAction) override {}
    int GoldCount() const override { return gold; }
    void SetGoldCount(int value) override {
        // Setting the same amount is silent: 1000 to 1000 raises nothing, 1000 to 900 raises the
        // event with 900.
        if (value == gold) return;
        // Stored before the event is raised, so a handler that asks GoldCount gets the new amount.
        gold = value;
        if (game::RaceEvents::GoldCountChanged.HasSubscribers()) game::RaceEvents::GoldCountChanged.Raise(value);
    }
};

class FakeScreen final : public game::StoreScreenApi {
public:
    int buyButtonHidden = 0;
    int refreshes = 0;
    void HideBuyButton() override { ++buyButtonHidden; }
    void RefreshSelectedTypeItems() override { ++refreshes; }
};

// Shirts 0 (default) and 1, 11; dances 0 (default), 3, 12; characters 0 (default) to 2.
inline const char* kCatalogue = R"({"typeDatas": [
  {"type": "Tshirt", "items": [
    {"itemId": 0, "price": 0, "defaultItem": true, "tshirtTexture": "shirt_blue"},
    {"itemId": 1, "price": 100, "tshirtTexture": "shirt_red"},
    {"itemId": 11, "price": 120, "tshirtTexture": "shirt_green"}]},
  {"type": "Animation", "items": [
    {"itemId": 3, "price": 200, "animationClipId": 3},
    {"itemId": 0, "price": 0, "defaultItem": true, "animationClipId": 0},
    {"itemId": 12, "price": 300, "animationClipId": 12}]},
  {"type": "Character", "items": [
    {"itemId": 0, "price": 0, "defaultItem": true, "characterModelId": 0},
    {"itemId": 1, "price": 500, "characterModelId": 1},
    {"itemId": 2, "price": 900, "characterModelId": 2}]}
]})";

// Uses EXPECT because ASSERT needs a function that returns void. A refused catalogue marks the
// test as failed and yields an empty one, so the caller carries on with a store without tabs. The
// text itself must be valid JSON.
inline game::StoreCatalogue Catalogue(const char* text = kCatalogue) {
    auto json = engine::ParseJson(text, "test");
    EXPECT_TRUE(json.ok());
    auto catalogue = game::StoreCatalogue::FromJson(*json, "test");
    EXPECT_TRUE(catalogue.ok()) << catalogue.error().message;
    return catalogue.ok() ? *catalogue : game::StoreCatalogue{};
}

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        engine::Settings::UseMemory();
        // One-time warnings are remembered outside the fixture, so they are cleared here for tests
        // that count log lines.
        game::StoredValues::ResetWarnings();
        game::RaceFlowApi::SetInstance(&gold);
        game::StoreScreenApi::SetInstance(&screen);
    }
    // Unregisters the fakes before they are destroyed as members, and drops gold handlers that a
    // test's store has left behind.
    ~StoreTest() override {
        game::StoreScreenApi::SetInstance(nullptr);
        game::RaceFlowApi::SetInstance(nullptr);
        game::RaceEvents::GoldCountChanged.Clear();
    }

    // The store belongs to its game object, not to the caller. While one store is alive, a second
    // call does not replace it as the instance.
    game::StoreManager* MakeStore(const char* catalogue = kCatalogue) {
        return game::StoreManager::Create(Catalogue(catalogue));
    }
    // Needs a live store, and an id that is in the catalogue and not marked inactive, since the
    // result is a reference and cannot express a missing item.
    game::StoreItemScript& Item(game::StoreItemType kind, int id) {
        game::StoreItemScript* item = game::StoreManager::Instance()->GetItemWithData(kind, id);
        EXPECT_NE(item, nullptr) << "no item " << id;
        return *item;
    }

    // Declared first and so destroyed last, after the fakes; the destructor has already
    // unregistered them by then.
    engine::Runtime runtime;
    FakeGold gold;
    FakeScreen screen;
};

}  // namespace store_test
