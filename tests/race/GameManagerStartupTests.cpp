#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/services/ServiceConfig.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/SettingsManager.h"
#include "game/runner/Controller.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using game::testing::EventLog;
using game::testing::FlowScene;
using game::testing::FlowSceneOptions;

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
        {.name = "first map completed",
         .completed = "_0",
         .expectedIndex = 1,
         .expectedTemplate = 1,
         .expectedStored = 1},
        {.name = "first gap in list order",
         .completed = "_0_1_3",
         .expectedIndex = 2,
         .expectedTemplate = 2,
         .expectedStored = 2},
        {.name = "own map order", .mapIDList = "3,1,2", .expectedIndex = 2, .expectedTemplate = 2, .expectedStored = 2},
        {.name = "explicit map",
         .completed = "_0",
         .explicitMap = 3,
         .expectedIndex = 3,
         .expectedTemplate = 3,
         .expectedStored = 4},
        {.name = "bonus plays the stored map",
         .bonus = true,
         .expectedIndex = 1,
         .expectedTemplate = 4,
         .expectedStored = 4},
        {.name = "random map on a first game",
         .randomMap = true,
         .expectedIndex = 0,
         .expectedTemplate = 0,
         .expectedStored = 0},
        {.name = "developer map",
         .completed = "_0",
         .explicitMap = 3,
         .customMap = 2,
         .expectedIndex = 2,
         .expectedTemplate = 2,
         .expectedStored = 4},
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

// Start-up reads the tuning: mode and runner count (five in fixed laps until the first search),
// shadows, laps, the two lists; the first frame numbers the runners in list order.
TEST(GameManagerStartup, StartUpReadsTheTuningAndNumbersTheRunners) {
    struct Case {
        bool classic;
        GameMode mode;
        int startCount;
        int searchCount;
    };
    for (const Case& c : {Case{true, GameMode::fixedLap, 5, 4}, Case{false, GameMode::battleRoyale, 3, 3}}) {
        FlowScene scene;
        TuningController::ClassicModeOn = c.classic;
        TuningController::BattleRoyalePlayerCount = 3;
        TuningController::ShadowOnStatus = true;
        TuningController::levelWinPoints = "";
        TuningController::MapIDList = "2,7,1";
        auto* light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
        scene.manager->lightSource = light;
        for (Controller* runner : scene.runners) runner->playerID = 99;

        scene.StartUp();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(scene.runners[i]->playerID, i);
            EXPECT_EQ(scene.runners[i]->GetPlayerRank(), i + 1);
        }
        EXPECT_EQ(scene.mapLabel->text, "Map 0");
        EXPECT_EQ(scene.manager->gameMode, c.mode);
        EXPECT_EQ(scene.manager->defaultGameMode, c.mode);
        EXPECT_EQ(scene.manager->GetActivePlayerCount(), c.startCount);
        EXPECT_EQ(scene.manager->GetLapTotal(), 3);
        EXPECT_EQ(light->shadows, engine::LightShadows::Soft);
        EXPECT_EQ(TuningController::levelWinPoints, "1,2,10000") << "an empty list takes the default text";
        EXPECT_EQ(scene.manager->levelWinPoints, (std::vector<int>{1, 2, 10000}));
        EXPECT_EQ(scene.manager->mapList, (std::vector<int>{2, 1}));
        EXPECT_EQ(scene.LogCount("map id limit exceeded: 7"), 1);
        EXPECT_EQ(scene.services.menu.bonusChecks, 1);
        EXPECT_FALSE(scene.manager->worldRecord.worldRecordData.empty()) << "the world-record table comes from data";
        EXPECT_TRUE(scene.LogCount(fmt::format("lap count: 3 --- {}", GameModeName(c.mode))) == 1);

        scene.manager->StartSearching();
        EXPECT_EQ(scene.manager->GetActivePlayerCount(), c.searchCount);
    }
}

// A tuning list keeps its valid entries; each entry that is not a whole number (or a map identifier
// below 1) is left out with one error line, and a list with no valid entry reads as its default
// (one more line).
TEST(GameManagerStartup, MalformedTuningListEntriesAreLeftOut) {
    struct Case {
        const char* mapIDList;
        const char* winPoints;
        std::vector<int> maps;
        std::vector<int> wins;
        int errors;
    };
    const Case cases[] = {
        {" 3, 1 ,+2", "1,3", {3, 1, 2}, {1, 3}, 0}, {"1,x,2", "1,2", {1, 2}, {1, 2}, 1},
        {"1,0,2", "1,,2", {1, 2}, {1, 2}, 2},       {"-4", "1,2,99999999999", {1, 2, 3, 4, 5}, {1, 2}, 3},
        {"1,2,", "2.5", {1, 2}, {1, 2, 10000}, 3},
    };
    for (const Case& c : cases) {
        FlowScene scene;
        TuningController::MapIDList = c.mapIDList;
        TuningController::levelWinPoints = c.winPoints;
        scene.StartUp();
        EXPECT_EQ(scene.manager->mapList, c.maps) << c.mapIDList;
        EXPECT_EQ(scene.manager->levelWinPoints, c.wins) << c.winPoints;
        EXPECT_EQ(scene.log.Count(engine::LogType::Error), c.errors) << c.mapIDList << " / " << c.winPoints;
        EXPECT_EQ(TuningController::MapIDList, c.mapIDList) << "the tuning text itself is kept";
    }
}

