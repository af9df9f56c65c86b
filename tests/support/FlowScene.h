#pragma once

// A headless race scene for the race-flow tests: a game manager with level templates from data,
// a row of runners (the first one the human's), the countdown pictures, a finish effect, and the
// recording screens of FlowServices. Fresh stored settings, default tuning and a fixed seed.

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/boot/GameStatics.h"
#include "game/common/TuningController.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/race/Level.h"
#include "game/runner/Controller.h"
#include "game/runner/RacerDriver.h"
#include "tests/support/FlowServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

inline constexpr const char* kTestCourse = "levels/test_course";

// Runs queued actions from its Update, so a test can act inside a frame as a button would.
class FrameActions : public engine::Script {
    ENGINE_COMPONENT(FrameActions)

public:
    std::vector<std::function<void()>> queued;
    void Update() override {
        auto now = std::move(queued);
        queued.clear();
        for (auto& action : now) action();
    }
};

// A computer runner's driver that only notes the skill it is given.
class RecordingDriver : public RacerDriver {
    ENGINE_COMPONENT(RecordingDriver)

public:
    std::vector<int> skills;
    void MyUpdate() override {}
    void SetAIHardnessLevel(int skill) override { skills.push_back(skill); }
};

// Records the race events with the game time at which they came.
struct EventLog {
    std::vector<float> searching, created, started, loading;
    std::vector<std::pair<GameMode, int>> finished;
    std::vector<float> finishedAt;
    std::vector<Level*> createdLevels;

    EventLog() {
        tokens.push_back(GameManager::StartSearchingEvent.Add([this] { searching.push_back(engine::Time::time()); }));
        tokens.push_back(GameManager::LevelCreatedEvent.Add([this](Level* level) {
            created.push_back(engine::Time::time());
            createdLevels.push_back(level);
        }));
        tokens.push_back(
            GameManager::GameStartedEvent.Add([this](Level*) { started.push_back(engine::Time::time()); }));
        tokens.push_back(GameManager::LoadingFinishedEvent.Add([this] { loading.push_back(engine::Time::time()); }));
        finishedToken = GameManager::GameFinishedEvent.Add([this](GameMode mode, int rank) {
            finished.emplace_back(mode, rank);
            finishedAt.push_back(engine::Time::time());
        });
    }
    ~EventLog() {
        GameManager::StartSearchingEvent.Remove(tokens[0]);
        GameManager::LevelCreatedEvent.Remove(tokens[1]);
        GameManager::GameStartedEvent.Remove(tokens[2]);
        GameManager::LoadingFinishedEvent.Remove(tokens[3]);
        GameManager::GameFinishedEvent.Remove(finishedToken);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

private:
    std::vector<engine::EventToken> tokens;
    engine::EventToken finishedToken;
};

struct FlowSceneOptions {
    int runners = 5;  // the first is the human's, the others computer runners
    int levels = 5;   // copies of the test course, named Course0 …
    std::uint32_t seed = 7;
    // Runners from the runner template run along the course on their own; still ones (move speed
    // 0) stay at the start and complete laps only when a test says so.
    bool running = false;
};

class FlowScene {
public:
    explicit FlowScene(FlowSceneOptions options = {}) {
        engine::Settings::UseMemory();
        ResetGameStatics();
        engine::Random::InitState(options.seed);
        RegisterGameTypes();
        runtime = std::make_unique<engine::Runtime>();

        for (int i = 0; i < options.levels; ++i) {
            auto prefab = engine::LoadPrefab(kTestCourse);
            EXPECT_TRUE(prefab.ok()) << (prefab.ok() ? "" : prefab.error().message);
            if (!prefab.ok()) break;
            (*prefab)->root()->SetName("Course" + std::to_string(i));
            templates.push_back(std::move(*prefab));
        }

        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        actions = managerObject->AddComponent<FrameActions>();
        manager = managerObject->AddComponent<GameManager>();
        for (const auto& prefab : templates) manager->levels.emplace_back(prefab->root()->GetComponent<Level>());

        countDownImage = engine::GameObject::Create("CountDown");
        for (const char* name : {"Count3", "Count2", "Count1", "CountGO"}) {
            engine::GameObject* frame = engine::GameObject::Create(name, countDownImage->transform());
            frame->SetActive(false);
            countFrames.push_back(frame);
        }
        countDownImage->SetActive(false);
        manager->countDownImage = countDownImage;
        manager->count3 = countFrames[0];
        manager->count2 = countFrames[1];
        manager->count1 = countFrames[2];
        manager->countGO = countFrames[3];

        engine::GameObject* fxHolder = engine::GameObject::Create("FinishFx");
        engine::GameObject* fx = engine::GameObject::Create("Particles", fxHolder->transform());
        finishFx = fx->AddComponent<engine::ParticleSystem>();
        finishFx->playOnAwake = false;
        finishFx->Stop();
        manager->finishFx = finishFx;
        mapLabel = engine::GameObject::Create("MapID")->AddComponent<engine::TextMesh>();
        manager->mapID = mapLabel;

        for (int i = 0; i < options.runners; ++i) runners.push_back(MakeRunner(i, options.running));
        for (Controller* runner : runners) manager->players.emplace_back(runner);
    }

    ~FlowScene() {
        runtime.reset();
        templates.clear();
        ResetGameStatics();
        engine::Debug::SetLogEnabled(true);
    }

    FlowScene(const FlowScene&) = delete;
    FlowScene& operator=(const FlowScene&) = delete;

    // The first frame (the manager's own start-up, which switches logging off) and the loading
    // screen's hand-over. Logging is switched back on for the tests' log checks.
    void StartUp() {
        runtime->RunFrame();
        engine::Debug::SetLogEnabled(true);
        manager->LoadingFinished();
    }

    // Runs `action` inside the next frame, as a button handler would.
    void InFrame(std::function<void()> action) {
        actions->queued.push_back(std::move(action));
        runtime->RunFrame();
    }

    // Log entries that contain `fragment`.
    int LogCount(std::string_view fragment) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.entries()) count += entry.message.find(fragment) != std::string::npos;
        return count;
    }

    void RunFor(double seconds) { runtime->RunFor(seconds); }
    void RunFrames(int count) { runtime->RunFrames(count); }

    Controller* Human() const { return runners.front(); }
    std::string CurrentLevelName() const {
        return manager->currentLevel ? manager->currentLevel->gameObject()->name() : std::string("none");
    }

    engine::LogCapture log;  // keeps the race flow's log lines for the checks, off the console
    std::unique_ptr<engine::Runtime> runtime;
    FlowServices services;
    std::vector<std::unique_ptr<engine::Prefab>> templates;
    GameManager* manager = nullptr;
    FrameActions* actions = nullptr;
    std::vector<Controller*> runners;
    engine::GameObject* countDownImage = nullptr;
    std::vector<engine::GameObject*> countFrames;
    engine::ParticleSystem* finishFx = nullptr;
    engine::TextMesh* mapLabel = nullptr;

private:
    // A runner from the runner template; all but the first get a driver, which makes them
    // computer runners.
    static Controller* MakeRunner(int index, bool running) {
        auto made = engine::InstantiateFromDocument("prefabs/runner");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        if (!made.ok()) return nullptr;
        engine::GameObject* object = *made;
        object->SetName("Runner" + std::to_string(index));
        auto* runner = object->GetComponent<Controller>();
        if (index > 0) runner->aiPlayer = object->AddComponent<RecordingDriver>();
        if (!running) runner->moveSpeed = 0.0f;
        return runner;
    }
};

}  // namespace game::testing
