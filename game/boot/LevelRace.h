#pragma once

// A headless race on one of the game's levels (data/levels/index.json): the game manager with the
// level library, five computer runners from the computer-runner template, a coin manager, and the
// real race flow (level copy, countdown, GO, fixed laps). The race runs on the virtual clock; every
// frame the harness checks each runner's position (finite, inside the level's box, in the course
// plane) and notes its completed laps. No test framework here, so benchmarks can race too.

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/boot/GameBoot.h"
#include "game/common/TuningController.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/CoinManager.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/race/Level.h"
#include "game/race/LevelLibrary.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/Controller.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace level_race {

inline constexpr const char* kLevelIndex = "levels/index.json";
inline constexpr int kGroundLayer = 8;
// The box a runner must stay in: the level's solid ground colliders grown by this much.
inline constexpr float kBoxSide = 2.0f;
inline constexpr float kBoxBelow = 1.5f;
inline constexpr float kBoxAbove = 8.0f;
// The countdown from the level's creation to GO, with a frame to spare.
inline constexpr float kCountdownSeconds = 3.6f;

// Skills spread over the whole range: the race must work for the slowest and the quickest.
inline const std::vector<int> kSpreadSkills = {0, 25, 50, 75, 100};

struct RunnerLog {
    std::vector<float> lapTimes;  // race time (from GO) at which each lap was completed
    engine::Vector3 lowest{1e9f, 1e9f, 1e9f};
    engine::Vector3 highest{-1e9f, -1e9f, -1e9f};
    std::set<game::PlayerState> states;  // every state the runner was in while racing
    bool slid = false;
    int navChecks = 0;  // samples of a grounded runner with a path to the finish
};

class LevelRace {
public:
    // At 60 frames per second a frame has 0, 1 or 2 physics steps of 0.02 s; at 50 exactly one.
    explicit LevelRace(std::uint32_t seed = 1, int framesPerSecond = 60, int runnerCount = 5) {
        engine::Application::SetTargetFrameRate(framesPerSecond);
        game::BootOptions options;
        options.seed = seed;
        options.loadTuning = false;
        if (engine::Status started = boot_.Start(options); !started.ok()) {
            error_ = started.error().message;
            return;
        }
        game::TuningController::ClassicModeOn = true;  // fixed laps: every runner races all laps
        game::TuningController::InGameGold = true;
        framesPerSecond_ = framesPerSecond;

        if (engine::Status levels = boot_.LoadLevels(kLevelIndex); !levels.ok()) {
            error_ = levels.error().message;
            return;
        }

        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        manager_ = managerObject->AddComponent<game::GameManager>();
        engine::Application::SetTargetFrameRate(framesPerSecond);  // the manager sets 60 when it wakes
        boot_.SetManager(manager_);
        boot_.library().AssignTo(*manager_);
        if (!MakeCoinManager()) return;
        for (int i = 0; i < runnerCount; ++i) {
            auto made = engine::InstantiateFromDocument("prefabs/ai_runner");
            if (!made.ok()) {
                error_ = made.error().message;
                return;
            }
            (*made)->SetName("Runner" + std::to_string(i));
            auto* runner = (*made)->GetComponent<game::Controller>();
            runner->zOffset = -0.6f + 0.3f * static_cast<float>(i);
            runners_.push_back(runner);
            manager_->players.emplace_back(runner);
        }
        boot_.runtime().RunFrame();  // the manager's start-up
        engine::Debug::SetLogEnabled(false);
        manager_->LoadingFinished();
    }

    ~LevelRace() { engine::Application::SetTargetFrameRate(60); }
    LevelRace(const LevelRace&) = delete;
    LevelRace& operator=(const LevelRace&) = delete;

    // Why the race could not be set up (empty when it can run).
    const std::string& error() const { return error_; }
    const game::LevelLibrary& library() const { return boot_.library(); }
    game::GameManager* manager() const { return manager_; }
    const std::vector<game::Controller*>& runners() const { return runners_; }
    const std::vector<RunnerLog>& logs() const { return logs_; }
    engine::Runtime& runtime() { return boot_.runtime(); }
    const engine::LogCapture& log() const { return log_; }
    const engine::Bounds& box() const { return box_; }
    float raceTime() const { return static_cast<float>(engine::Time::time()) - goTime_; }
    // The first fault seen (a runner out of its box, off its plane or at a position that is not
    // finite); empty while there is none.
    const std::string& fault() const { return fault_; }

