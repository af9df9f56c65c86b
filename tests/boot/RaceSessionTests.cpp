// The headless race session on stored progress left by an earlier run of the program.

#include "game/boot/RaceSession.h"

#include "engine/core/Objects.h"
#include "engine/storage/Settings.h"
#include "game/obstacles/SwingRotate.h"
#include "game/runner/Controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A settings store as an earlier run left it: season 3, stage 0, the bonus race of season 3 not
// yet played, and map 5 as the stored bonus map.
fs::path StoreWithABonusRaceDue() {
    const fs::path path = fs::temp_directory_path() / ("parkour_boot_" + std::to_string(::getpid()) + "_bonus.db");
    fs::remove(path);
    engine::Settings::OpenFile(path);
    engine::Settings::SetInt("CurrentSeason", 3);
    engine::Settings::SetInt("CurrentStage", 0);
    engine::Settings::SetString("CompletedMapIDs", "_0_1");
    engine::Settings::SetInt("LastBonusLevelID", 4);
    engine::Settings::SetInt("LastPlayedBonusLevelID", 0);
    engine::Settings::UseMemory();
    return path;
}

// After a restart the season's current map is not the bonus map: the report and the picture's
// title name the level that was raced.
TEST(RaceSession, ABonusRaceAfterARestartNamesTheBonusMap) {
    const fs::path store = StoreWithABonusRaceDue();
    game::RaceOptions options;
    options.settingsPath = store;
    options.keepCapture = true;
    const game::SessionReport report = game::RunRaceSession(options);
    fs::remove(store);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    ASSERT_EQ(report.races.size(), 1u);
    const game::RaceResult& race = report.races[0];
    ASSERT_TRUE(race.bonus);
    EXPECT_EQ(race.mapId, 5);
    EXPECT_EQ(race.mapName, "Level05");
    ASSERT_TRUE(report.lastCapture);
    EXPECT_NE(report.lastCapture->title.find("map 5 \"Level05\""), std::string::npos) << report.lastCapture->title;
}

}  // namespace

TEST(RaceSessionPause, APauseMidSwingHoldsTheRideAndTheRaceGoesOnAsIfNeverPaused) {
    game::RaceOptions options;
    options.mapId = 4;  // its first swing is ridden from about 10.4 s
    options.fresh = true;
    const game::SessionReport plain = game::RunRaceSession(options);
    ASSERT_EQ(plain.exitCode, 0) << plain.error;

    int frames = 0;
    int pauses = 0;
    int ridersWhilePaused = 0;
    bool swingsHeld = true;
    options.pauseRequested = [&frames] { return ++frames == 660; };  // 11 s into the session
    options.waitForResume = [&] {
        ++pauses;
        for (const game::SwingRotate* swing : engine::FindObjectsOfType<game::SwingRotate>())
            swingsHeld &= swing->isPaused;
        for (const game::Controller* runner : engine::FindObjectsOfType<game::Controller>()) {
            if (runner->GetState() == game::PlayerState::OnSwing) ++ridersWhilePaused;
        }
    };
    const game::SessionReport paused = game::RunRaceSession(options);
    ASSERT_EQ(paused.exitCode, 0) << paused.error;
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(swingsHeld) << "a swing did not learn of the pause";
    EXPECT_GT(ridersWhilePaused, 0) << "the pause came when nobody was on a swing";
    EXPECT_EQ(paused.positionHash, plain.positionHash);
    ASSERT_EQ(paused.races.size(), 1u);
    EXPECT_EQ(paused.races[0].time, plain.races[0].time);
}

// The autopilot at its best skill taps like a quick player: against a new player's computer
// runners it wins every map, and a season run does not stall on any of them.
TEST(RaceSessionSkill, TheBestSkillWinsEveryMapAndASeasonRunGoesPastSeasonThree) {
    for (int map = 1; map <= 6; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        game::RaceOptions options;
        options.mapId = map;
        options.skill = 100;
        options.fresh = true;
        const game::SessionReport report = game::RunRaceSession(options);
        ASSERT_EQ(report.exitCode, 0) << report.error;
        ASSERT_EQ(report.races.size(), 1u);
        EXPECT_TRUE(report.races[0].won) << "rank " << report.races[0].rank;
    }

    game::RaceOptions season;
    season.skill = 100;
    season.races = 16;
    season.fresh = true;
    const game::SessionReport report = game::RunRaceSession(season);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    EXPECT_GT(report.season, 3);
    EXPECT_GE(report.completedMaps.size(), 5u);
}