TEST(GameManagerStartup, WinCountPerSeason) {
    FlowScene scene;
    scene.StartUp();
    const std::pair<int, int> expected[] = {{1, 1}, {2, 2}, {3, 3}, {10000, 3}, {10001, 3}};
    for (auto [season, wins] : expected) EXPECT_EQ(scene.manager->GetWinCount(season), wins) << season;
}

// Players of an older version have their played seasons' maps recorded as completed, once.
TEST(GameManagerStartup, OldPlayersGetTheirPlayedMapsOnce) {
    FlowScene scene;
    TuningController::MapIDList = "3,1,2";
    engine::Settings::SetInt("CurrentSeason", 3);
    scene.StartUp();
    EXPECT_EQ(engine::Settings::GetString("CompletedMapIDs"), "_2_0");
    EXPECT_EQ(engine::Settings::GetInt("LastCompletedMapID"), 0);
    EXPECT_EQ(engine::Settings::GetInt("OldUserCompletedMapIDsOperationFinished"), 1);
    engine::Settings::SetInt("CurrentSeason", 4);
    scene.manager->InitGame();
    EXPECT_EQ(engine::Settings::GetString("CompletedMapIDs"), "_2_0");
}

// The computer skill at start-up: the tuned start value once (only with ValueTaken), the step
// sizes every time, and a decrease for every start after the first race.
TEST(GameManagerStartup, ComputerSkillAtStartUp) {
    FlowScene scene;
    TuningController::ValueTaken = true;
    TuningController::AIStartValue = 50;
    TuningController::AIIncreaseValue = 7;
    TuningController::AIDecreaseValue = 3;
    engine::Settings::SetInt("GameCount", 2);
    scene.StartUp();
    EXPECT_EQ(engine::Settings::GetInt("CurrentAILevel"), 40);
    EXPECT_EQ(engine::Settings::GetInt("IncreaseAmount"), 7);
    EXPECT_EQ(engine::Settings::GetInt("DecreaseAmount"), 3);
    EXPECT_EQ(scene.LogCount("AILevels.Instance().CurrentAILevel: 40"), 1);
    scene.manager->InitGame();
    EXPECT_EQ(engine::Settings::GetInt("CurrentAILevel"), 30) << "the start value is not taken twice";
}

// Computer runners get a skill around the current level: b − b/5 … b + 4.
TEST(GameManagerStartup, ComputerRunnersGetASkillAroundTheLevel) {
    FlowScene scene;
    engine::Settings::SetInt("CurrentAILevel", 50);
    scene.StartUp();
    for (int i = 0; i < 40; ++i) scene.manager->CreateLevel(0, false);
    int low = 100, high = 0;
    for (std::size_t i = 1; i < scene.runners.size(); ++i) {
        for (int skill : scene.runners[i]->GetComponent<game::testing::RecordingDriver>()->skills) {
            low = std::min(low, skill);
            high = std::max(high, skill);
        }
    }
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 54);
}

TEST(GameManagerStartup, SecondManagerDestroysItself) {
    FlowScene scene;
    GameManager* second = engine::GameObject::Create("Second")->AddComponent<GameManager>();
    engine::Ref<GameManager> secondRef(second);
    scene.StartUp();
    EXPECT_EQ(GameManager::Instance(), scene.manager);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Controller::LapFinishedEvent.subscriberCount(), 1) << "only the first listens to laps";
}

// Gold: the stored count at creation; setting the same value writes and raises nothing.
TEST(GameManagerStartup, GoldCount) {
    FlowScene scene;
    EXPECT_EQ(scene.manager->GoldCount(), 350);
    std::vector<int> raised;
    auto token = GameManager::GoldCountChanged.Add([&](int gold) { raised.push_back(gold); });
    engine::Settings::DeleteKey("PlayerGoldCount");
    scene.manager->SetGoldCount(350);
    EXPECT_FALSE(engine::Settings::HasKey("PlayerGoldCount"));
    EXPECT_TRUE(raised.empty());
    scene.manager->AddGoldForSettings();
    EXPECT_EQ(engine::Settings::GetInt("PlayerGoldCount"), 850);
    EXPECT_EQ(raised, std::vector<int>{850});
    GameManager::GoldCountChanged.Remove(token);

    EXPECT_EQ(scene.manager->GetPlayerName(), "Player1");
    scene.manager->SavePlayerName("Runner");
    EXPECT_EQ(engine::Settings::GetString("nickname"), "Runner");
    EXPECT_EQ(scene.manager->GetPlayerName(), "Runner");
}

