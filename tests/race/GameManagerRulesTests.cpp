#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/SettingsManager.h"
#include "game/runner/Controller.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using game::testing::EventLog;
using game::testing::FlowScene;

namespace {

// Searches, sets the race up from the search screen and runs the countdown to GO.
void StartRace(FlowScene& scene) {
    scene.InFrame([&] { scene.manager->StartSearching(); });
    scene.InFrame([&] { scene.manager->StartGame(0, false); });
    scene.RunFor(3.6);
}

// Each listed runner completes a lap, as its finish-line crossing would report it, one per frame.
void Laps(FlowScene& scene, const std::vector<int>& runners) {
    for (int index : runners) {
        scene.InFrame([&scene, index] { scene.runners[static_cast<std::size_t>(index)]->OnLapFinished(nullptr); });
    }
}

std::vector<std::string> Names(const std::vector<engine::Ref<Controller>>& runners) {
    std::vector<std::string> names;
    for (const auto& runner : runners) names.push_back(runner ? runner->gameObject()->name() : "gone");
    return names;
}

}  // namespace

// Battle royale with four runners: one runner is out per lap; the human's rank is one more than
// the runners still alive when it goes out, and a human completing lap 3 first wins.
TEST(GameManagerRules, BattleRoyaleEliminatesOneRunnerPerLap) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> laps;
        int rank;
        std::vector<std::string> finishedOrder;
    };
    const std::vector<Case> cases = {
        {"human out on lap 1", {{1, 2, 3}}, 4, {"Runner0"}},
        {"human out on lap 2", {{0, 1, 2}, {1, 2}}, 3, {"Runner3", "Runner0"}},
        {"human out on lap 3", {{0, 1, 2}, {0, 1}, {1}}, 2, {"Runner3", "Runner2", "Runner0", "Runner1"}},
        {"human wins", {{0, 1, 2}, {0, 1}, {0}}, 1, {"Runner3", "Runner2", "Runner1", "Runner0"}},
    };
    for (const Case& c : cases) {
        FlowScene scene;
        EventLog events;
        TuningController::ClassicModeOn = false;
        scene.StartUp();
        StartRace(scene);
        ASSERT_EQ(scene.manager->GetLivePlayerCount(), 4) << c.name;
        for (const auto& lap : c.laps) Laps(scene, lap);
        scene.RunFor(3.0);

        ASSERT_EQ(events.finished.size(), 1u) << c.name;
        EXPECT_EQ(events.finished[0], std::make_pair(GameMode::battleRoyale, c.rank)) << c.name;
        EXPECT_EQ(Names(scene.manager->GetFinishedPlayers()), c.finishedOrder) << c.name;
        EXPECT_FALSE(scene.Human()->IsPlayerAlive()) << c.name;
        EXPECT_EQ(scene.manager->raceDecided, c.rank != 1) << c.name;
        // The human's final lap ends the race without a log line.
        EXPECT_EQ(scene.LogCount(fmt::format("battleRoyale {}", c.rank)), c.rank == 1 ? 0 : 1) << c.name;
        EXPECT_EQ(engine::Settings::HasKey("MyRecords"), c.rank == 1)
            << c.name << ": only a won battle royale is a record";
    }
}

// With the one-player switch the single runner has nobody behind and cannot be beaten: its first
// lap wins the race, rank 1, with the win's time offered as a record.
TEST(GameManagerRules, BattleRoyaleWithOneRunnerIsWonOnTheFirstLap) {
    FlowScene scene;
    EventLog events;
    TuningController::ClassicModeOn = false;
    engine::GameObject::Create("Settings")->AddComponent<SettingsManager>()->isOnePlayer = true;
    scene.StartUp();
    StartRace(scene);
    EXPECT_EQ(scene.manager->GetActivePlayerCount(), 1);
    Laps(scene, {0});
    // Alone, the first lap wins: the runner stays in, the win camera shows, the time is offered.
    EXPECT_TRUE(scene.manager->players[0]->IsPlayerAlive());
    scene.RunFrames(200);
    ASSERT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.finished[0], std::make_pair(GameMode::battleRoyale, 1));
    EXPECT_TRUE(engine::Settings::HasKey("MyRecords"));
}

