// One frame with one physics step of the controller family's player walking at full speed, on level
// ground and down a 20 degree ramp, as a character mover and as a rigid body, upright or crouched
// (a crouched body casts its headroom line as well). Each frame is timed on
// its own, so the median and the 99th percentile are reported beside the mean, with the casts the
// player made per physics step (its ground, slope and ground-stick probes are most of the work).

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/SceneLoader.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

constexpr float kLength = 200.0f;  // m of ground ahead of the walker

double Percentile(std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void Box(const Vector3& center, const Vector3& size,
         const engine::Quaternion& rotation = engine::Quaternion::identity()) {
    engine::GameObject* object = engine::GameObject::Create("Ground");
    object->transform()->SetPositionAndRotation(center, rotation);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// The ground and where the walker starts on it: a long floor, or a long ramp falling toward +x.
Vector3 BuildGround(bool ramp) {
    if (!ramp) {
        Box({kLength * 0.5f, -0.5f, 0.0f}, {kLength + 20.0f, 1.0f, 8.0f});
        return {0.0f, 0.0f, 0.0f};
    }
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, -20.0f);
    const float top = kLength * std::sin(20.0f * engine::Mathf::Deg2Rad);
    Box(Vector3(0.0f, top, 0.0f) + turn * Vector3(kLength * 0.5f, -0.5f, 0.0f), {kLength + 10.0f, 1.0f, 8.0f}, turn);
    return {2.0f, top - 2.0f * std::tan(20.0f * engine::Mathf::Deg2Rad), 0.0f};
}

// A runtime with the ground and the walker, at full speed after a second of walking.
struct Walk {
    engine::Runtime runtime;
    engine::GameObject* player = nullptr;
    Vector3 start;
};

std::unique_ptr<Walk> StartWalk(bool rigid, bool ramp, std::string& error, bool crouched = false) {
    auto walk = std::make_unique<Walk>();
    engine::Debug::SetLogEnabled(false);
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<controllers::PlayerController>();
    engine::Input::Reset();
    auto input = std::make_shared<engine::ScriptedInputSource>();
    input->PressKey(0.0, engine::KeyCode::W);
    if (crouched) input->TapKey(0.2, engine::KeyCode::LeftControl);
    engine::Input::SetSource(input);

    walk->start = BuildGround(ramp);
    auto made = engine::InstantiateFromDocument(rigid ? "prefabs/player_rigidbody" : "prefabs/player");
    if (!made) {
        error = made.error().message;
        return nullptr;
    }
    walk->player = *made;
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    walk->player->GetComponent<controllers::PlayerController>()->playerCamera = camera->transform();
    walk->player->transform()->SetPositionAndRotation(walk->start, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    for (int i = 0; i < 60; ++i) walk->runtime.RunFrameWithFixedSteps(1);
    return walk;
}

void BM_PlayerStep(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<Walk> walk = StartWalk(state.range(0) != 0, state.range(1) != 0, error, state.range(2) != 0);
    if (!walk) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GameObject* player = walk->player;
    const Vector3 start = walk->start;
    engine::Runtime& runtime = walk->runtime;

    long long casts = 0;
    engine::Physics::SetQueryObserver([&casts](const engine::QueryRecord&) { ++casts; });
    std::vector<double> frameNs;
    for (auto _ : state) {
        if (player->transform()->position().x > kLength - 10.0f) {
            // Back to the start; the walk goes on at full speed.
            state.PauseTiming();
            player->transform()->SetPosition(start);
            state.ResumeTiming();
        }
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
BENCHMARK(BM_PlayerStep)
    ->ArgNames({"rigidbody", "ramp", "crouched"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// The casts of one such step alone: the queries the player made in one step, cast again as made.
void BM_PlayerStepCasts(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<Walk> walk = StartWalk(state.range(0) != 0, state.range(1) != 0, error);
    if (!walk) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<engine::QueryRecord> step;
    engine::Physics::SetQueryObserver([&step](const engine::QueryRecord& query) { step.push_back(query); });
    walk->runtime.RunFrameWithFixedSteps(1);
    engine::Physics::SetQueryObserver(nullptr);
    engine::RaycastHit hit;
    for (auto _ : state) {
        for (const engine::QueryRecord& query : step) {
            const bool found =
                query.kind == engine::QueryKind::Linecast
                    ? engine::Physics::Linecast(query.origin, query.end, hit, query.layerMask)
                    : engine::Physics::Raycast(query.origin, query.direction, hit, query.maxDistance, query.layerMask);
            benchmark::DoNotOptimize(found);
        }
    }
    state.counters["casts_per_step"] = static_cast<double>(step.size());
    engine::Input::Reset();
}
BENCHMARK(BM_PlayerStepCasts)
    ->ArgNames({"rigidbody", "ramp"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

}  // namespace
