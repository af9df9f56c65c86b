#pragma once

// A small course for runner tests: ground boxes, walls and gaps on the Ground layer, and runners
// made from the runner template (data/prefabs/runner.json). One RacerCourse per test; it owns the
// runtime, an in-memory settings store and the engine-wide log capture of its choice.

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/runner/Controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace racer_test {

inline constexpr int kGroundLayer = 8;

class RacerCourse {
public:
    // Frames of 0.02 s, one physics step each.
    RacerCourse() : previousFrameRate_(engine::Application::targetFrameRate()) {
        engine::Application::SetTargetFrameRate(50);
        game::RegisterGameTypes();
        engine::Settings::UseMemory();
        engine::Random::InitState(7);
        engine::Debug::SetLogEnabled(true);  // a game manager's start-up switches logging off
    }
    ~RacerCourse() { engine::Application::SetTargetFrameRate(previousFrameRate_); }
    RacerCourse(const RacerCourse&) = delete;
    RacerCourse& operator=(const RacerCourse&) = delete;

    engine::Runtime& runtime() { return runtime_; }

    // A solid box on the Ground layer, given by its centre and full size (2 m deep in z).
    engine::GameObject* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->SetLayer(kGroundLayer);
        box->transform()->SetPosition(center);
        // Runners are frictionless and surfaces combine as the average: courses are too.
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        collider->SetFriction(0.0f);
        return box;
    }
    // A floor whose top is at height `top`, from x = `fromX` to x = `toX`. Keep single boxes under
    // ~100 m: the contact of a capsule with a very long box turns unsteady.
    engine::GameObject* Ground(float fromX, float toX, float top = 0.0f) {
        return Box("Ground", {(fromX + toX) * 0.5f, top - 0.5f, 0.0f}, {toX - fromX, 1.0f, 2.0f});
    }
    // A wall from the floor at `bottom` up to `bottom + height`, `thickness` wide, its near face at x = `faceX`
    // (for a runner coming from the left).
    engine::GameObject* Wall(float faceX, float height, float bottom = 0.0f, float thickness = 1.0f) {
        return Box("Wall", {faceX + thickness * 0.5f, bottom + height * 0.5f, 0.0f}, {thickness, height, 2.0f});
    }

    // A runner from the template with its feet at `feet`. With `computer` a test driver makes it
    // a computer runner; `prepare` may add components before the runner wakes. The runner takes
    // part in the race (SetActivePlayer) but is not racing yet.
    game::Controller* Runner(const engine::Vector3& feet, bool computer = false,
                             const std::function<void(engine::GameObject&)>& prepare = {}) {
        engine::GameObject* object = nullptr;
        {
            engine::DeferredActivation deferred;
            auto made = engine::InstantiateFromDocument("prefabs/runner");
            EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
            if (!made.ok()) return nullptr;
            object = made.value();
            object->transform()->SetPosition(feet + engine::Vector3(0.0f, 0.9f, 0.0f));
            if (computer) object->AddComponent<TestDriver>();
            if (prepare) prepare(*object);
        }
        auto* controller = object->GetComponent<game::Controller>();
        controller->SetActivePlayer();
        return controller;
    }

    // A disabled game manager (no start-up work) that the runners can ask about the race.
    game::GameManager* Manager(game::GameMode mode, const std::vector<game::Controller*>& players) {
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        manager->SetEnabled(false);
        engine::Application::SetTargetFrameRate(50);  // the manager asks for 60
        manager->gameMode = mode;
        for (game::Controller* player : players) manager->players.emplace_back(player);
        return manager;
    }

    // Runs the first frame (start-up and model set-up), then starts the race for the runner.
    void StartRacing(game::Controller* runner) {
        if (!runner->started()) runtime_.RunFrame();
        runner->OnGameStarted(nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.RunFrame();
    }
    // Runs frames until `condition` holds or `seconds` have passed.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            runtime_.RunFrame();
            if (condition()) return true;
        }
        return condition();
    }

    // A computer driver that counts what the controller asks of it.
    class TestDriver : public game::RacerDriver {
        ENGINE_COMPONENT(TestDriver)
    public:
        int updates = 0;
        int hardness = -1;
        void MyUpdate() override { ++updates; }
        void SetAIHardnessLevel(int skill) override { hardness = skill; }
    };

private:
    int previousFrameRate_;
    engine::Runtime runtime_;
};

// The runner's feet height (the body's centre is 0.9 m above them).
inline float FeetY(const game::Controller* runner) {
    return runner->transform()->position().y - 0.9f;
}

}  // namespace racer_test