    // Creates the level of `mapIndex`, gives the runners their skills (empty: the game manager's
    // own draw) and runs the countdown up to GO. False (and error()) when the level is not there.
    bool Start(int mapIndex, const std::vector<int>& skills = kSpreadSkills) {
        if (!error_.empty()) return false;
        if (!boot_.library().At(mapIndex)) {
            error_ = fmt::format("map index {} is not in the level list ({} levels)", mapIndex, boot_.library().size());
            return false;
        }
        manager_->StartGame(mapIndex, true);
        game::Level* level = manager_->currentLevel.get();
        if (!level) {
            error_ = "the game manager made no level";
            return false;
        }
        for (std::size_t i = 0; i < runners_.size() && i < skills.size(); ++i) runners_[i]->SetAIHardness(skills[i]);
        bool started = false;
        const engine::EventToken token =
            game::GameManager::GameStartedEvent.Add([&started](game::Level*) { started = true; });
        for (int frame = 0; frame < framesPerSecond_ * 10 && !started; ++frame) boot_.runtime().RunFrame();
        game::GameManager::GameStartedEvent.Remove(token);
        if (!started) {
            error_ = "the countdown never ended";
            return false;
        }
        goTime_ = static_cast<float>(engine::Time::time());
        box_ = CourseBox(*level);
        logs_.assign(runners_.size(), RunnerLog{});
        lastLaps_.assign(runners_.size(), 0);
        navCountdown_.assign(runners_.size(), 0);
        return true;
    }

    // One frame of the race with the checks.
    void Frame() {
        boot_.runtime().RunFrame();
        Record();
    }
    // The checks and the lap book of the frame just run (benchmarks time the frame alone).
    void Record() {
        for (std::size_t i = 0; i < runners_.size(); ++i) Check(i);
    }
    // Whether grounded runners are checked for a path to the finish (on by default).
    void SetNavigationChecks(bool on) { navigationChecks_ = on; }

    // Laps completed so far (a runner's own count goes back to 0 when its race ends).
    int LapsOf(std::size_t runner) const { return static_cast<int>(logs_[runner].lapTimes.size()); }
    bool AllDone(int laps) const {
        for (std::size_t i = 0; i < runners_.size(); ++i) {
            if (LapsOf(i) < laps) return false;
        }
        return true;
    }

    // Races until every runner has completed `laps` laps, a fault is seen, or a runner has gone
    // `lapLimit` seconds without completing a lap. True when all completed.
    bool Run(int laps, float lapLimit) {
        while (!AllDone(laps) && fault_.empty()) {
            Frame();
            for (std::size_t i = 0; i < runners_.size(); ++i) {
                if (LapsOf(i) >= laps) continue;
                const float since = logs_[i].lapTimes.empty() ? raceTime() : raceTime() - logs_[i].lapTimes.back();
                if (since > lapLimit) {
                    fault_ = fmt::format("{} (skill {}) completed no lap for {} s: {}", Name(i), Skill(i), lapLimit,
                                         Where(i));
                    return false;
                }
            }
        }
        return fault_.empty();
    }

    std::string Name(std::size_t i) const { return runners_[i]->gameObject()->name(); }
    float Skill(std::size_t i) const {
        const auto* driver = runners_[i]->GetComponent<game::AIPlayerNew>();
        return driver ? driver->GetHardnessLevel() : -1.0f;
    }
    // The runner's position, state and laps, for messages.
    std::string Where(std::size_t i) const {
        const game::Controller* runner = runners_[i];
        const engine::Vector3 p = runner->transform()->position();
        return fmt::format("at ({:.2f}, {:.2f}, {:.2f}), state {}, direction ({:.2f}, {:.2f}), {} laps", p.x, p.y, p.z,
                           static_cast<int>(runner->GetState()), runner->GetMoveDirection().x,
                           runner->GetMoveDirection().y, runner->GetLapCount());
    }

private:
    // A coin manager with a template of every coin look and one collection effect.
    bool MakeCoinManager() {
        engine::GameObject* holder = engine::GameObject::Create("Coins");
        auto* coins = holder->AddComponent<game::CoinManager>();
        for (const game::CoinType type : {game::CoinType::type1, game::CoinType::type2, game::CoinType::type3}) {
            auto coin = engine::InstantiateFromDocument("prefabs/Coin", holder->transform());
            if (!coin.ok()) {
                error_ = coin.error().message;
                return false;
            }
            (*coin)->SetActive(false);
            auto* made = (*coin)->GetComponent<game::Coin>();
            made->type = type;
            coins->coinTemplates.emplace_back(made);
        }
        engine::GameObject* fx = engine::GameObject::Create("CoinFx", holder->transform());
        auto* particles = fx->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        coins->coinCollectedParticles.emplace_back(particles);
        return true;
    }

