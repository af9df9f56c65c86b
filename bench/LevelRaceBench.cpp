// Races on the game's levels: the real race flow with five computer runners (controllers, state
// detection, contact dispatch, riding controls, computer drivers, physics, coins and the rank
// computation), single thread, virtual clock.
//  - BM_EveryObstacleRaceFrame: one frame of a race on the every-obstacle course, each frame timed on
//    its own for the median and the 99th percentile (argument: frames per second; at 50 every frame
//    has exactly one physics step).
//  - BM_LevelRace: whole three-lap races on each level (argument: map index); the counter
//    race_s_per_s is simulated race seconds per wall-clock second.

#include "game/boot/LevelRace.h"

#include "engine/core/Debug.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using level_race::LevelRace;

constexpr int kEveryObstacleMap = 5;
constexpr int kLaps = 3;
constexpr float kRaceLimit = 200.0f;  // seconds of race time: longer than any three-lap race

std::unique_ptr<LevelRace> StartRace(int map, std::uint32_t seed, int framesPerSecond) {
    auto race = std::make_unique<LevelRace>(seed, framesPerSecond);
    if (!race->error().empty() || !race->Start(map)) return nullptr;
    race->SetNavigationChecks(false);
    return race;
}

bool RaceOver(const LevelRace& race) {
    return race.AllDone(kLaps) || race.raceTime() > kRaceLimit;
}

// Every frame of a whole race goes through here and nowhere else, so that a profiler can be told
// to count these frames only, without the level set-up (docs/performance.md).
[[gnu::noinline]] void ProfiledRaceFrame(LevelRace& race) {
    race.Frame();
}

double Percentile(std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void BM_EveryObstacleRaceFrame(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    std::uint32_t seed = 1;
    std::unique_ptr<LevelRace> race = StartRace(kEveryObstacleMap, seed, fps);
    if (!race) {
        state.SkipWithError("the race could not be set up");
        return;
    }
    std::vector<double> frameNs;
    frameNs.reserve(1 << 16);
    int races = 1;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        race->runtime().RunFrame();
        const auto end = std::chrono::steady_clock::now();
        frameNs.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
        // The lap book (outside the timed frame); a new race with the next seed once this one is over.
        race->Record();
        if (RaceOver(*race)) {
            state.PauseTiming();
            race.reset();
            race = StartRace(kEveryObstacleMap, ++seed, fps);
            ++races;
            state.ResumeTiming();
            if (!race) {
                state.SkipWithError("the race could not be set up");
                return;
            }
        }
    }
    if (frameNs.empty()) return;
    std::sort(frameNs.begin(), frameNs.end());
    state.counters["median_us"] = Percentile(frameNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(frameNs, 0.99) / 1000.0;
    state.counters["races"] = races;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EveryObstacleRaceFrame)->Arg(50)->Arg(60)->ArgName("fps")->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_LevelRace(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    std::uint32_t seed = 1;
    double raceSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<LevelRace> race = StartRace(map, seed++, 60);
        state.ResumeTiming();
        if (!race) {
            state.SkipWithError("the race could not be set up");
            return;
        }
        const auto begin = std::chrono::steady_clock::now();
        while (!RaceOver(*race)) ProfiledRaceFrame(*race);
        const auto end = std::chrono::steady_clock::now();
        raceSeconds += race->raceTime();
        wallSeconds += std::chrono::duration<double>(end - begin).count();
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["race_s_per_s"] = wallSeconds > 0.0 ? raceSeconds / wallSeconds : 0.0;
    state.counters["race_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelRace)->DenseRange(0, 5)->ArgName("map")->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
