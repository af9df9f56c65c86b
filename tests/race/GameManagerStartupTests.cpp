#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/race/Controller.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/SettingsManager.h"
#include "game/race/TuningController.h"
#include "tests/race/support/FlowScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using game::testing::EventLog;
using game::testing::FlowScene;

// The whole way from start-up to GO: first frame, loading hand-over, search, race set-up from the
// search screen, countdown. GO comes once, 3.5 s after the end of the frame that began the countdown.
TEST(GameManagerStartup, FromStartUpToGo) {
    FlowScene scene;
    EventLog events;
    scene.StartUp();
    ASSERT_EQ(events.loading.size(), 1u);
    EXPECT_EQ(scene.manager->GetActivePlayerCount(), 5) << "fixed laps read five runners at start-up";

    scene.InFrame([&] { scene.manager->StartSearching(); });
    ASSERT_EQ(events.searching.size(), 1u);
    EXPECT_EQ(scene.manager->GetActivePlayerCount(), 4) << "a search races four in fixed laps";
    EXPECT_EQ(scene.services.ads.interstitials, 1);

    float began = 0.0f;
    scene.InFrame([&] {
        scene.manager->StartGame(0, false);
        began = engine::Time::time();
    });
    ASSERT_EQ(events.created.size(), 1u);
    EXPECT_EQ(scene.CurrentLevelName(), "Course0");
    EXPECT_TRUE(scene.countDownImage->activeSelf()) << "the countdown shows at the end of its first frame";
    EXPECT_TRUE(scene.countFrames[0]->activeSelf());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scene.runners[i]->PlayerIsActive(), i < 4) << "runner " << i;
        EXPECT_EQ(scene.runners[i]->transform()->position(), scene.manager->currentLevel->GetStartPosition());
    }

    scene.RunFor(3.4);
    EXPECT_TRUE(events.started.empty());
    EXPECT_TRUE(scene.countFrames[3]->activeSelf()) << "GO shows for the last half second";
    scene.RunFor(0.2);
    scene.RunFor(2.0);
    ASSERT_EQ(events.started.size(), 1u);
    EXPECT_NEAR(events.started[0] - began, 3.5f, 1e-4f);
    EXPECT_FALSE(scene.countDownImage->activeSelf());
    EXPECT_FALSE(scene.manager->raceDecided);
    EXPECT_TRUE(scene.Human()->IsPlayerAlive());
    EXPECT_TRUE(scene.manager->currentLevel->isGamePlaying);
}

namespace {

struct MapCase {
    const char* name;
    const char* completed = "";       // stored "CompletedMapIDs"
    const char* mapIDList = nullptr;  // tuning MapIDList, default when null
    bool randomMap = false;
    bool bonus = false;
    int explicitMap = -1;
    int customMap = -1;  // developer panel's selected map (stepped there with the buttons)
    int expectedIndex = 0;
    int expectedTemplate = 0;
    int expectedStored = 0;  // "LastBonusLevelID" afterwards
};

}  // namespace

// Which map a race is set up on, first rule that applies: developer map, explicit map, bonus map,
// season progression, random map.
TEST(GameManagerStartup, ChoosesTheMapByTheFirstRuleThatApplies) {
    const MapCase cases[] = {
        {.name = "fresh install", .expectedIndex = 0, .expectedTemplate = 0, .expectedStored = 0},
        {.name = "first map completed", .completed = "_0", .expectedIndex = 1, .expectedTemplate = 1, .expectedStored = 1},
        {.name = "first gap in list order", .completed = "_0_1_3", .expectedIndex = 2, .expectedTemplate = 2, .expectedStored = 2},
        {.name = "own map order", .mapIDList = "3,1,2", .expectedIndex = 2, .expectedTemplate = 2, .expectedStored = 2},
        {.name = "explicit map", .completed = "_0", .explicitMap = 3, .expectedIndex = 3, .expectedTemplate = 3, .expectedStored = 4},
        {.name = "bonus plays the stored map", .bonus = true, .expectedIndex = 1, .expectedTemplate = 4, .expectedStored = 4},
        {.name = "random map on a first game", .randomMap = true, .expectedIndex = 0, .expectedTemplate = 0, .expectedStored = 0},
        {.name = "developer map", .completed = "_0", .explicitMap = 3, .customMap = 2, .expectedIndex = 2, .expectedTemplate = 2, .expectedStored = 4},
    };
    for (const MapCase& c : cases) {
        FlowScene scene;
        engine::Settings::SetString("CompletedMapIDs", c.completed);
        engine::Settings::SetInt("LastBonusLevelID", 4);
        if (c.mapIDList) TuningController::MapIDList = c.mapIDList;
        TuningController::RandomMap = c.randomMap;
        SettingsManager* panel = nullptr;
        if (c.customMap >= 0) {
            panel = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
            panel->useCustomMap = true;
        }
        scene.StartUp();
        for (int i = 0; i < c.customMap; ++i) scene.manager->GoToNextMap();
        scene.manager->currentMapIndex = 1;  // the map of an earlier race
        scene.manager->bonusMode = c.bonus;

        scene.manager->CreateLevel(c.explicitMap < 0 ? 0 : c.explicitMap, c.explicitMap >= 0);
        EXPECT_EQ(scene.manager->currentMapIndex, c.expectedIndex) << c.name;
        EXPECT_EQ(scene.CurrentLevelName(), "Course" + std::to_string(c.expectedTemplate)) << c.name;
        EXPECT_EQ(engine::Settings::GetInt("LastBonusLevelID"), c.expectedStored) << c.name;
        if (c.explicitMap >= 0 && c.customMap < 0) {
            EXPECT_EQ(scene.manager->selectedMapIndex, c.explicitMap) << c.name;
        }
    }
}

