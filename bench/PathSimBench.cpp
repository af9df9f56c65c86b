// The jump-path simulator on a real level (map 6), single thread, virtual clock.
//  - BM_TrampolinePath: one full trampoline path simulation from the pad's centre, look-ahead world
//    set-up and put-back included, as one level-editor click costs; median over repetitions. The
//    counter steps is the physics steps of the path.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/resources/SceneLoader.h"
#include "game/boot/GameBoot.h"
#include "game/obstacles/Trampoline.h"
#include "game/pathsim/PathSimTypes.h"
#include "game/pathsim/PhysicsSimulation.h"
#include "game/race/Level.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMap6 = 5;

void BM_TrampolinePath(benchmark::State& state) {
    game::GameBoot boot;
    game::BootOptions options;
    options.loadTuning = false;
    if (!boot.Start(options).ok() || !boot.LoadLevels("levels/index.json").ok() || !boot.library().At(kMap6)) {
        state.SkipWithError("map 6 could not be loaded");
        return;
    }
    game::RegisterPathSimTypes();
    engine::GameObject* level = engine::Instantiate(*boot.library().At(kMap6)->gameObject());
    if (!level->activeSelf()) level->SetActive(true);
    auto made = engine::InstantiateFromDocument("prefabs/path_simulator");
    auto* pad = level->GetComponentInChildren<game::Trampoline>();
    if (!made.ok() || !pad) {
        state.SkipWithError("no simulator or no trampoline");
        return;
    }
    auto* simulator = made.value()->GetComponent<game::PhysicsSimulation>();
    boot.runtime().RunFrame();
    engine::Debug::SetLogEnabled(false);
    const engine::Vector3 start = pad->GetPathStartPoints()[0];
    std::size_t steps = 0;
    for (auto _ : state) {
        const std::vector<engine::Vector3> path = simulator->TrampolineSimulation(start, *pad);
        simulator->ResetPlayer();
        steps = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    simulator->ClearOutcomes();
    engine::Debug::SetLogEnabled(true);
    state.counters["steps"] = static_cast<double>(steps);
}

BENCHMARK(BM_TrampolinePath)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
