/*
 * Plays race results and finish-panel choices through a started scene and checks the season, the
 * stage and the order of the events. A result is handled in two steps: the finish event moves the
 * stored progress and reports stage and result at once, then the player's choice lets the season
 * change or the stage reset be reported. Progress is reached through static functions and the
 * season keeper is one shared instance, so the fixture resets it around each test. The last test
 * needs no race and checks the win count alone.
 */
#include "game/progress/SeasonManager.h"

#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/progress/ProgressPrefs.h"
#include "game/race/GameManager.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::FinishAction;
using game::GameManager;
using game::GameMode;
using game::SeasonManager;
using game::SeasonResult;

namespace {

// What the season keeper tells its listeners.
struct SeasonEvents {
    std::vector<std::string> order;  // "season 2", "stage 1", "reset 3", "result 1"
    int seasonChanged = 0;
    int stageChanged = 0;
    int stageReset = 0;
    int results = 0;

    // The listeners keep a pointer to this object, so it must not be copied or moved, and no event
    // may be raised after its end while they are still added.
    explicit SeasonEvents(SeasonManager& seasons) {
        seasons.SeasonChanged.Add([this](int season) {
            ++seasonChanged;
            order.push_back("season " + std::to_string(season));
        });
        seasons.StageChanged.Add([this](int stage) {
            ++stageChanged;
            order.push_back("stage " + std::to_string(stage));
        });
        seasons.StageReset.Add([this](int season) {
            ++stageReset;
            order.push_back("reset " + std::to_string(season));
        });
        seasons.GameResultProcessed.Add([this](GameMode, int rank) {
            ++results;
            order.push_back("result " + std::to_string(rank));
        });
    }
};

class SeasonManagerTest : public ::testing::Test {
protected:
    void SetUp() override { seasons.Reset(); }
    void TearDown() override { seasons.Reset(); }

    // The human's race ends with `rank` (the game manager's finish sequence raises the event).
    void FinishRace(int rank, GameMode mode = GameMode::fixedLap) {
        scene.InFrame([=] { GameManager::GameFinishedEvent.Raise(mode, rank); });
    }
    // The player's button on the finish panel, then the frames the season keeper needs to see it.
    void Choose(FinishAction action) {
        scene.InFrame([this, action] { scene.manager->SetUserActionOnFinish(action); });
        scene.RunFrames(2);
    }

    // The stage is the number of wins already made in the season: Store(7, 2) is one win short of
    // completing a season that needs three.
    static void Store(int season, int stage) {
        SeasonManager::SetCurrentSeason(season);
        SeasonManager::SetCurrentStage(stage);
    }

    SeasonManager& seasons = SeasonManager::Instance();
    // Built with the fixture but not started, so a test can store progress first and then see what
    // StartUp makes of it.
    game::testing::FlowScene scene;
};

}  // namespace

TEST_F(SeasonManagerTest, FreshInstallationWinsTheFirstSeasonWithOneRace) {
    scene.StartUp();
    SeasonEvents events(seasons);
    EXPECT_EQ(SeasonManager::GetCurrentSeason(), 1);
    EXPECT_EQ(SeasonManager::GetCurrentStage(), 0);
    EXPECT_EQ(seasons.GetStageCount(), 1);

    FinishRace(1);
    EXPECT_EQ(seasons.lastResult, SeasonResult::SeasonCompleted);
    // The stored season moves on with the result itself; the choice further down affects when the
    // listeners hear of it.
    EXPECT_EQ(SeasonManager::GetCurrentSeason(), 2);
    EXPECT_EQ(SeasonManager::GetCurrentStage(), 0);
    EXPECT_EQ(game::ProgressPrefs::GetCompletedMapIDsText(), "_0");
    EXPECT_EQ(engine::Settings::GetInt("LastCompletedMapID"), 0);
    // The full count at once; the new season only once the player has chosen.
    EXPECT_EQ(events.order, (std::vector<std::string>{"stage 1", "result 1"}));

    scene.RunFrames(3);
    EXPECT_EQ(events.seasonChanged, 0) << "no choice yet";
    Choose(FinishAction::CompleteSeason);
    EXPECT_EQ(events.order, (std::vector<std::string>{"stage 1", "result 1", "season 2"}));
    EXPECT_EQ(scene.manager->UserActionOnFinish(), FinishAction::Nothing) << "the choice is used up";
    EXPECT_EQ(scene.manager->GetCurrentMapID(), 1) << "the next season plays the next map";
    // The count now belongs to season 2, which needs two wins where season 1 needed one.
    EXPECT_EQ(seasons.GetStageCount(), 2);
}