// With every map completed a race goes to any entry but the first; the draw follows the seed.
TEST(GameManagerStartup, AllMapsCompletedDrawsAnyMapButTheFirst) {
    auto draws = [](std::uint32_t seed) {
        FlowScene scene({.seed = seed});
        engine::Settings::SetString("CompletedMapIDs", "_0_1_2_3_4");
        scene.StartUp();
        std::vector<int> seen;
        for (int i = 0; i < 60; ++i) {
            scene.manager->CreateLevel(0, false);
            seen.push_back(scene.manager->currentMapIndex);
            EXPECT_EQ(scene.CurrentLevelName(), "Course" + std::to_string(seen.back()));
            EXPECT_EQ(engine::Settings::GetInt("LastBonusLevelID"), seen.back());
        }
        return seen;
    };
    const std::vector<int> seen = draws(3);
    for (int index = 0; index < 5; ++index) {
        const bool drawn = std::find(seen.begin(), seen.end(), index) != seen.end();
        EXPECT_EQ(drawn, index != 0) << "map " << index;
    }
    EXPECT_EQ(draws(3), seen);
}

// The draws that have nothing to draw from: a one-entry list plays that entry again, an empty list
// (every identifier beyond the levels) plays map 0. Each says so once.
TEST(GameManagerStartup, AllMapsCompletedWithNothingToDrawFallsBack) {
    struct Case {
        const char* mapIDList;
        const char* completed;
        int expected;
    };
    for (const Case& c : {Case{"2", "_1", 1}, Case{"9,12", "", 0}}) {
        FlowScene scene;
        TuningController::MapIDList = c.mapIDList;
        engine::Settings::SetString("CompletedMapIDs", c.completed);
        scene.StartUp();
        scene.log.Clear();
        for (int i = 0; i < 3; ++i) {
            scene.manager->CreateLevel(0, false);
            EXPECT_EQ(scene.manager->currentMapIndex, c.expected) << c.mapIDList;
            EXPECT_EQ(scene.CurrentLevelName(), "Course" + std::to_string(c.expected)) << c.mapIDList;
        }
        EXPECT_EQ(scene.LogCount("map list"), 1) << c.mapIDList;
    }
}

// A stored bonus map beyond the level list plays map 0 and says so; the stored value is left alone.
TEST(GameManagerStartup, StoredBonusMapOutsideTheLevelsPlaysTheFirst) {
    for (int stored : {5, -1}) {
        FlowScene scene;
        engine::Settings::SetInt("LastBonusLevelID", stored);
        scene.StartUp();
        scene.log.Clear();
        scene.manager->bonusMode = true;
        scene.manager->CreateLevel(0, false);
        EXPECT_EQ(scene.CurrentLevelName(), "Course0") << stored;
        EXPECT_EQ(scene.log.Count(engine::LogType::Error), 1) << stored;
        EXPECT_EQ(engine::Settings::GetInt("LastBonusLevelID"), stored);
    }
}

// A random map after the first game: any level, stored for the bonus race.
TEST(GameManagerStartup, RandomMapAfterTheFirstGameDrawsAnyLevel) {
    FlowScene scene;
    TuningController::RandomMap = true;
    engine::Settings::SetInt("GameCount", 3);
    scene.StartUp();
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 80; ++i) {
        scene.manager->CreateLevel(0, false);
        const int index = scene.manager->currentMapIndex;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        ++seen[static_cast<std::size_t>(index)];
        EXPECT_EQ(engine::Settings::GetInt("LastBonusLevelID"), index);
    }
    for (int count : seen) EXPECT_GT(count, 0);
}