// Fixed laps: runners finish after three laps in order; the human's rank counts the computer
// runners ahead of it; computer runners keep racing after the human.
TEST(GameManagerRules, FixedLapsRankTheHumanByTheComputerRunnersAhead) {
    FlowScene scene;
    EventLog events;
    scene.StartUp();
    StartRace(scene);
    Laps(scene, {1, 2, 0, 1, 2, 0, 3, 3});
    EXPECT_FALSE(scene.manager->raceDecided);
    Laps(scene, {1});
    EXPECT_TRUE(scene.manager->raceDecided) << "the first computer finisher decides the race";
    Laps(scene, {2, 0});
    scene.RunFrames(2);
    ASSERT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.finished[0], std::make_pair(GameMode::fixedLap, 3));
    EXPECT_EQ(scene.LogCount("fixedLap 3"), 1);
    EXPECT_TRUE(scene.runners[3]->IsPlayerAlive()) << "a computer runner races on after the human";
    Laps(scene, {3});
    EXPECT_EQ(Names(scene.manager->GetFinishedPlayers()),
              (std::vector<std::string>{"Runner1", "Runner2", "Runner0", "Runner3"}));
    EXPECT_EQ(scene.services.leaderboard.lapOrders, 4);
    EXPECT_TRUE(engine::Settings::HasKey("MyRecords")) << "a fixed-lap finish at any rank offers a record";
}

// The won finish waits for the landing, dances, plays the effect at the winner and raises the
// event 2.5 s after the landing; the lost finish raises it as soon as the runner is down.
TEST(GameManagerRules, FinishWaitsForTheLandingThenRaisesTheResult) {
    for (bool won : {true, false}) {
        FlowScene scene;
        EventLog events;
        scene.StartUp();
        StartRace(scene);
        if (!won) Laps(scene, {1, 1, 1});
        Laps(scene, {0, 0});
        Controller* human = scene.Human();
        // The last lap is completed in the air, 4 m above the ground.
        human->GetRigidbody()->SetPosition(human->transform()->position() + engine::Vector3(0.0f, 4.0f, 0.0f));
        scene.RunFrames(2);
        ASSERT_EQ(human->GetState(), PlayerState::OnAir);
        Laps(scene, {0});
        EXPECT_FALSE(human->GetInteractionState());
        float landed = -1.0f;
        engine::Vector3 landing;
        for (int frame = 0; frame < 120 && landed < 0.0f; ++frame) {
            EXPECT_TRUE(events.finished.empty()) << "nothing while the runner is in the air";
            scene.RunFrames(1);
            if (human->GetState() == PlayerState::OnGround) {
                landed = engine::Time::time();
                landing = human->transform()->position();
            }
        }
        ASSERT_GT(landed, 0.0f) << "the runner lands";
        scene.RunFor(won ? 2.4 : 0.0);
        if (won) {
            EXPECT_TRUE(events.finished.empty());
        }
        scene.RunFor(0.2);
        ASSERT_EQ(events.finished.size(), 1u) << won;
        EXPECT_EQ(events.finished[0].second, won ? 1 : 2);
        const float expectedDelay = won ? 2.5f : 0.0f;
        EXPECT_NEAR(events.finishedAt[0] - landed, expectedDelay, 1e-3f) << won;
        EXPECT_EQ(scene.services.hud.markersHidden, won ? 1 : 0);
        EXPECT_EQ(scene.finishFx->isPlaying(), won);
        if (won) {
            const engine::Vector3 offset = scene.finishFx->transform()->parent()->position() - landing;
            EXPECT_NEAR(offset.y, 0.5f, 0.01f);
            EXPECT_NEAR(offset.x, 0.0f, 0.01f);
        }
    }
}

// The player's choice on the finish panel.
TEST(GameManagerRules, AfterRaceChoices) {
    struct Case {
        FinishAction action;
        int interstitials;
        int searches;
        PanelType lastPanel;
    };
    const Case cases[] = {
        {FinishAction::Nothing, 0, 0, PanelType::Empty},
        {FinishAction::TryAgain, 2, 1, PanelType::Empty},
        {FinishAction::NextLevel, 2, 1, PanelType::Empty},
        {FinishAction::Exit, 1, 0, PanelType::MainMenu},
    };
    for (const Case& c : cases) {
        FlowScene scene;
        EventLog events;
        scene.StartUp();
        scene.manager->SetUserActionOnFinish(c.action);
        EXPECT_EQ(scene.manager->UserActionOnFinish(), c.action);
        EXPECT_EQ(scene.services.ads.interstitials, c.interstitials) << static_cast<int>(c.action);
        EXPECT_EQ(static_cast<int>(events.searching.size()), c.searches) << static_cast<int>(c.action);
        EXPECT_EQ(scene.services.panels.Last(), c.lastPanel) << static_cast<int>(c.action);
    }
}

