#pragma once

// A small course for the jump-path simulator: ground boxes and walls on the Ground layer and the
// simulator with its test runner from data/prefabs/path_simulator.json. One SimCourse per test; it
// owns the runtime and captures the log.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/pathsim/CollisionCheck.h"
#include "game/pathsim/PathSimTypes.h"
#include "game/pathsim/PhysicsSimulation.h"
#include "game/race/GameTypes.h"
#include "game/runner/Controller.h"

#include <gtest/gtest.h>

#include <string>

namespace pathsim_test {

inline constexpr int kGroundLayer = 8;

class SimCourse {
public:
    SimCourse() {
        game::RegisterGameTypes();
        game::RegisterPathSimTypes();
        engine::Settings::UseMemory();
        engine::Debug::SetLogEnabled(true);
    }
    ~SimCourse() { engine::Debug::SetLogEnabled(true); }
    SimCourse(const SimCourse&) = delete;
    SimCourse& operator=(const SimCourse&) = delete;

    engine::Runtime& runtime() { return runtime_; }
    const engine::LogCapture& log() const { return log_; }
    void ClearLog() { log_.Clear(); }

    // A solid box on the Ground layer, by its centre and full size (2 m deep).
    engine::GameObject* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->SetLayer(kGroundLayer);
        box->transform()->SetPosition(center);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetSize({size.x, size.y, 2.0f});
        collider->SetFriction(0.0f);
        return box;
    }
    // A floor with its top at `top`, from x = fromX to x = toX.
    engine::GameObject* Ground(float fromX, float toX, float top = 0.0f) {
        return Box("Ground", {(fromX + toX) * 0.5f, top - 0.5f, 0.0f}, {toX - fromX, 1.0f, 2.0f});
    }
    // A wall standing on `bottom`, its near face (for a runner from the left) at x = faceX.
    engine::GameObject* Wall(float faceX, float height, float bottom = 0.0f) {
        return Box("Wall", {faceX + 0.5f, bottom + height * 0.5f, 0.0f}, {1.0f, height, 2.0f});
    }

    // The simulator with its (inactive) test runner, its runner's body centre at `at`.
    game::PhysicsSimulation* Simulator(const engine::Vector3& at = {0.0f, 0.9f, 0.0f}) {
        auto made = engine::InstantiateFromDocument("prefabs/path_simulator");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        if (!made.ok()) return nullptr;
        simulator_ = made.value()->GetComponent<game::PhysicsSimulation>();
        runner()->transform()->SetPosition(at);
        return simulator_;
    }
    game::CollisionCheck* runner() const { return simulator_->testPlayer.get(); }
    game::Controller* controller() const { return runner()->GetComponent<game::Controller>(); }

    // The test runner awake in the live world (for probe tests that call it step by step).
    game::CollisionCheck* AwakeRunner(const engine::Vector3& at) {
        Simulator(at);
        runner()->gameObject()->SetActive(true);
        return runner();
    }

private:
    engine::Runtime runtime_;
    engine::LogCapture log_;
    game::PhysicsSimulation* simulator_ = nullptr;
};

}  // namespace pathsim_test
