// Races on the game's levels: the real race flow with five computer runners (controllers, state
// detection, contact dispatch, riding controls, computer drivers, physics, coins and the rank
// computation), single thread, virtual clock.
//  - BM_EveryObstacleRaceFrame: one frame of a race on the every-obstacle course, each frame timed on
//    its own for the median and the 99th percentile (argument: frames per second; at 50 every frame
//    has exactly one physics step).
//  - BM_LevelRace: whole three-lap races on each level (argument: map index); the counter
//    race_s_per_s is simulated race seconds per wall-clock second, beside the frames, the race and
//    wall seconds of one race and the median and 99th percentile of a frame (`make bench-race`).
//  - BM_RunnerCountRace / BM_RopeCountRace: whole races of the every-obstacle course against the
//    number of runners, and against the number of swinging ropes added above the course, so that
//    what grows with each can be read off (docs/performance.md).

#include "game/boot/LevelRace.h"

#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/race/GameManager.h"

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

// Skills spread evenly from 0 to 100 over `count` runners.
std::vector<int> SpreadSkills(int count) {
    if (count == 5) return level_race::kSpreadSkills;
    std::vector<int> skills;
    for (int i = 0; i < count; ++i) skills.push_back(count == 1 ? 50 : i * 100 / (count - 1));
    return skills;
}

std::unique_ptr<LevelRace> StartRace(int map, std::uint32_t seed, int framesPerSecond, int runners = 5) {
    auto race = std::make_unique<LevelRace>(seed, framesPerSecond, runners);
    if (!race->error().empty()) return nullptr;
    // The classic race has five places; every runner of a larger field is made to race too.
    race->manager()->activePlayerCount = std::max(runners, 5);
    if (!race->Start(map, SpreadSkills(runners))) return nullptr;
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

// Ropes hung far above the course, where no runner rides them: a push whenever the lowest
// segment comes nearly to rest keeps every one of them swinging, so each is solved in every step.
class ExtraRopes {
public:
    bool Hang(int count) {
        ropes_.clear();
        for (int i = 0; i < count; ++i) {
            auto made = engine::InstantiateFromDocument("prefabs/rope");
            if (!made.ok()) return false;
            (*made)->transform()->SetPosition(engine::Vector3(20.0f * static_cast<float>(i), 200.0f, 0.0f));
            ropes_.push_back((*made)->GetComponent<game::RopeSpawn>());
        }
        return true;
    }
    void KeepSwinging() {
        for (game::RopeSpawn* rope : ropes_) {
            if (rope->ropeParts.empty()) continue;
            engine::Rigidbody& lowest = *rope->ropeParts.back();
            if (lowest.velocity().magnitude() < 0.5f) {
                lowest.AddForce(engine::Vector3(300.0f, 0.0f, 0.0f), engine::ForceMode::Force);
            }
        }
    }

private:
    std::vector<game::RopeSpawn*> ropes_;
};

// Whole three-lap races at 60 frames per second, every frame timed on its own.
void WholeRaces(benchmark::State& state, int map, int runners, int extraRopes) {
    std::uint32_t seed = 1;
    double raceSeconds = 0.0;
    double wallSeconds = 0.0;
    std::vector<double> frameNs;
    frameNs.reserve(1 << 17);
    ExtraRopes ropes;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<LevelRace> race = StartRace(map, seed++, 60, runners);
        const bool hung = race && ropes.Hang(extraRopes);
        state.ResumeTiming();
        if (!race || !hung) {
            state.SkipWithError("the race could not be set up");
            return;
        }
        while (!RaceOver(*race)) {
            const auto begin = std::chrono::steady_clock::now();
            ProfiledRaceFrame(*race);
            const double ns =
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
            frameNs.push_back(ns);
            wallSeconds += ns * 1e-9;
            ropes.KeepSwinging();
        }
        raceSeconds += race->raceTime();
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
    const double races = static_cast<double>(state.iterations());
    state.counters["frames"] = races > 0.0 ? static_cast<double>(frameNs.size()) / races : 0.0;
    state.counters["race_s"] = races > 0.0 ? raceSeconds / races : 0.0;
    state.counters["wall_s"] = races > 0.0 ? wallSeconds / races : 0.0;
    state.counters["race_s_per_s"] = wallSeconds > 0.0 ? raceSeconds / wallSeconds : 0.0;
    if (frameNs.empty()) return;
    std::sort(frameNs.begin(), frameNs.end());
    state.counters["median_us"] = Percentile(frameNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(frameNs, 0.99) / 1000.0;
}

void BM_LevelRace(benchmark::State& state) {
    WholeRaces(state, static_cast<int>(state.range(0)), 5, 0);
}
BENCHMARK(BM_LevelRace)->DenseRange(0, 5)->ArgName("map")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Cost growth on the every-obstacle course: against the number of runners, and against the number
// of swinging ropes added to its own.
void BM_RunnerCountRace(benchmark::State& state) {
    WholeRaces(state, kEveryObstacleMap, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_RunnerCountRace)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->ArgName("runners")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_RopeCountRace(benchmark::State& state) {
    WholeRaces(state, kEveryObstacleMap, 5, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RopeCountRace)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->ArgName("extra_ropes")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
