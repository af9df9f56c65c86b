// The game's levels are raceable: on each, five computer runners of skills from 0 to 100 race the
// real race flow for three laps on the virtual clock and all finish, none leaves the course or its
// plane, every grounded runner can be ranked, and each rides every riding obstacle of the level.

#include "game/boot/LevelRace.h"

#include "engine/core/Debug.h"
#include "game/obstacles/CoinManager.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/Zipline.h"
#include "game/progress/WorldRecordData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using game::PlayerState;
using level_race::LevelRace;

constexpr int kLevelCount = 6;
constexpr int kLaps = 3;
// Game seconds a runner may take for one lap before the race counts as stuck (the slowest lap of
// any level takes under 40).
constexpr float kLapLimit = 60.0f;

// The riding states a runner must have been in on a level with these obstacles.
std::vector<std::pair<PlayerState, const char*>> RidesOf(const game::Level& level) {
    const engine::GameObject& root = *level.gameObject();
    std::vector<std::pair<PlayerState, const char*>> rides;
    if (root.GetComponentInChildren<game::Swing>(true)) rides.emplace_back(PlayerState::OnSwing, "swing");
    if (root.GetComponentInChildren<game::RopeSpawn>(true)) rides.emplace_back(PlayerState::OnRope, "rope");
    if (root.GetComponentInChildren<game::PolePlatform>(true)) rides.emplace_back(PlayerState::OnPole, "pole");
    if (root.GetComponentInChildren<game::LadderPlatform>(true)) rides.emplace_back(PlayerState::OnLadder, "ladder");
    if (root.GetComponentInChildren<game::Zipline>(true)) rides.emplace_back(PlayerState::OnZipline, "zipline");
    return rides;
}

class LevelRaceTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelRaceTest, FiveComputerRunnersFinishThreeLaps) {
    const int map = GetParam();
    LevelRace race(static_cast<std::uint32_t>(map) + 1);
    ASSERT_TRUE(race.error().empty()) << race.error();
    ASSERT_TRUE(race.Start(map)) << race.error();
    game::Level* level = race.manager()->currentLevel.get();
    const std::string file = race.library().entries()[static_cast<std::size_t>(map)].file;
    SCOPED_TRACE(file);

    // The game manager's race set-up: its gold path laid with coins, all runners on the start.
    game::CoinManager* coins = game::CoinManager::Instance();
    ASSERT_NE(coins, nullptr);
    if (level->normalGoldPath) {
        EXPECT_FALSE(coins->activeCoins.empty()) << "no coins on the normal gold path";
    }

    const bool finished = race.Run(kLaps, kLapLimit);
    EXPECT_TRUE(finished) << race.fault();
    EXPECT_EQ(race.log().Count(engine::LogType::Error), 0) << "errors were logged during the race";

    const auto rides = RidesOf(*level);
    for (std::size_t i = 0; i < race.runners().size(); ++i) {
        SCOPED_TRACE(race.Name(i) + " of skill " + std::to_string(static_cast<int>(race.Skill(i))));
        const level_race::RunnerLog& log = race.logs()[i];
        EXPECT_EQ(race.LapsOf(i), kLaps);
        EXPECT_TRUE(std::is_sorted(log.lapTimes.begin(), log.lapTimes.end()));
        EXPECT_GT(log.navChecks, 0) << "the runner was never measured on the navigation mesh";
        for (const auto& [state, name] : rides) {
            EXPECT_TRUE(log.states.count(state)) << "never rode the " << name;
        }
        if (level->gameObject()->GetComponentInChildren<game::SlidePlatform>(true)) {
            EXPECT_TRUE(log.slid) << "never slid down the slide";
        }
    }

    // The world record of the map is within reach of the computer runners but not beaten by them.
    if (finished) {
        float fastest = 1e9f;
        for (const level_race::RunnerLog& log : race.logs()) fastest = std::min(fastest, log.lapTimes.back());
        const float record = race.manager()->worldRecord.GetWorldRecord(map);
        EXPECT_GT(record, 0.8f * fastest) << "the record of " << record << " s is out of reach of " << fastest;
        EXPECT_LE(record, fastest) << "a computer runner beat the world record";
    }

    // The bonus gold path is laid too, where the level has one.
    if (level->bonusGoldPath) {
        level->SetGoldType(game::GoldType::Bonus);
        coins->CreateLevelCoins();
        EXPECT_FALSE(coins->activeCoins.empty()) << "no coins on the bonus gold path";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRaceTest, ::testing::Range(0, kLevelCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Map" + std::to_string(info.param + 1);
                         });

}  // namespace
