// The companions' per-frame cost: Health's frame step (renderer collection, the nearest-enemy
// search over 20 tagged enemies, the reach test and the timers) and ItemManager's fixed step with
// four counters (count updates and counter refreshes under the canvas). Each call is timed on its
// own, so the median and the 99th percentile are reported beside the mean.

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/companions/Health.h"
#include "game/controllers/companions/ItemManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

void MakeCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    engine::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::Canvas>()->Refresh();
}

// Times every call of `run`; reports median and p99 in microseconds.
template <class Run>
void TimeCalls(benchmark::State& state, Run run) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

// A player with a drawn body among 20 enemies in a ring, one of them in reach, and a few hundred
// untagged objects the search walks past.
void BM_HealthFrameStep(benchmark::State& state) {
    engine::Debug::SetLogEnabled(false);
    engine::Runtime runtime;
    engine::RegisterEngineTypes();
    MakeCanvas();
    for (int i = 0; i < 300; ++i)
        GameObject::Create("Scenery")->transform()->SetPosition({static_cast<float>(i), 0.0f, 30.0f});
    for (int i = 0; i < 20; ++i) {
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->SetTag("Enemy");
        const float angle = static_cast<float>(i) * 18.0f * engine::Mathf::Deg2Rad;
        const float radius = i == 0 ? 2.0f : 8.0f;
        enemy->transform()->SetPosition({radius * engine::Mathf::Sin(angle), 0, radius * engine::Mathf::Cos(angle)});
    }
    GameObject* player = GameObject::Create("Player");
    for (int i = 0; i < 4; ++i) {
        GameObject::Create("Part", player->transform())->AddComponent<engine::MeshRenderer>();
    }
    auto* health = player->AddComponent<controllers::Health>();
    runtime.RunFrameWithFixedSteps(1);
    TimeCalls(state, [&] {
        health->FrameStep();
        if (health->invincibilityTimer > 2.0f) health->BlinkOut();  // keep blinking
    });
    benchmark::DoNotOptimize(health->nearestEnemy.get());
}
BENCHMARK(BM_HealthFrameStep);

// Four item kinds with icons and numbers under the canvas, one count changing every step.
void BM_ItemManagerFixedStep(benchmark::State& state) {
    engine::Debug::SetLogEnabled(false);
    engine::Runtime runtime;
    engine::RegisterEngineTypes();
    MakeCanvas();
    GameObject* player = GameObject::Create("Player");
    auto* items = player->AddComponent<controllers::ItemManager>();
    items->itemList.clear();
    for (const char* tag : {"Coin", "Gem", "Key", "Star"}) {
        controllers::ItemManager::ItemList entry;
        entry.itemTag = tag;
        entry.itemUI = std::string(tag) + "Icon";
        entry.useItemLimit = false;
        items->itemList.push_back(entry);
    }
    runtime.RunFrames(3);  // the counters are built and set up
    TimeCalls(state, [&] {
        items->itemList[0].currentValue += 1;
        items->FixedUpdate();
    });
    benchmark::DoNotOptimize(items->itemList[0].itemCount.data());
}
BENCHMARK(BM_ItemManagerFixedStep);

}  // namespace
