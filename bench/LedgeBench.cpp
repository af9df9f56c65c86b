// One physics step of the ledge climber on its own: hanging at a platform's face, shimmying along
// it, shimmying round its outer corner, and falling past one with the stick held. The switch probes are left out
// (switching off: their own suite times them), so this is the climber's detectors and bookkeeping. Each step is timed
// on its own, so the median and the 99th percentile are reported beside the mean, with the casts per step.

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/SceneLoader.h"
#include "game/controllers/ledge/LedgeClimbController.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

double Percentile(std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void BM_LedgeStep(benchmark::State& state) {
    // 0 falling past, 1 hanging, 2 shimmying, 3 shimmying round the corner of a short platform
    const int mode = static_cast<int>(state.range(0));
    const bool hanging = mode != 0;
    const bool corner = mode == 3;
    engine::Runtime runtime;
    engine::Debug::SetLogEnabled(false);
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<controllers::PlayerController>();
    controllers::RegisterLedgeClimbTypes();
    engine::Input::Reset();
    (void)engine::Input::LoadAxesFile();
    auto input = std::make_shared<engine::ScriptedInputSource>();
    if (mode != 1) input->SetAxis(0.0, mode >= 2 ? "X" : "Y", 1.0f);
    engine::Input::SetSource(input);

    // A platform whose top is at y = 2 and whose face is at z = 0.6; the short one ends at x = 2.
    engine::GameObject* platform = engine::GameObject::Create("Platform");
    platform->transform()->SetPosition({0.0f, 1.0f, 2.1f});
    platform->AddComponent<engine::BoxCollider>()->SetSize({corner ? 4.0f : 40.0f, 2.0f, 3.0f});
    auto made = engine::InstantiateFromDocument("prefabs/controllers/LedgePlayer");
    if (!made) {
        state.SkipWithError(made.error().message.c_str());
        return;
    }
    engine::GameObject* player = *made;
    auto* ledge = player->GetComponent<controllers::LedgeClimbController>();
    ledge->ledgeSwitchingDetectors.allowLedgeSwitching = false;
    player->GetComponent<controllers::PlayerController>()->SetEnabled(false);
    const Vector3 start = !hanging ? Vector3(0.0f, 0.5f, 0.0f)
                          : corner ? Vector3(1.2f, 0.006f, 0.09f)
                                   : Vector3(0.0f, 0.006f, 0.09f);
    player->transform()->SetPosition(start);
    ledge->grabbedOn = hanging;
    runtime.RunFrameWithFixedSteps(1);

    long long casts = 0;
    engine::Physics::SetQueryObserver([&casts](const engine::QueryRecord&) { ++casts; });
    std::vector<double> stepNs;
    int cornerSteps = 0;
    for (auto _ : state) {
        if (corner && ++cornerSteps > 90) {
            // Round the corner and along the side by now: back to the front face.
            state.PauseTiming();
            player->transform()->SetPositionAndRotation(start, engine::Quaternion::identity());
            ledge->grabbedOn = true;
            cornerSteps = 0;
            state.ResumeTiming();
        }
        if (mode == 2 && player->transform()->position().x > 15.0f) {
            state.PauseTiming();
            player->transform()->SetPosition(start);
            state.ResumeTiming();
        }
        if (!hanging) {
            // Falling past again: no grab is left armed from the last step.
            state.PauseTiming();
            player->transform()->SetPosition(start);
            ledge->grabArmed = false;
            state.ResumeTiming();
        }
        const auto begin = std::chrono::steady_clock::now();
        ledge->PhysicsStep();
        const auto end = std::chrono::steady_clock::now();
        stepNs.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
    }
    engine::Physics::SetQueryObserver(nullptr);
    engine::Input::Reset();
    if (stepNs.empty()) return;
    std::sort(stepNs.begin(), stepNs.end());
    state.counters["median_us"] = Percentile(stepNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(stepNs, 0.99) / 1000.0;
    state.counters["casts_per_step"] = static_cast<double>(casts) / static_cast<double>(stepNs.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedgeStep)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
