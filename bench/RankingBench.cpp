// The rank computation of a five-runner race on the test course: the frames of its passes (one
// runner's path planned per frame, then the sort and the rank hand-out), against the same frames
// without ranking, and the sort alone.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/race/NavMeshManager.h"
#include "game/race/RankData.h"
#include "game/runner/Controller.h"
#include "tests/engine/navigation/TestCourse.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Vector3;

// Runners spread over the course, the farthest first in the list.
const Vector3 kPositions[] = {{2, 1, 0}, {8, 1, 0}, {15, 1, 0}, {25, 4, 0}, {33, 1, 0}};

std::vector<game::Controller*> PlaceRunners() {
    std::vector<game::Controller*> runners;
    for (int i = 0; i < 5; ++i) {
        auto* object = engine::GameObject::Create("Runner" + std::to_string(i));
        object->transform()->SetPosition(kPositions[i]);
        auto* runner = object->AddComponent<game::Controller>();
        runner->playerID = i;
        runner->isGamePlaying = true;
        runner->isPlayerActive = true;
        runners.push_back(runner);
    }
    return runners;
}

void BM_RankingFrame(benchmark::State& state) {
    const bool ranking = state.range(0) != 0;
    engine::Runtime runtime;
    const auto mesh = navtest::BuildCourse();
    if (!mesh) {
        state.SkipWithError("the course did not build");
        return;
    }
    engine::NavMesh::SetActive(mesh);
    const std::vector<game::Controller*> runners = PlaceRunners();
    auto* level = engine::GameObject::Create("Level");
    auto* manager = level->AddComponent<game::NavMeshManager>();
    manager->agent = engine::GameObject::Create("Agent", level->transform())->AddComponent<engine::NavAgent>();
    manager->InitNavNesh(runners, navtest::kFinish);
    runtime.RunFrames(2);

    int passes = 0;
    bool wasRunning = false;
    for (auto _ : state) {
        // The runners creep along the course so that every path is planned afresh.
        for (game::Controller* runner : runners) {
            engine::Transform* t = runner->transform();
            Vector3 p = t->position();
            p.x = p.x + 0.01f;
            if (p.x > 36.0f) p.x = 2.0f;
            t->SetPosition(p);
        }
        if (ranking) manager->UpdateRanks();
        runtime.RunFrame();
        if (wasRunning && manager->lastUpdateFinished) ++passes;
        wasRunning = !manager->lastUpdateFinished;
    }
    state.counters["passes"] = benchmark::Counter(passes);
}
BENCHMARK(BM_RankingFrame)->Arg(0)->Arg(1)->ArgNames({"ranking"});

void BM_RankSortFiveRunners(benchmark::State& state) {
    engine::Runtime runtime;
    const std::vector<game::Controller*> runners = PlaceRunners();
    std::vector<game::RankData> ranks;
    for (game::Controller* runner : runners) ranks.emplace_back(0.0f, runner);
    float shift = 0.0f;
    for (auto _ : state) {
        // New distances each time, so the order changes from pass to pass.
        for (std::size_t i = 0; i < ranks.size(); ++i)
            ranks[i].distance = static_cast<float>((i * 7 + static_cast<std::size_t>(shift)) % 5);
        shift += 1.0f;
        game::RankData::Sort(ranks);
        benchmark::DoNotOptimize(ranks.data());
    }
}
BENCHMARK(BM_RankSortFiveRunners);

}  // namespace
