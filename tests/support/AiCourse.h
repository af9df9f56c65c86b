#pragma once

// A fixture course for computer runners: ground, gaps and walls on the Ground layer, with the
// decision triggers on the AITrigger layer where a computer runner must jump. Runners come from the
// computer-runner template (data/prefabs/ai_runner.json). One AiCourse per test or benchmark: it
// owns the runtime, an in-memory settings store, the random seed and a capture of the log. No test framework here, so
// the frame benchmark can build the same course.
//
// Side view (x to the right, y up; runners start at x = 0 heading right):
//
//   gap 1 (delayed jump)   low wall (min delay)   gap 2 (bare trigger)   climbing shaft
//   then, on top of the shaft's far wall, a wide gap that only a double jump clears; a runner that
//   falls short lands on the lower floor, which also leads to the finish.

#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/Controller.h"
#include "game/runner/TriggerInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ai_course {

inline constexpr int kGroundLayer = 8;
// The body's centre stands this far above the runner's feet.
inline constexpr float kFeetToCentre = 0.9f;

// Landmarks of the fixture course.
inline constexpr float kStartX = 0.0f;
inline constexpr float kFinishX = 85.0f;
inline constexpr float kShaftTop = 6.0f;        // the upper route after the climbing shaft
inline constexpr float kDoubleGapFrom = 60.0f;  // the wide gap on the upper route
inline constexpr float kDoubleGapTo = 66.5f;
// Below this height a runner has fallen into one of the bottomless gaps.
inline constexpr float kFallenY = -3.0f;

class AiCourse {
public:
    // At 60 frames per second a frame has 0, 1 or 2 physics steps of 0.02 s; at 50 exactly one.
    explicit AiCourse(std::uint32_t seed = 7, int framesPerSecond = 60)
        : previousFrameRate_(engine::Application::targetFrameRate()) {
        engine::Application::SetTargetFrameRate(framesPerSecond);
        game::RegisterGameTypes();
        engine::Settings::UseMemory();
        engine::Random::InitState(seed);
    }
    ~AiCourse() { engine::Application::SetTargetFrameRate(previousFrameRate_); }
    AiCourse(const AiCourse&) = delete;
    AiCourse& operator=(const AiCourse&) = delete;

    engine::Runtime& runtime() { return runtime_; }
    // What the runners logged (the course keeps it off the console).
    const engine::LogCapture& log() const { return log_; }
    // Why the last runner could not be made.
    const std::string& lastError() const { return lastError_; }