TEST(GameManagerStartup, StoredGoldIsReadAtCreation) {
    FlowScene scene;
    engine::Settings::SetInt("PlayerGoldCount", 12);
    GameManager* duplicate = engine::GameObject::Create("Duplicate")->AddComponent<GameManager>();
    EXPECT_EQ(duplicate->GoldCount(), 0) << "a second manager does nothing";
    engine::DestroyImmediate(scene.manager->gameObject());
    GameManager* next = engine::GameObject::Create("Next")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), next);
    EXPECT_EQ(next->GoldCount(), 12);
}

// Developer map stepping stays within the level list and labels the selected map.
TEST(GameManagerStartup, MapSteppingStaysWithinTheLevels) {
    FlowScene scene({.levels = 3});
    scene.StartUp();
    scene.manager->GoToPreviousMap();
    EXPECT_EQ(scene.manager->selectedMapIndex, 0);
    for (int i = 0; i < 4; ++i) scene.manager->GoToNextMap();
    EXPECT_EQ(scene.manager->selectedMapIndex, 2);
    EXPECT_EQ(scene.mapLabel->text, "Map 2");
    scene.manager->GoToPreviousMap();
    EXPECT_EQ(scene.mapLabel->text, "Map 1");
}

TEST(GameManagerStartup, QueriesOverRunnersMapsAndLevelInfos) {
    FlowScene scene;
    TuningController::MapIDList = "2,1,3";
    scene.manager->levelPlayerInfos = {{4, 2, 3}, {1, 5, 6}, {4, 7, 8}};
    scene.StartUp();
    EXPECT_EQ(scene.manager->GetCurrentMapID(), 1);
    engine::Settings::SetString("CompletedMapIDs", "_1_0");
    EXPECT_EQ(scene.manager->GetCurrentMapID(), 2);
    engine::Settings::SetString("CompletedMapIDs", "_1_0_2");
    EXPECT_EQ(scene.manager->GetCurrentMapID(), 0);
    ASSERT_NE(scene.manager->GetLevelPlayerInfo(4), nullptr);
    EXPECT_EQ(scene.manager->GetLevelPlayerInfo(4)->battleLap, 2);
    EXPECT_EQ(scene.manager->GetLevelPlayerInfo(9), nullptr);

    scene.manager->StartSearching();
    scene.manager->StartGame(0, false);
    EXPECT_EQ(scene.manager->GetActivePlayerOnGame(), 4);
    EXPECT_EQ(scene.manager->GetActivePlayers().back(), scene.runners[3]);
    EXPECT_EQ(scene.manager->GetLivePlayerCount(), 0) << "nobody runs before GO";

    // The font switch finds components on inactive objects too, root by root.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<engine::TextMesh>();
    hidden->SetActive(false);
    const std::vector<engine::TextMesh*> labels = GameManager::FindObjectsOfTypeAll<engine::TextMesh>();
    EXPECT_NE(std::find(labels.begin(), labels.end(), hidden->GetComponent<engine::TextMesh>()), labels.end());
    const std::vector<engine::TextMesh*> active = engine::FindObjectsOfType<engine::TextMesh>();
    EXPECT_EQ(std::find(active.begin(), active.end(), hidden->GetComponent<engine::TextMesh>()), active.end());
}

// The privacy-policy page is the address in the services configuration.
TEST(GameManagerStartup, PrivacyPolicyOpensTheConfiguredPage) {
    FlowScene scene;
    std::vector<std::string> opened;
    auto previous = engine::Application::SetUrlHandler([&](std::string_view url) { opened.emplace_back(url); });
    scene.manager->GoToPP();
    engine::Application::SetUrlHandler(std::move(previous));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], engine::ServiceConfig::Load()->links.privacyPolicy);
}

namespace {

// With no level template there is nothing to race on: the game refuses with one error line and
// runs no countdown, raises no game-started event and stays without a level.
TEST(GameManagerStartup, StartGameWithoutALevelTemplateIsRefused) {
    FlowSceneOptions options;
    options.levels = 0;
    FlowScene scene(options);
    EventLog events;
    scene.StartUp();
    const int errorsBefore = scene.log.Count(engine::LogType::Error);
    scene.manager->StartGame(0, false);
    scene.RunFrames(300);
    EXPECT_TRUE(events.created.empty());
    EXPECT_TRUE(events.started.empty()) << "no countdown ends without a level";
    EXPECT_FALSE(scene.manager->currentLevel);
    EXPECT_EQ(scene.log.Count(engine::LogType::Error) - errorsBefore, 1);
}

}  // namespace
