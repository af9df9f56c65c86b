// One frame with one physics step of the controller family's companions: the camera following a
// player along a corridor between walls (its wall test and near-plane edge casts are the work), and
// twenty enemies chasing a player with their health bars. Each frame is timed on its own, so the
// median and the 99th percentile are reported beside the mean, with the casts made per step.

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/companions/EnemyAI.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

constexpr float kCorridor = 200.0f;  // m of corridor ahead of the player
constexpr float kWalk = 0.1f;        // m the player moves per frame

double Percentile(std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void Box(const Vector3& center, const Vector3& size) {
    engine::GameObject* object = engine::GameObject::Create("Wall");
    object->transform()->SetPosition(center);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
}

void Setup() {
    engine::Debug::SetLogEnabled(false);
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<controllers::CameraController>();
    engine::TypeRegistry::Register<controllers::EnemyAI>();
    engine::Input::Reset();
}

// Times frames of `runtime` until the benchmark stops; `before` runs untimed ahead of each frame.
template <class Before>
void TimeFrames(benchmark::State& state, engine::Runtime& runtime, Before before) {
    long long casts = 0;
    engine::Physics::SetQueryObserver([&casts](const engine::QueryRecord&) { ++casts; });
    std::vector<double> frameNs;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        runtime.RunFrameWithFixedSteps(1);
        const auto end = std::chrono::steady_clock::now();
        frameNs.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
    }
    engine::Physics::SetQueryObserver(nullptr);
    engine::Input::Reset();
    if (frameNs.empty()) return;
    std::sort(frameNs.begin(), frameNs.end());
    state.counters["median_us"] = Percentile(frameNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(frameNs, 0.99) / 1000.0;
    state.counters["casts_per_step"] = static_cast<double>(casts) / static_cast<double>(frameNs.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_CameraFollowAlongWalls(benchmark::State& state) {
    Setup();
    engine::Runtime runtime;
    Box({0.0f, -0.5f, kCorridor * 0.5f}, {20.0f, 1.0f, kCorridor + 20.0f});
    // Walls close on both sides and a low ceiling, so the near plane keeps touching geometry.
    Box({-1.3f, 1.5f, kCorridor * 0.5f}, {0.5f, 3.0f, kCorridor + 20.0f});
    Box({1.3f, 1.5f, kCorridor * 0.5f}, {0.5f, 3.0f, kCorridor + 20.0f});
    Box({0.0f, 2.2f, kCorridor * 0.5f}, {3.0f, 0.3f, kCorridor + 20.0f});
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetLayer(2);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({0.0f, 1.5f, -3.0f});
    camera->AddComponent<engine::Camera>()->nearClipPlane = 0.3f;
    camera->AddComponent<controllers::CameraController>()->player = player->transform();
    for (int i = 0; i < 30; ++i) runtime.RunFrameWithFixedSteps(1);
    TimeFrames(state, runtime, [&] {
        Vector3 at = player->transform()->position() + Vector3(0.0f, 0.0f, kWalk);
        if (at.z > kCorridor - 10.0f) at.z = 0.0f;
        player->transform()->SetPosition(at);
    });
}
BENCHMARK(BM_CameraFollowAlongWalls)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_EnemiesWithBars(benchmark::State& state) {
    Setup();
    engine::Runtime runtime;
    Box({0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    engine::GameObject* player = engine::GameObject::Create("Player");
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.0f, 6.0f, -12.0f});
    camera->AddComponent<engine::Camera>();
    std::vector<engine::GameObject*> enemies;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        engine::GameObject* object = engine::GameObject::Create("Enemy");
        object->SetTag("Enemy");
        const Vector3 at(static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f, 6.0f + static_cast<float>(i / 5) * 2.0f);
        object->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        auto* mover = object->AddComponent<engine::CharacterMover>();
        mover->SetHeight(1.8f);
        mover->SetRadius(0.35f);
        mover->SetCenter({0.0f, 0.92f, 0.0f});
        object->AddComponent<controllers::EnemyAI>()->player = player->transform();
        enemies.push_back(object);
    }
    for (int i = 0; i < 10; ++i) runtime.RunFrameWithFixedSteps(1);
    int frame = 0;
    TimeFrames(state, runtime, [&] {
        // Every few seconds the enemies start over, so that they keep chasing.
        if (++frame % 150 != 0) return;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const Vector3 at(static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f, 6.0f + static_cast<float>(i / 5) * 2.0f);
            enemies[i]->transform()->SetPosition(at);
        }
    });
}
BENCHMARK(BM_EnemiesWithBars)->ArgName("enemies")->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
