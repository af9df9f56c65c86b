// One frame with one physics step of the controller family's player held on a wall, and swimming,
// as a character mover and as a rigid body, beside the same step on level ground. On the wall the
// body keeps facing it (no turn, no slide, no time limit), so every step casts the whole detector
// grid. Each frame is timed on its own: median and 99th percentile, with the casts per step.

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
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// The values are the "place" arguments of the benchmark, which BM_PlayerPlaceStep casts straight
// to this type.
enum class Place { Flat = 0, Wall = 1, Water = 2 };

double Percentile(std::vector<double>& sorted, double share) {
    // Needs ascending, non-empty input. The position is rounded to the nearest index: with 200
    // samples, a share of 0.99 gives 197.51 and so index 197.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

engine::BoxCollider* Box(const Vector3& center, const Vector3& size) {
    engine::GameObject* object = engine::GameObject::Create("Box");
    object->transform()->SetPosition(center);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

// The runtime lives exactly as long as the scene. The player pointer does not own its component.
struct Scene {
    engine::Runtime runtime;
    controllers::PlayerController* player = nullptr;
};

// Returns null with the reason in error when the prefab cannot be made or the player does not
// reach the wanted state.
std::unique_ptr<Scene> Build(bool rigid, Place place, std::string& error) {
    // Comes first because it constructs the Runtime, in which the boxes, player and camera are
    // then created.
    auto scene = std::make_unique<Scene>();
    engine::Debug::SetLogEnabled(false);
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<controllers::PlayerController>();
    engine::Input::Reset();
    auto input = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(input);

    Vector3 start(0.0f, 0.0f, 0.0f);
    Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    if (place == Place::Wall) {
        // The wall's near face is at z = 0.75 and it spans y = 0 to 60. Starting at y = 20 keeps
        // the player well clear of both the floor and the top.
        Box({0.0f, 30.0f, 1.25f}, {8.0f, 60.0f, 1.0f});
        start = {0.0f, 20.0f, 0.0f};
        // No release is scripted, so the key stays down through settling and measuring.
        input->PressKey(0.0, engine::KeyCode::W);
    } else if (place == Place::Water) {
        engine::BoxCollider* water = Box({0.0f, 5.0f, 0.0f}, {20.0f, 10.0f, 20.0f});
        // As a trigger the box can be entered instead of blocking the player, who starts inside it
        // at y = 3.
        water->SetIsTrigger(true);
        water->gameObject()->SetLayer(4);
        start = {0.0f, 3.0f, 0.0f};
    }
    auto made = engine::InstantiateFromDocument(rigid ? "prefabs/player_rigidbody" : "prefabs/player");
    if (!made) {
        error = made.error().message;
        return nullptr;
    }
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    scene->player = (*made)->GetComponent<controllers::PlayerController>();
    scene->player->playerCamera = camera->transform();
    scene->player->wallJumping.rotationToWallSpeed = 0.0f;
    scene->player->wallJumping.slideDownWalls = false;
    scene->player->wallJumping.useWallJumpTimeLimit = false;
    (*made)->transform()->SetPosition(start);
    // Sixty untimed steps let the player land, catch the wall or enter the water before the check
    // below.
    for (int i = 0; i < 60; ++i) scene->runtime.RunFrameWithFixedSteps(1);
    // Checking the state here stops a run from reporting figures for a player who, say, fell off
    // the wall.
    const bool ready = place == Place::Wall    ? scene->player->currentlyOnWall
                       : place == Place::Water ? scene->player->inWater
                                               : scene->player->Grounded();
    if (!ready) {
        error = "the player is not where the bench needs it";
        return nullptr;
    }
    return scene;
}

void BM_PlayerPlaceStep(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<Scene> scene = Build(state.range(0) != 0, static_cast<Place>(state.range(1)), error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    long long casts = 0;
    // Installed after Build, so the casts of the settling steps are not counted.
    engine::Physics::SetQueryObserver([&casts](const engine::QueryRecord&) { ++casts; });
    std::vector<double> frameNs;
    for (auto _ : state) {
        // The clock encloses just the frame, which keeps the push_back out of the percentiles.
        const auto begin = std::chrono::steady_clock::now();
        scene->runtime.RunFrameWithFixedSteps(1);
        const auto end = std::chrono::steady_clock::now();
        frameNs.push_back(std::chrono::duration<double, std::nano>(end - begin).count());
    }
    // The observer refers to the local casts, so it must be gone before this function returns.
    engine::Physics::SetQueryObserver(nullptr);
    engine::Input::Reset();
    // Without samples, Percentile would index an empty vector and casts_per_step would divide by
    // zero.
    if (frameNs.empty()) return;
    std::sort(frameNs.begin(), frameNs.end());
    state.counters["median_us"] = Percentile(frameNs, 0.5) / 1000.0;
    state.counters["p99_us"] = Percentile(frameNs, 0.99) / 1000.0;
    // Each frame runs one fixed step, so the number of frames is also the number of steps.
    state.counters["casts_per_step"] = static_cast<double>(casts) / static_cast<double>(frameNs.size());
    state.SetItemsProcessed(state.iterations());
}
// Two body kinds times three places give six runs; the place values must match the Place
// enumerators.
BENCHMARK(BM_PlayerPlaceStep)
    ->ArgNames({"rigidbody", "place"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
