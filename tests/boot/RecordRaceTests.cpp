// A record attempt played through the menus on the game scene: the main menu's record button, the
// map's row, the break-record button, a solo race the autopilot runs to the line, the end view
// with the run's time, and play-again starting the next attempt.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/UiDriver.h"
#include "game/boot/Autopilot.h"
#include "game/boot/GameBoot.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/Controller.h"
#include "game/services/ServiceSetup.h"
#include "game/store/StoreManager.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/UiTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using game::PanelType;

const std::string kRecords = "Menus/WorldRecord";

// Boots the whole game on the game scene and leaves it ready for menu clicks. A test alternates
// clicks through the driver with RunUntil, which runs frames until a condition holds; the
// conditions read the counters that the event handlers below fill in. The autopilot plays the race
// itself, so a test only presses buttons and waits.
class RecordRaceTest : public ::testing::Test {
protected:
    RecordRaceTest() {
        game::BootOptions options;
        options.seed = 3;
        EXPECT_TRUE(boot.Start(options).ok());
        input = std::make_shared<engine::ScriptedInputSource>();
        // The game reads its input from the same source the autopilot taps into; with two separate
        // sources the taps would never reach the runner.
        engine::Input::SetSource(input);
        const engine::Status scene = boot.LoadScene("scenes/game");
        EXPECT_TRUE(scene.ok()) << (scene.ok() ? "" : scene.error().message);
        EXPECT_TRUE(boot.LoadLevels("levels/index.json").ok());
        manager = boot.manager();
        // The manager and its players come from the loaded scene, so the autopilot can only be
        // attached after LoadScene.
        game::TapAutopilot::Attach(*manager->players.front(), input, 90);
        EXPECT_TRUE(game::StoreManager::CreateFromData().ok());
        game::CreateGameServices();
        panels = game::UiManagerNew::Instance();
        // The handlers are added before RunUntil below runs its first frame, so a loading-finished
        // event raised in those frames is caught.
        tokens[0] = game::GameManager::LoadingFinishedEvent.Add([this] { loaded = true; });
        tokens[1] = game::GameManager::LevelCreatedEvent.Add([this](game::Level*) { ++levels; });
        tokens[2] = game::GameManager::GameFinishedEvent.Add([this](game::GameMode, int rank) { finishedRank = rank; });
        tokens[3] = game::GameManager::StartSearchingEvent.Add([this] { ++searches; });
        EXPECT_TRUE(RunUntil([this] { return loaded; }, 10.0));
    }
    // The handlers capture this and the events are static, so a handler left behind would be
    // called on a destroyed fixture by a later test in the same process.
    ~RecordRaceTest() override {
        game::GameManager::LoadingFinishedEvent.Remove(tokens[0]);
        game::GameManager::LevelCreatedEvent.Remove(tokens[1]);
        game::GameManager::GameFinishedEvent.Remove(tokens[2]);
        game::GameManager::StartSearchingEvent.Remove(tokens[3]);
        engine::Input::SetSource(nullptr);
    }

    // The limit is counted on the engine's clock, not in wall time. The condition is checked
    // before the deadline, so one that already holds runs no frame, and one met by the last frame
    // still counts.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            boot.runtime().RunFrame();
        }
        return true;
    }
    std::string Read(const std::string& path) const {
        auto text = driver.ReadText(path);
        // A failed read comes back as its message in angle brackets, so the comparison that used
        // it fails and shows the reason.
        return text.ok() ? *text : "<" + text.error().message + ">";
    }

    game::GameBoot boot;
    std::shared_ptr<engine::ScriptedInputSource> input;
    game::GameManager* manager = nullptr;
    game::UiManagerNew* panels = nullptr;
    engine::UiDriver driver;
    engine::EventToken tokens[4]{};
    bool loaded = false;
    int levels = 0, searches = 0;
    // No race has finished while this is -1; the wait for the finish accepts any rank from 0 up.
    int finishedRank = -1;
};

TEST_F(RecordRaceTest, TheRecordButtonsRunASoloRaceToTheEndViewAndPlayAgain) {
    // Both values are taken before the first click, to be compared after the race.
    const int games = game::ProgressPrefs::GetGameCount();
    const int stage = game::SeasonManager::GetCurrentStage();
    ASSERT_TRUE(driver.Click("Menus/MainMenu/MainPanel/RecordButton"));
    // The first row is map index 0, the index under which the best time is looked up later.
    ASSERT_TRUE(driver.Click(kRecords + "/List/Grid/Row1"));
    ASSERT_TRUE(driver.Click(kRecords + "/Detail/BreakRecord"));

    ASSERT_TRUE(RunUntil([this] { return levels == 1; }, 1.0));
    EXPECT_TRUE(manager->IsInRecordMode());
    EXPECT_EQ(manager->GetActivePlayers().size(), 1u) << "alone against the clock";
    EXPECT_EQ(panels->CurrentPanel(), PanelType::GamePlay);
    ASSERT_TRUE(RunUntil([this] { return finishedRank >= 0; }, 300.0)) << "the record race ends";

    EXPECT_EQ(panels->CurrentPanel(), PanelType::WorldRecord);
    const float run = game::MapRecordManager::Instance().GetElapsedTime();
    ASSERT_GT(run, 0.0f);
    EXPECT_EQ(manager->lapCount, 3);
    // Exact float equality is meant: the stored best must be this very run's time, not a rounded
    // copy.
    EXPECT_EQ(game::MapRecordManager::Instance().GetRecords().GetBestTime(0), run) << "the first run is the best";
    EXPECT_TRUE(driver.IsVisible(kRecords + "/End/FinishTime"));
    EXPECT_EQ(Read(kRecords + "/End/FinishTime"), game::FormatSeconds(run));
    EXPECT_EQ(Read(kRecords + "/End/PersonalRecord"), game::FormatSeconds(run));
    EXPECT_TRUE(driver.IsVisible(kRecords + "/End/NewBest/Text")) << "a run equal to the best is a new record";
    EXPECT_EQ(game::ProgressPrefs::GetGameCount(), games) << "a record run is no played game";
    EXPECT_EQ(game::SeasonManager::GetCurrentStage(), stage) << "nor a season's stage";

    ASSERT_TRUE(driver.Click(kRecords + "/End/PlayAgain"));
    // The count runs on from the first attempt, so 2 means that play-again created a level of its
    // own.
    ASSERT_TRUE(RunUntil([this] { return levels == 2; }, 1.0));
    EXPECT_TRUE(manager->IsInRecordMode());
    EXPECT_EQ(manager->currentMapIndex, 0);
    EXPECT_EQ(panels->CurrentPanel(), PanelType::GamePlay);
    EXPECT_EQ(searches, 0) << "record attempts start without a search";
}

}  // namespace
