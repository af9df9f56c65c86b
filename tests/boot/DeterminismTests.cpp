// One race per map through the program's own session, seeded: every runner's position in every
// frame is folded into a hash. The golden values pin the race bit for bit, so a change that moves
// any runner by one float step shows here; CI runs this test in the release, debug and asan
// builds, which therefore agree with each other.

#include "engine/core/Objects.h"
#include "engine/resources/SceneLoader.h"
#include "game/boot/RaceSession.h"
#include "game/pathsim/LevelPaths.h"
#include "game/pathsim/PathSimTypes.h"
#include "game/pathsim/PhysicsSimulation.h"
#include "game/race/Level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct MapHash {
    int map;
    std::uint64_t hash;
};

// Map 1 to 6, seed 1, a new player, the scene's default runners, one race each. The search screen
// draws from the same seeded source as the race (its tip and the computer runners' names) before
// the race is set up, so a change to what it draws moves these values too.
constexpr MapHash kGolden[] = {
    {1, 0x98a74d18d3bab4b0ull}, {2, 0x4bd84816acf45926ull}, {3, 0x8bfeaefd2a172d37ull},
    {4, 0x63b8ce55e2ac7299ull}, {5, 0xd70f994b7c8ed231ull}, {6, 0x6631eb7ffa55f478ull},
};

TEST(Determinism, EveryMapRacesToItsGoldenPositionHash) {
    for (const MapHash& golden : kGolden) {
        game::RaceOptions options;
        options.mapId = golden.map;
        options.seed = 1;
        options.fresh = true;
        const game::SessionReport report = game::RunRaceSession(options);
        ASSERT_EQ(report.exitCode, 0) << "map " << golden.map << ": " << report.error;
        EXPECT_EQ(report.positionHash, golden.hash)
            << "map " << golden.map << " hash 0x" << std::hex << report.positionHash;
    }
}

TEST(Determinism, TwoSessionsInOneProcessRaceAlike) {
    game::RaceOptions options;
    options.mapId = 4;
    options.races = 2;
    options.fresh = true;
    const game::SessionReport first = game::RunRaceSession(options);
    const game::SessionReport second = game::RunRaceSession(options);
    ASSERT_EQ(first.exitCode, 0) << first.error;
    EXPECT_EQ(first.positionHash, second.positionHash);
    ASSERT_EQ(first.races.size(), second.races.size());
    for (std::size_t i = 0; i < first.races.size(); ++i) EXPECT_EQ(first.races[i].time, second.races[i].time);
}

// Every path action of map 6 run ten seconds into its race (the simulator placed in the scene
// then, its test runner asleep) leaves the race bit for bit as it was: same golden hash.
TEST(Determinism, PathSimulationsInTheMiddleOfARaceLeaveItAsItWas) {
    const MapHash& golden = kGolden[5];
    int simulations = 0;
    game::RaceOptions options;
    options.mapId = golden.map;
    options.seed = 1;
    options.fresh = true;
    options.onProgress = [&](const std::string& phase) {
        if (simulations > 0 || phase.find(", 10 s") == std::string::npos) return;
        game::Level* level = engine::FindObjectOfType<game::Level>();
        if (!level) return;
        game::RegisterPathSimTypes();
        auto made = engine::InstantiateFromDocument("prefabs/path_simulator");
        if (!made.ok()) return;
        auto* simulator = made.value()->GetComponent<game::PhysicsSimulation>();
        for (const game::ObstaclePaths& obstacle : game::CalculateLevelPaths(*level->gameObject(), *simulator)) {
            for (const game::PathOutcome& outcome : obstacle.outcomes) {
                if (outcome.stop != game::PathStop::Refused) ++simulations;
            }
        }
    };
    const game::SessionReport report = game::RunRaceSession(options);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    EXPECT_EQ(simulations, 7);  // three bounces, the slide, the rope, the swing, the pole
    EXPECT_EQ(report.positionHash, golden.hash) << "hash 0x" << std::hex << report.positionHash;
}

}  // namespace