// Each case starts from a stored season and stage, ends one race with the given rank and then
// makes one choice. A win adds a stage and, at the season's count, moves to the next season with
// stage 0. A loss changes nothing by itself; Exit after it clears the stage, provided
// SeasonRewardedStatus is set. TryAgain after a completed season keeps the new season but reports
// no season change.
TEST_F(SeasonManagerTest, ResultsAndChoicesMoveSeasonAndStage) {
    struct Case {
        const char* name;
        int season, stage, rank;
        FinishAction action;
        bool rewardedStatus;
        SeasonResult result;
        int seasonAfter, stageAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"season 2 needs two wins",
         2,
         0,
         1,
         FinishAction::NextLevel,
         true,
         SeasonResult::LevelCompleted,
         2,
         1,
         {"stage 1", "result 1"}},
        {"second win of season 2, then exit",
         2,
         1,
         1,
         FinishAction::Exit,
         true,
         SeasonResult::SeasonCompleted,
         3,
         0,
         {"stage 2", "result 1", "season 3"}},
        {"a completed season and try again",
         2,
         1,
         1,
         FinishAction::TryAgain,
         true,
         SeasonResult::SeasonCompleted,
         3,
         0,
         {"stage 2", "result 1"}},
        {"third win of a 3-win season",
         7,
         2,
         1,
         FinishAction::CompleteSeason,
         true,
         SeasonResult::SeasonCompleted,
         8,
         0,
         {"stage 3", "result 1", "season 8"}},
        {"loss then exit resets the stage",
         3,
         2,
         2,
         FinishAction::Exit,
         true,
         SeasonResult::Failed,
         3,
         0,
         {"result 2", "reset 3"}},
        {"loss then try again keeps it",
         3,
         2,
         4,
         FinishAction::TryAgain,
         true,
         SeasonResult::Failed,
         3,
         2,
         {"result 4"}},
        {"no reset without the rewarded status",
         3,
         2,
         2,
         FinishAction::Exit,
         false,
         SeasonResult::Failed,
         3,
         2,
         {"result 2"}},
    };
    scene.StartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.season, c.stage);
        scene.manager->bonusMode = false;  // a try-again may have started a bonus search
        scene.manager->recordMode = false;
        game::TuningController::SeasonRewardedStatus = c.rewardedStatus;
        // Made after Store and before the race, so that the list holds what this one case reports.
        SeasonEvents events(seasons);
        FinishRace(c.rank);
        EXPECT_EQ(seasons.lastResult, c.result);
        Choose(c.action);
        EXPECT_EQ(SeasonManager::GetCurrentSeason(), c.seasonAfter);
        // The listeners hear the full count while the stored stage is already back at 0: the third
        // win of season 7 reports stage 3 and leaves season 8, stage 0.
        EXPECT_EQ(SeasonManager::GetCurrentStage(), c.stageAfter);
        EXPECT_EQ(events.order, c.events);
        // events ends with this pass of the loop, so its listeners have to go first; otherwise the
        // next case would call into a dead object.
        seasons.SeasonChanged.Clear();
        seasons.StageChanged.Clear();
        seasons.StageReset.Clear();
        seasons.GameResultProcessed.Clear();
    }
}

TEST_F(SeasonManagerTest, BonusRacesAndRecordAttemptsLeaveProgressAlone) {
    scene.StartUp();
    // A stage of 1 lets both mistakes show: a counted win would make it 2 and a reset would make
    // it 0.
    Store(3, 1);
    SeasonEvents events(seasons);
    // Each pass sets exactly one of the two modes, so either one has to be enough to keep the
    // result out.
    for (bool bonus : {true, false}) {
        scene.manager->bonusMode = bonus;
        scene.manager->recordMode = !bonus;
        FinishRace(1);
        FinishRace(3);
        // The last result is a loss, so in a normal race this Exit could clear the stage.
        Choose(FinishAction::Exit);
    }
    EXPECT_EQ(SeasonManager::GetCurrentSeason(), 3);
    EXPECT_EQ(SeasonManager::GetCurrentStage(), 1);
    EXPECT_TRUE(events.order.empty());
    EXPECT_EQ(game::ProgressPrefs::GetCompletedMapIDsText(), "");
}