    // A solid, frictionless box on the Ground layer, by its centre and full size (2 m deep in z).
    engine::GameObject* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->SetLayer(kGroundLayer);
        box->transform()->SetPosition(center);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetSize({size.x, size.y, 2.0f});
        collider->SetFriction(0.0f);
        return box;
    }
    // A 1 m thick floor with its top at `top`, from x = `fromX` to `toX`.
    engine::GameObject* Ground(float fromX, float toX, float top = 0.0f) {
        return Box("Ground", {(fromX + toX) * 0.5f, top - 0.5f, 0.0f}, {toX - fromX, 1.0f, 2.0f});
    }
    // A block from `fromX` to `toX` and from `bottom` to `top`.
    engine::GameObject* Block(const std::string& name, float fromX, float toX, float bottom, float top) {
        return Box(name, {(fromX + toX) * 0.5f, (bottom + top) * 0.5f, 0.0f}, {toX - fromX, top - bottom, 2.0f});
    }
    // A decision trigger on the AITrigger layer over x = `fromX` … `toX`, y = `bottom` … `top`; with
    // `flags` it carries a TriggerInfo set by them, without it none (jump at once).
    engine::GameObject* Trigger(const std::string& name, float fromX, float toX,
                                const std::function<void(game::TriggerInfo&)>& flags, float bottom = 0.0f,
                                float top = 3.0f) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(game::AIPlayerNew::kTriggerLayer);
        object->transform()->SetPosition({(fromX + toX) * 0.5f, (bottom + top) * 0.5f, 0.0f});
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({toX - fromX, top - bottom, 2.0f});
        box->SetIsTrigger(true);
        if (flags) flags(*object->AddComponent<game::TriggerInfo>());
        return object;
    }

    // The whole fixture course (see the side view above).
    void BuildCourse() {
        // Gap 1, jumped after a reaction delay: even the slowest reaction leaves before the edge,
        // and even the quickest lands beyond the gap.
        Ground(-5.0f, 11.4f);
        Trigger("DelayedJump", 8.0f, 9.0f, [](game::TriggerInfo& t) { t.isDelayedJump = true; });
        // A low wall, jumped after the minimum delay.
        Ground(13.0f, 28.0f);
        Trigger("MinDelayJump", 16.85f, 17.85f, [](game::TriggerInfo& t) { t.isMinDelayed = true; });
        Block("LowWall", 20.0f, 20.6f, 0.0f, 1.0f);
        // Gap 2, behind a trigger without TriggerInfo: jump at once.
        Trigger("JumpNow", 25.5f, 26.5f, nullptr);
        Ground(30.0f, 100.0f);
        // The climbing shaft: an overhang to run under, then wall jumps between it and the far
        // wall until the runner clears the far wall's top.
        Block("Overhang", 38.0f, 40.0f, 2.6f, 9.0f);
        Block("ShaftWall", 42.5f, kDoubleGapFrom, 0.0f, kShaftTop);
        Trigger(
            "Climb", 40.0f, 42.5f, [](game::TriggerInfo& t) { t.isClimbingUp = true; }, 0.0f, 9.0f);
        // The wide gap on the upper route: a double jump clears it, a single jump drops to the
        // lower floor (which runs on under the far platform).
        Trigger(
            "DoubleJump", 58.65f, 59.4f, [](game::TriggerInfo& t) { t.isDoubleJump = true; }, kShaftTop,
            kShaftTop + 3.0f);
        Block("UpperLanding", kDoubleGapTo, 80.0f, kShaftTop - 1.0f, kShaftTop);
    }

    // A computer runner from the template with its feet at `feet` and the given skill, taking part
    // in the race but not racing yet. Null (and lastError) when the template cannot be made.
    game::Controller* Runner(int skill, const engine::Vector3& feet = {kStartX, 0.0f, 0.0f}) {
        auto made = engine::InstantiateFromDocument("prefabs/ai_runner");
        if (!made.ok()) {
            lastError_ = made.error().message;
            return nullptr;
        }
        engine::GameObject* object = made.value();
        object->transform()->SetPosition(feet + engine::Vector3(0.0f, kFeetToCentre, 0.0f));
        auto* controller = object->GetComponent<game::Controller>();
        if (!controller) {
            lastError_ = "the computer-runner template has no Controller";
            return nullptr;
        }
        controller->SetActivePlayer();
        controller->SetAIHardness(skill);
        runners_.push_back(controller);
        return controller;
    }

    // The first frame (start-up of every runner), then the race start for all of them.
    void StartRace() {
        runtime_.RunFrame();
        game::GameManager::GameStartedEvent.Raise(nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_.RunFrame();
    }
    // Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            runtime_.RunFrame();
            if (done()) return true;
        }
        return done();
    }

    const std::vector<game::Controller*>& runners() const { return runners_; }

private:
    int previousFrameRate_;
    engine::LogCapture log_;
    engine::Runtime runtime_;
    std::vector<game::Controller*> runners_;
    std::string lastError_;
};

inline engine::Vector3 Feet(const game::Controller* runner) {
    return runner->transform()->position() - engine::Vector3(0.0f, kFeetToCentre, 0.0f);
}
inline bool Finished(const game::Controller* runner) {
    return Feet(runner).x >= kFinishX;
}
inline bool Fallen(const game::Controller* runner) {
    return Feet(runner).y < kFallenY;
}

}  // namespace ai_course