    // The level's solid ground, grown by the margins above.
    static engine::Bounds CourseBox(const game::Level& level) {
        bool any = false;
        engine::Bounds box;
        for (const engine::Collider* collider : level.gameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (collider->isTrigger() || collider->layer() != kGroundLayer || !collider->inWorld()) continue;
            if (!any) {
                box = collider->bounds();
                any = true;
            } else {
                box.Encapsulate(collider->bounds());
            }
        }
        const engine::Vector3 low = box.min() - engine::Vector3(kBoxSide, kBoxBelow, 0.0f);
        const engine::Vector3 high = box.max() + engine::Vector3(kBoxSide, kBoxAbove, 0.0f);
        engine::Bounds grown;
        grown.SetMinMax(low, high);
        return grown;
    }

    void Check(std::size_t i) {
        const game::Controller* runner = runners_[i];
        const engine::Vector3 p = runner->transform()->position();
        RunnerLog& log = logs_[i];
        if (runner->GetLapCount() > lastLaps_[i]) log.lapTimes.push_back(raceTime());
        lastLaps_[i] = runner->GetLapCount();
        log.lowest = engine::Vector3::Min(log.lowest, p);
        log.highest = engine::Vector3::Max(log.highest, p);
        if (runner->IsPlayerAlive()) {
            log.states.insert(runner->GetState());
            log.slid = log.slid || runner->GetAnimBool("isSliding");
        }
        if (!fault_.empty()) return;
        if (navigationChecks_ && runner->IsPlayerAlive() && runner->IsGrounded() &&
            (++navCountdown_[i] % kNavCheckFrames) == 0) {
            CheckPath(i);
        }
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            fault_ = fmt::format("{}: a position that is not finite at {:.2f} s of the race", Name(i), raceTime());
        } else if (p.x < box_.min().x || p.x > box_.max().x || p.y < box_.min().y || p.y > box_.max().y) {
            fault_ = fmt::format(
                "{} (skill {}) left the course box ({:.1f}, {:.1f}) .. ({:.1f}, {:.1f}) at {:.2f} s: {}", Name(i),
                Skill(i), box_.min().x, box_.min().y, box_.max().x, box_.max().y, raceTime(), Where(i));
        } else if (std::fabs(p.z) > 0.01f) {
            fault_ = fmt::format("{} left the course plane at {:.2f} s: {}", Name(i), raceTime(), Where(i));
        }
    }

    // A runner on the ground stands on the level's navigation mesh with a path to the finish, so
    // the rank computation can measure it.
    void CheckPath(std::size_t i) {
        const std::shared_ptr<engine::NavMesh> mesh = engine::NavMesh::Active();
        const game::Level* level = manager_->currentLevel.get();
        if (!mesh || !level || !level->finishPosition) {
            fault_ = "the level has no active navigation mesh";
            return;
        }
        const engine::Vector3 p = runners_[i]->transform()->position();
        engine::NavMeshPath path;
        if (!mesh->CalculatePath(p, level->finishPosition->position(), path) ||
            path.status != engine::NavMeshPathStatus::PathComplete) {
            fault_ = fmt::format("{} stands off the navigation mesh or has no path to the finish at {:.2f} s: {}",
                                 Name(i), raceTime(), Where(i));
            return;
        }
        ++logs_[i].navChecks;
    }

    static constexpr int kNavCheckFrames = 15;

    engine::LogCapture log_;
    game::GameBoot boot_;
    game::GameManager* manager_ = nullptr;
    std::vector<game::Controller*> runners_;
    std::vector<RunnerLog> logs_;
    std::vector<int> lastLaps_;
    std::vector<int> navCountdown_;
    engine::Bounds box_;
    float goTime_ = 0.0f;
    int framesPerSecond_ = 60;
    bool navigationChecks_ = true;
    std::string error_;
    std::string fault_;
};

}  // namespace level_race