TEST_F(SeasonManagerTest, ACompletedMapIsRecordedOnce) {
    scene.StartUp();
    game::ProgressPrefs::SetCompletedMapIDsText("_0_3");
    // Map 3 is already in the completed list. The win still completes the first season and sets
    // LastCompletedMapID, but the list must not get a second 3.
    scene.manager->currentMapIndex = 3;
    FinishRace(1);
    EXPECT_EQ(SeasonManager::GetCurrentSeason(), 2);
    EXPECT_EQ(engine::Settings::GetInt("LastCompletedMapID"), 3);
    EXPECT_EQ(game::ProgressPrefs::GetCompletedMapIDsText(), "_0_3");
}

TEST_F(SeasonManagerTest, StoredStagesBeyondTheCountRollOverAtStart) {
    Store(3, 5);  // season 3 needs 3 wins
    // Added before StartUp, because the roll-over happens during the start and its event would be
    // missed later.
    SeasonEvents events(seasons);
    scene.StartUp();
    EXPECT_EQ(SeasonManager::GetCurrentSeason(), 4);
    // 5 stored wins less the 3 of season 3 leave 2, and season 4 needs more than that, so the
    // roll-over stops there. No choice by the player is needed for it.
    EXPECT_EQ(SeasonManager::GetCurrentStage(), 2);
    EXPECT_EQ(events.order, (std::vector<std::string>{"season 4"}));

    // With thresholds that make every season a one-win season, several seasons roll over at once.
    Store(1, 2);
    // A single threshold gives a count of one win for the seasons up to it. From season 1 with 2
    // wins, one is used for season 1 and one for season 2, which ends at season 3, stage 0.
    game::TuningController::levelWinPoints = "100000";
    events.order.clear();
    // Runs the start-up check again in the same scene, now with the new thresholds and the newly
    // stored progress.
    scene.manager->LoadingFinished();
    EXPECT_EQ(SeasonManager::GetCurrentSeason(), 3);
    EXPECT_EQ(SeasonManager::GetCurrentStage(), 0);
    // Each season passed is reported in turn, not just the last one.
    EXPECT_EQ(events.order, (std::vector<std::string>{"season 2", "season 3"}));
}

TEST_F(SeasonManagerTest, AReloadedSceneCountsEachResultOnce) {
    scene.StartUp();
    Store(3, 0);
    seasons.Init();  // a second game manager's first frame after the scene was loaded again
    FinishRace(1);
    // If the second Init had added another listener for the finish event, the stage would be 2.
    // Season 3 needs three wins, so a double count could not be hidden by a roll-over.
    EXPECT_EQ(SeasonManager::GetCurrentStage(), 1);
}

// The count is the position, from one, of the first threshold that is not below the season: with
// {4, 9}, season 5 is past 4 but not past 9, which gives 2. A season beyond the last threshold
// keeps the last position, as 10001 does with 3, and an empty list gives 3.
TEST(SeasonManagerWinCount, ThresholdsGiveTheWinsPerSeason) {
    engine::Settings::UseMemory();
    engine::Runtime runtime;
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    struct Case {
        std::vector<int> thresholds;
        int season;
        int wins;
    };
    const Case cases[] = {
        {{1, 2, 10000}, 1, 1},
        {{1, 2, 10000}, 2, 2},
        {{1, 2, 10000}, 3, 3},
        {{1, 2, 10000}, 10000, 3},
        {{1, 2, 10000}, 10001, 3},
        {{}, 1, 3},
        {{4, 9}, 5, 2},
    };
    for (const Case& c : cases) {
        // Set on the manager directly, so the count is checked without the text form of the
        // thresholds used by the tuning values.
        manager->levelWinPoints = c.thresholds;
        SeasonManager::SetCurrentSeason(c.season);
        EXPECT_EQ(SeasonManager::Instance().GetStageCount(), c.wins) << "season " << c.season;
    }
    engine::Settings::UseMemory();
}
