// One race per map through the program's own session, seeded: every runner's position in every
// frame is folded into a hash. The golden values pin the race bit for bit, so a change that moves
// any runner by one float step shows here; CI runs this test in the release, debug and asan
// builds, which therefore agree with each other.

#include "game/boot/RaceSession.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct MapHash {
    int map;
    std::uint64_t hash;
};

// Map 1 to 6, seed 1, a new player, the scene's default runners, one race each. The search screen
// draws from the same seeded source as the race (its tip and the computer runners' names) before
// the race is set up, so a change to what it draws moves these values too.
constexpr MapHash kGolden[] = {
    {1, 0x98a74d18d3bab4b0ull}, {2, 0x4bd84816acf45926ull}, {3, 0xb1dbc92365c5027dull},
    {4, 0xc2570e54f2f9cc39ull}, {5, 0x7554d9fb0f53b095ull}, {6, 0x2e25df87bca9f9f0ull},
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

}  // namespace
