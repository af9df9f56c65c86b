#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"
#include "game/progress/AILevels.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using game::FinishAction;
using game::GameManager;
using game::GameMode;
using game::MapRecordManager;
using game::SeasonManager;

namespace {

// A settings file in a fresh folder of its own, removed afterwards.
class SettingsFile {
public:
    SettingsFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "season-progress-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        path_ = folder_ / "settings.db";
    }
    ~SettingsFile() {
        engine::Settings::UseMemory();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opens the file as the current store, as the program does when it starts.
    void Open() const { ASSERT_TRUE(engine::Settings::OpenFile(path_).persistent()); }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

// One run of the program: a fresh scene on the stored file, with the keepers made anew.
struct ProgramRun {
    // The scene resets the keepers as it is made and destroyed.
    explicit ProgramRun(const SettingsFile& file) {
        file.Open();  // after the scene's own fresh in-memory store
        scene.StartUp();
    }
    game::testing::FlowScene scene;
};

}  // namespace

TEST(SeasonPersistence, ProgressSurvivesARestartOfTheProgram) {
    SettingsFile file;
    float bestTime = 0.0f;
    {
        ProgramRun run(file);
        EXPECT_EQ(SeasonManager::GetCurrentSeason(), 1);
        // A won race on map 0, with its time: season 1 completed.
        MapRecordManager::Instance().StartRecordTimer();
        run.scene.RunFrames(90);
        bestTime = MapRecordManager::Instance().GetElapsedTime();
        MapRecordManager::Instance().SubmitFinish(0, true);
        for (int win = 0; win < 3; ++win) game::AILevels::Instance().UpdateAILevel(1);
        run.scene.InFrame([] { GameManager::GameFinishedEvent.Raise(GameMode::fixedLap, 1); });
        run.scene.InFrame([&] { run.scene.manager->SetUserActionOnFinish(FinishAction::CompleteSeason); });
        run.scene.RunFrames(2);
        // A first win in season 2, and some gold and a name.
        run.scene.InFrame([] { GameManager::GameFinishedEvent.Raise(GameMode::fixedLap, 1); });
        run.scene.manager->SetGoldCount(1234);
        run.scene.manager->SavePlayerName("Runner7");
        game::ProgressPrefs::SetGameCount(2);
    }
    {
        ProgramRun run(file);
        EXPECT_EQ(SeasonManager::GetCurrentSeason(), 2);
        EXPECT_EQ(SeasonManager::GetCurrentStage(), 1);
        EXPECT_EQ(game::ProgressPrefs::GetCompletedMapIDsText(), "_0");
        EXPECT_EQ(run.scene.manager->GetCurrentMapID(), 1);
        EXPECT_FLOAT_EQ(MapRecordManager::Instance().GetRecords().GetBestTime(0), bestTime);
        EXPECT_EQ(engine::Settings::GetInt("PlayerGoldCount"), 1234);
        EXPECT_EQ(run.scene.manager->GetPlayerName(), "Runner7");
        EXPECT_TRUE(game::ProgressPrefs::IsOldUserMigrationDone());
        // 25 after three wins, and 10 lower again at this later start.
        EXPECT_EQ(game::AILevels::Instance().CurrentAILevel(), 15);
        EXPECT_EQ(game::AILevels::Instance().GetIncreaseAmount(), 5);
    }
}