// Completing a season: the new-map popup unless the coming season opens with a bonus race (or maps
// are random), and the rate-us panel once, the first time with a season above 2.
TEST(GameManagerRules, CompleteSeasonShowsTheMapPopupAndRateUsOnce) {
    struct Case {
        int season;
        bool randomMap;
        bool popup;
        int rateUs;
    };
    const Case cases[] = {{2, false, true, 0}, {3, false, false, 1}, {4, false, true, 1},
                          {4, true, false, 1}, {5, false, false, 1}, {9, false, false, 1}};
    for (const Case& c : cases) {
        FlowScene scene;
        TuningController::RandomMap = c.randomMap;
        engine::Settings::SetInt("CurrentSeason", c.season);
        scene.StartUp();
        scene.manager->SetUserActionOnFinish(FinishAction::CompleteSeason);
        EXPECT_EQ(scene.manager->showMapPopup, c.popup) << c.season;
        EXPECT_EQ(scene.services.panels.rateUs, c.rateUs) << c.season;
        EXPECT_EQ(scene.services.panels.Last(), PanelType::MainMenu);
        EXPECT_EQ(scene.services.ads.interstitials, 1);
        scene.manager->SetUserActionOnFinish(FinishAction::CompleteSeason);
        EXPECT_EQ(scene.services.panels.rateUs, c.rateUs) << "only once";
        EXPECT_EQ(engine::Settings::GetInt("RateUsShown"), c.rateUs);
    }
}

// When a bonus race is due: a season whose (season − 1) is a multiple of the frequency, before its
// first win, not played yet this season unless the player asked to race it again. A frequency of 0
// leaves the remainder season − 1.
TEST(GameManagerRules, BonusRaceIsDueOncePerQualifyingSeason) {
    struct Case {
        int season, frequency, stage;
        bool retry;
        int lastPlayed;
        bool due;
    };
    const Case cases[] = {
        {1, 2, 0, false, 0, false}, {2, 2, 0, false, 0, false}, {3, 2, 0, false, 0, true},  {3, 2, 1, false, 0, false},
        {3, 2, 0, false, 2, false}, {3, 2, 0, true, 2, true},   {5, 2, 0, false, 2, true},  {2, 1, 0, false, 0, true},
        {1, 1, 0, false, 0, false}, {1, 0, 0, true, 0, true},   {1, 0, 0, false, 0, false}, {3, 0, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        FlowScene scene;
        TuningController::BonusModeFrequency = c.frequency;
        engine::Settings::SetInt("CurrentSeason", c.season);
        engine::Settings::SetInt("CurrentStage", c.stage);
        engine::Settings::SetInt("LastPlayedBonusLevelID", c.lastPlayed);
        scene.StartUp();
        scene.manager->bonusRetry = c.retry;
        EXPECT_EQ(scene.manager->ShouldGoBonusMode(), c.due)
            << "season " << c.season << " frequency " << c.frequency << " stage " << c.stage;
    }
}

// The bonus race: the search shows the bonus loading screen; its end starts a single-runner
// fixed-lap race on the stored map with the bonus gold path. Once played it is not offered again in
// that season, unless the player races it again.
TEST(GameManagerRules, BonusRaceFromSearchToRaceAgain) {
    for (int tunedLaps : {4, 0, -3}) {
        FlowScene scene;
        EventLog events;
        TuningController::LapCountOnBonus = tunedLaps;
        engine::Settings::SetInt("CurrentSeason", 3);
        engine::Settings::SetInt("LastBonusLevelID", 2);
        scene.StartUp();

        scene.InFrame([&] { scene.manager->StartSearching(); });
        EXPECT_TRUE(events.searching.empty()) << "no search screen for a bonus race";
        EXPECT_EQ(scene.services.bonus.loadings, 1);
        EXPECT_EQ(scene.services.panels.Last(), PanelType::Empty);
        EXPECT_TRUE(scene.manager->IsInBonusMode());
        EXPECT_EQ(scene.LogCount("go to bonus mode"), 1);

        scene.InFrame([&] { scene.services.bonus.FinishLoading(); });
        EXPECT_EQ(scene.manager->GetCurrentGameMode(), GameMode::fixedLap);
        EXPECT_EQ(scene.manager->GetLapTotal(), tunedLaps >= 1 ? tunedLaps : 2);
        EXPECT_EQ(engine::Settings::GetInt("LastPlayedBonusLevelID"), 2);
        EXPECT_EQ(scene.services.bonus.hiddenLoadings, 1);
        EXPECT_EQ(scene.services.panels.Last(), PanelType::GamePlay);
        EXPECT_EQ(scene.CurrentLevelName(), "Course2");
        Level* level = scene.manager->currentLevel.get();
        EXPECT_TRUE(level->bonusGoldPath->activeSelf());
        EXPECT_FALSE(level->normalGoldPath->activeSelf());
        EXPECT_EQ(scene.manager->GetActivePlayers(), std::vector<Controller*>{scene.Human()});

        scene.RunFor(3.6);
        for (int lap = 0; lap < scene.manager->GetLapTotal(); ++lap) Laps(scene, {0});
        scene.RunFor(3.0);
        ASSERT_EQ(events.finished.size(), 1u);
        EXPECT_EQ(events.finished[0], std::make_pair(GameMode::fixedLap, 1));
        EXPECT_FALSE(engine::Settings::HasKey("MyRecords")) << "bonus races keep no records";
        EXPECT_EQ(engine::Settings::GetInt("CurrentStage", 0), 0) << "nor season progress";

        EXPECT_FALSE(scene.manager->ShouldGoBonusMode()) << "played this season";
        scene.manager->RestartBonusLevel();
        EXPECT_EQ(scene.services.bonus.hiddenFinishes, 1);
        EXPECT_EQ(scene.services.bonus.loadings, 2) << "racing it again";
        scene.manager->ExitOnBonus();
        EXPECT_FALSE(scene.manager->bonusRetry);
        EXPECT_TRUE(scene.manager->showMapPopup);
        EXPECT_EQ(scene.services.panels.Last(), PanelType::MainMenu);
        scene.manager->StartSearching();
        EXPECT_EQ(scene.services.bonus.loadings, 2);
        EXPECT_FALSE(scene.manager->IsInBonusMode()) << "the next search is a normal race";
    }
}

// A record attempt: one runner, three fixed laps on the chosen map, set up at the end of the frame
// without a search; the record mode lasts until the next search.
TEST(GameManagerRules, RecordAttemptStartsAtTheEndOfTheFrame) {
    FlowScene scene;
    EventLog events;
    scene.StartUp();
    TuningController::ClassicModeOn = false;
    scene.manager->gameMode = GameMode::battleRoyale;
    bool setUpInFrame = true;
    scene.InFrame([&] {
        scene.manager->StartGameToWorldRecord(3);
        setUpInFrame = !events.created.empty();
    });
    EXPECT_FALSE(setUpInFrame) << "the set-up waits for the end of the frame";
    ASSERT_EQ(events.created.size(), 1u);
    EXPECT_TRUE(events.searching.empty());
    EXPECT_TRUE(scene.manager->IsInRecordMode());
    EXPECT_FALSE(scene.manager->IsInBonusMode());
    EXPECT_EQ(scene.manager->GetCurrentGameMode(), GameMode::fixedLap);
    EXPECT_EQ(scene.manager->GetLapTotal(), 3);
    EXPECT_EQ(scene.manager->GetCurrentLevelID(), 3);
    EXPECT_EQ(scene.CurrentLevelName(), "Course3");
    EXPECT_EQ(scene.services.panels.shown, (std::vector<PanelType>{PanelType::Empty, PanelType::GamePlay}));
    EXPECT_EQ(scene.manager->GetActivePlayerOnGame(), 1);
    EXPECT_EQ(scene.LogCount("start map: 3 to break record"), 1);

    scene.RunFor(3.6);
    EXPECT_EQ(events.started.size(), 1u);
    for (int lap = 0; lap < 3; ++lap) Laps(scene, {0});
    scene.RunFor(3.0);
    ASSERT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.finished[0], std::make_pair(GameMode::fixedLap, 1));
    EXPECT_TRUE(engine::Settings::GetString("MyRecords").find("\"mapID\":3") != std::string::npos)
        << engine::Settings::GetString("MyRecords");
    EXPECT_EQ(engine::Settings::GetInt("CurrentStage", 0), 0) << "seasons are untouched";
    scene.manager->StartSearching();
    EXPECT_FALSE(scene.manager->IsInRecordMode());
}

// A whole fixed-lap race on the fixture course: the runners run on their own, each crossing of the
// finish line is a lap (the line puts them back at the start), three laps end the human's race and
// its time goes into the personal records.
TEST(GameManagerRules, ARaceRunsItsLapsOnTheFixtureCourse) {
    FlowScene scene({.running = true});
    EventLog events;
    std::vector<std::string> laps;
    auto token =
        Controller::LapFinishedEvent.Add([&](Controller* runner) { laps.push_back(runner->gameObject()->name()); });
    scene.StartUp();
    StartRace(scene);
    scene.RunFor(3.0);
    EXPECT_EQ(laps.size(), 0u) << "the line is 30 m from the start";
    scene.RunFor(17.0);
    Controller::LapFinishedEvent.Remove(token);

    ASSERT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.finished[0].first, GameMode::fixedLap);
    EXPECT_EQ(laps.size(), 12u) << "four runners, three laps each";
    EXPECT_EQ(scene.manager->GetFinishedPlayers().size(), 4u);
    const std::string records = engine::Settings::GetString("MyRecords");
    const auto at = records.find("\"time\":");
    ASSERT_NE(at, std::string::npos) << records;
    EXPECT_NEAR(std::stof(records.substr(at + 7)), 3 * 30.0f / 8.0f, 0.5f) << records;
}
