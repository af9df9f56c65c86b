/*
 * Plays a run of races without a screen, an autopilot tapping for the player, and gathers the
 * outcome in a SessionReport. Run prepares process-wide game state, a runtime and the scene, then
 * alternates between advancing frames and making the choices a player would make in the menus. The
 * game answers through events, whose handlers fill the RaceTrack in race_; BuildResult turns that
 * into a result before the next race is asked for. Lap events are handled twice, once on each side
 * of the game's own lap rules, so the order of subscription matters. The destructor undoes the
 * process-wide changes.
 */
#include "apps/parkour/RaceSession.h"

#include "apps/parkour/Autopilot.h"
#include "apps/parkour/HeadlessFrontEnd.h"
#include "apps/parkour/RaceCapture.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Json.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/obstacles/LevelFinish.h"
#include "game/progress/AILevels.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/race/Level.h"
#include "game/race/LevelLibrary.h"
#include "game/race/SettingsManager.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/Controller.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace parkour {

using game::Controller;
using game::GameManager;
using game::GameMode;

namespace {

// Game seconds allowed for the start-up, up to the loading screen's hand-over.
constexpr double kStartUpLimit = 60.0;
// After the player's result the others race on, as the finish leaderboard shows, for at most this long.
constexpr double kLingerLimit = 90.0;
// The player reads the finish panel this long before choosing.
constexpr double kChoiceDelay = 1.0;

// The names go into the trace and the stuck message. With no default case, compilers that check
// switches over enums can point out a state added later; a value outside the listed ones gives
// "?".
const char* StateName(game::PlayerState state) {
    switch (state) {
        case game::PlayerState::OnGround:
            return "OnGround";
        case game::PlayerState::OnAir:
            return "OnAir";
        case game::PlayerState::ClimbingUp:
            return "ClimbingUp";
        case game::PlayerState::ClimbingDown:
            return "ClimbingDown";
        case game::PlayerState::OnZipline:
            return "OnZipline";
        case game::PlayerState::OnPole:
            return "OnPole";
        case game::PlayerState::OnLadder:
            return "OnLadder";
        case game::PlayerState::OnRope:
            return "OnRope";
        case game::PlayerState::OnSwing:
            return "OnSwing";
    }
    return "?";
}

// What the program follows of the race under way.
struct RaceTrack {
    // Counted from 1, while mapIndex counts from 0 and gets 1 added wherever it is shown.
    int number = 0;
    int mapIndex = 0;
    GameMode mode = GameMode::fixedLap;
    bool bonus = false;
    bool record = false;
    int lapCount = 0;
    // The vectors from here to aliveBefore run in parallel: index i is the same runner in each,
    // and also in the capture's runners. OnLevelCreated sizes them together, and the order must
    // not change during the race.
    std::vector<engine::Ref<Controller>> runners;  // the active runners, in runner-list order
    std::vector<int> laps;
    std::vector<float> finishTimes;    // < 0: not finished
    std::vector<int> eliminatedInLap;  // 0: not eliminated
    std::vector<bool> won;
    std::vector<bool> aliveBefore;  // at the start of the lap event being handled
    int goldBefore = 0;
    float bestBefore = 0.0f;
    double searchTime = 0.0;
    bool started = false;
    int goFrame = 0;
    float clock = 0.0f;  // the race time as the stopwatch counts it
    // Set once, when the player's result arrives. It ends Run's main wait, but the race goes on
    // being followed while the others come in.
    bool resultIn = false;
    int rank = 0;
    double resultTime = 0.0;
    float playerTime = 0.0f;
    RaceCapture capture;

    // Finds the runner by identity, not by playerID, and gives -1 for one that does not take part
    // in this race.
    int Index(const Controller* runner) const {
        for (std::size_t i = 0; i < runners.size(); ++i) {
            if (runners[i].get() == runner) return static_cast<int>(i);
        }
        return -1;
    }
};

// One run from start to finish, meant for a single call of Run: the report, the level names and
// the torn-down flag are not reset for a second one. It cannot be copied, because the event
// handlers and button presses hold its `this`.
class Session {
public:
    explicit Session(const RaceOptions& options) : options_(options) { report_.seed = options.seed; }
    // Runs after a failed SetUp too, so TearDown has to cope with a session that is only partly
    // built.
    ~Session() { TearDown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionReport Run();

private:
    // Returns false so that a failing step can end with `return Fail(...)`. A later call
    // overwrites the earlier code and message, which is why the output steps at the end of Run
    // look at exitCode first. Code 1 stands for data, set-up and output failures, 2 for a request
    // the game cannot serve, 3 for a race that did not end.
    bool Fail(int code, std::string message) {
        report_.exitCode = code;
        report_.error = std::move(message);
        return false;
    }
    bool CheckRequest();
    std::string UnknownMap(int count) const;
    std::string TooManyRunners(int count) const;
    bool SetUp();
    bool LoadLevels();
    bool AttachProgram();
    void TearDown();

    // Runs frames until `done` holds; false when `seconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void AfterFrame();
    void PressPlay(std::function<void()> action, bool firstRace);
    void Progress(const std::string& phase);

    void OnLevelCreated(game::Level* level);
    void OnGameStarted();
    void OnGameFinished(int rank);
    void BeforeLap(Controller* runner);
    void AfterLap(Controller* runner);
    bool AllRunnersDone() const;
    RaceResult BuildResult();
    void WriteTrace();
    std::string StuckMessage() const;
    void CollectGameProblems();

    RaceOptions options_;
    SessionReport report_;
    engine::LogCapture logCapture_;  // the game's log stays off the program's output
    std::unique_ptr<engine::Runtime> runtime_;
    game::LevelLibrary library_;  // the level templates, outside the scene
    std::vector<std::string> levelNames_;
    std::shared_ptr<engine::ScriptedInputSource> input_;
    // Scene objects, alive for the whole session.
    engine::Ref<GameManager> manager_;
    engine::Ref<HeadlessFrontEnd> frontEnd_;
    engine::Ref<TapAutopilot> pilot_;
    std::ofstream trace_;

    engine::EventToken levelCreated_, gameStarted_, gameFinished_, loadingFinished_, lapBefore_, lapAfter_;
    bool loadingDone_ = false;
    int lapOfEvent_ = 0;  // the lap count of the runner whose lap event is being handled
    std::optional<RaceTrack> race_;
    // Kept apart from race_, which is emptied for each new race; the SVG is drawn from this copy
    // after the loop, so it shows the last race that had runners.
    std::optional<RaceCapture> lastCapture_;
    int nextProgressSecond_ = 0;
    double searchStart_ = 0.0;  // game time at which the current race's search began
    bool tornDown_ = false;
};

// The runners the scene's game manager lists, read from the document; -1 when it cannot be told
// (the scene load reports why).
int ScenePlayerCount(const std::string& scene) {
    // The scene may be named with or without its extension: "race" and "race.json" read the same
    // file.
    auto document = engine::LoadJson(scene.ends_with(".json") ? scene : scene + ".json");
    if (!document.ok() || !document->is_object() || !document->contains("objects")) return -1;
    // Searches depth first through the children and stops at the first GameManager. One without a
    // "players" array counts as 0 runners, which is a real answer, unlike the -1 that means no
    // manager was found at this level or below. It is a std::function because it calls itself.
    std::function<int(const nlohmann::json&)> visit = [&](const nlohmann::json& objects) -> int {
        if (!objects.is_array()) return -1;
        for (const nlohmann::json& object : objects) {
            if (!object.is_object()) continue;
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                if (component.is_object() && component.value("type", "") == "GameManager") {
                    // Held in a named value because the iterator from find below points into it.
                    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
                    const auto players = fields.find("players");
                    return players != fields.end() && players->is_array() ? static_cast<int>(players->size()) : 0;
                }
            }
            if (const int found = visit(object.value("children", nlohmann::json::array())); found >= 0) return found;
        }
        return -1;
    };
    return visit((*document)["objects"]);
}

bool Session::CheckRequest() {
    // Before the settings store is opened (and, with --fresh, emptied): a request the game cannot
    // serve leaves the stored progress alone.
    auto levels = game::ReadLevelList(options_.levelList);
    if (!levels.ok()) return Fail(1, levels.error().message);
    const int count = static_cast<int>(levels->size());
    if (options_.mapId && (*options_.mapId < 1 || *options_.mapId > count)) return Fail(2, UnknownMap(count));
    // A count of -1 skips the runner check here; AttachProgram repeats it against the loaded
    // scene.
    const int runners = ScenePlayerCount(options_.scene);
    if (options_.runners && runners >= 0 && (*options_.runners < 1 || *options_.runners > runners)) {
        return Fail(2, TooManyRunners(runners));
    }
    return true;
}

// Reads options_.mapId without a test, so it may be called only when a map was asked for.
// TooManyRunners has the same condition for options_.runners.
std::string Session::UnknownMap(int count) const {
    return count == 1 ? fmt::format("unknown map {}: the game has one map, map 1", *options_.mapId)
                      : fmt::format("unknown map {}: the game has maps 1 to {}", *options_.mapId, count);
}

std::string Session::TooManyRunners(int count) const {
    return fmt::format("--runners {}: the game scene has {} runners", *options_.runners, count);
}

bool Session::SetUp() {
    // Has to stay first: the steps after it reset shared state and may delete stored settings,
    // which a refused request must not cause.
    if (!CheckRequest()) return false;
    // A fresh start of the program: nothing left over from an earlier run in this process.
    game::TuningController::ResetToDefaults();
    game::SeasonManager::Instance().Reset();
    game::MapRecordManager::Instance().Reset();
    game::ProgressPrefs::tapMinScreenY = 0.0f;
    engine::Input::Reset();
    // Seeded before the scene and the levels are loaded, so random draws made while loading
    // already come from the requested seed.
    engine::Random::InitState(options_.seed);

    if (options_.settingsPath.empty()) {
        engine::Settings::UseMemory();
    } else {
        report_.persistent = engine::Settings::OpenFile(options_.settingsPath).persistent();
    }
    // Empties whichever store was just chosen. With a settings path that is the player's saved
    // progress, so it must follow the choice of store above.
    if (options_.fresh) engine::Settings::DeleteAll();

    // The types, the two of this program included, are registered before the scene is loaded and
    // before AttachProgram adds components.
    game::RegisterGameTypes();
    engine::TypeRegistry::Register<HeadlessFrontEnd>();
    engine::TypeRegistry::Register<TapAutopilot>();

    if (engine::Status tuning = game::TuningController::LoadFromData(); !tuning.ok()) {
        return Fail(1, tuning.error().message);
    }
    // Applied after the tuning data is loaded, or the data would overwrite the requested mode.
    // Without the option the loaded value stands.
    if (options_.mode) game::TuningController::ClassicModeOn = *options_.mode == GameMode::fixedLap;

    if (!options_.tracePath.empty()) {
        // Opened before any race so that an unwritable path fails at once. An earlier trace is
        // replaced, and binary mode keeps line ends as a plain "\n" on every platform.
        trace_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!trace_) return Fail(1, fmt::format("{}: cannot write the trace", options_.tracePath.string()));
    }

    runtime_ = std::make_unique<engine::Runtime>();
    input_ = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(input_);

    if (engine::Status scene = engine::LoadSceneInto(engine::SceneManager::GetActiveScene(), options_.scene);
        !scene.ok()) {
        return Fail(1, scene.error().message);
    }
    manager_ = GameManager::Instance();
    if (!manager_) return Fail(1, fmt::format("{}: the scene has no GameManager", options_.scene));
    // The order counts: LoadLevels gives the manager its levels first, and a failure there leaves
    // the autopilot and the event handlers unattached.
    return LoadLevels() && AttachProgram();
}

bool Session::LoadLevels() {
    auto library = game::LevelLibrary::Load(options_.levelList);
    if (!library.ok()) return Fail(1, library.error().message);
    library_ = std::move(*library);
    library_.AssignTo(*manager_);
    // Names are stored in library order, so levelNames_ can be indexed by map index later.
    for (int i = 0; i < library_.size(); ++i) levelNames_.push_back(library_.At(i)->gameObject()->name());
    const int count = static_cast<int>(levelNames_.size());
    // CheckRequest counted the entries of the level list; this counts the levels really loaded.
    if (options_.mapId && (*options_.mapId < 1 || *options_.mapId > count)) {
        return Fail(2, UnknownMap(count));
    }
    return true;
}

bool Session::AttachProgram() {
    // This count comes from the live scene, so it also covers the case where ScenePlayerCount
    // could not tell.
    const int runnerCount = static_cast<int>(manager_->players.size());
    if (runnerCount == 0 || !manager_->players.front()) {
        return Fail(1, fmt::format("{}: the game manager has no runners", options_.scene));
    }
    if (options_.runners && (*options_.runners < 1 || *options_.runners > runnerCount)) {
        return Fail(2, TooManyRunners(runnerCount));
    }
    Controller* human = manager_->players.front().get();
    if (human->aiPlayer) return Fail(1, fmt::format("{}: the first runner must be the player's", options_.scene));
    // The autopilot gets the same input source that SetUp installed in engine::Input, which is how
    // its taps reach the game.
    pilot_ = TapAutopilot::Attach(*human, input_, options_.skill);

    frontEnd_ = engine::GameObject::Create("HeadlessFrontEnd")->AddComponent<HeadlessFrontEnd>();
    if (options_.mapId) {
        // The developer panel's own-map switch: every race is on the map stepped to below.
        engine::GameObject::Create("DeveloperPanel")
            ->AddComponent<game::SettingsManager>()
            ->ChangeCustomMapStatus(true);
    }

    // The tokens are kept because these events are static and outlive the session; TearDown needs
    // them to unsubscribe.
    loadingFinished_ = GameManager::LoadingFinishedEvent.Add([this] { loadingDone_ = true; });
    levelCreated_ = GameManager::LevelCreatedEvent.Add([this](game::Level* level) { OnLevelCreated(level); });
    gameStarted_ = GameManager::GameStartedEvent.Add([this](game::Level*) { OnGameStarted(); });
    gameFinished_ = GameManager::GameFinishedEvent.Add([this](GameMode, int rank) { OnGameFinished(rank); });
    // Before the game manager's lap rules (it subscribes on its first frame), a look at who is alive.
    lapBefore_ = Controller::LapFinishedEvent.Add([this](Controller* runner) { BeforeLap(runner); });
    return true;
}

void Session::TearDown() {
    // Makes a second call harmless.
    if (tornDown_) return;
    tornDown_ = true;
    // The handlers go first, since they capture this session and must not be called while the
    // runtime and its objects are being destroyed. After an early failure some tokens were never
    // assigned.
    GameManager::LoadingFinishedEvent.Remove(loadingFinished_);
    GameManager::LevelCreatedEvent.Remove(levelCreated_);
    GameManager::GameStartedEvent.Remove(gameStarted_);
    GameManager::GameFinishedEvent.Remove(gameFinished_);
    Controller::LapFinishedEvent.Remove(lapBefore_);
    Controller::LapFinishedEvent.Remove(lapAfter_);
    // The scene goes before the level templates that its game manager was given by AssignTo.
    runtime_.reset();
    library_ = {};
    engine::Input::Reset();
    // Leaves the process on an in-memory store, so later code does not go on using this session's
    // settings file.
    engine::Settings::UseMemory();
    game::SeasonManager::Instance().Reset();
    game::MapRecordManager::Instance().Reset();
    game::TuningController::ResetToDefaults();
    engine::Debug::SetLogEnabled(true);
}

// ---- Frames -------------------------------------------------------------------------------------

bool Session::RunUntil(const std::function<bool()>& done, double seconds) {
    // The limit is in game time, not wall time. The condition is tested before the limit, so one
    // that comes true in the last allowed frame still counts as success, and one that already
    // holds runs no frame at all. A condition that is always false turns this into a plain wait.
    const double end = engine::Time::timeAsDouble() + seconds;
    while (!done()) {
        if (engine::Time::timeAsDouble() >= end) return false;
        runtime_->RunFrame();
        AfterFrame();
    }
    return true;
}

void Session::AfterFrame() {
    // Between a race being asked for and its level being created there is nothing to follow, so
    // that stretch leaves no trace lines and no progress messages.
    if (!race_) return;
    RaceTrack& race = *race_;
    // The stopwatch ticks once per frame after the one of GO, before the frame's lap events.
    if (race.started && engine::Time::frameCount() > race.goFrame) race.clock += runtime_->clock().deltaTime;
    // Paths begin at GO; the countdown is left out of the drawing, though not out of the trace
    // written below.
    if (race.started) {
        for (std::size_t i = 0; i < race.runners.size(); ++i) {
            const engine::Vector3 p = race.runners[i]->transform()->position();
            race.capture.AddPoint(i, p.x, p.y);
        }
    }
    WriteTrace();
    if (options_.onProgress && engine::Time::time() >= static_cast<float>(nextProgressSecond_)) {
        // Limits messages to about one per game second: at 12.4 s the next threshold becomes 13,
        // so the frames up to 12.99 s stay silent.
        nextProgressSecond_ = static_cast<int>(engine::Time::time()) + 1;
        const Controller* human = race.runners.empty() ? nullptr : race.runners.front().get();
        // The lap shown is the one being run, hence the added 1, capped at the lap count: after 3
        // of 3 laps it reads "lap 3/3", not "lap 4/3".
        Progress(fmt::format("race {}/{}: map {}, {}", race.number, options_.races, race.mapIndex + 1,
                             !race.started   ? std::string("countdown")
                             : race.resultIn ? std::string("finished")
                                             : fmt::format("lap {}/{}, {:.0f} s",
                                                           human ? std::min(race.laps.front() + 1, race.lapCount) : 0,
                                                           race.lapCount, race.clock)));
    }
}

void Session::WriteTrace() {
    if (!trace_.is_open() || !race_) return;
    const RaceTrack& race = *race_;
    // One JSON object per line and frame, such as
    // {"race":1,"frame":240,"t":4.0000,"runners":[...]}. Doubled braces are fmt's way of writing a
    // literal one.
    std::string line = fmt::format(R"({{"race":{},"frame":{},"t":{:.4f},"runners":[)", race.number,
                                   engine::Time::frameCount(), engine::Time::timeAsDouble());
    for (std::size_t i = 0; i < race.runners.size(); ++i) {
        const Controller* runner = race.runners[i].get();
        const engine::Vector3 p = runner->transform()->position();
        if (i > 0) line += ',';
        line += fmt::format(R"({{"id":{},"x":{:.4f},"y":{:.4f},"state":"{}","lap":{},"alive":{},"rank":{}}})",
                            runner->playerID, p.x, p.y, StateName(runner->GetState()), race.laps[i],
                            runner->IsPlayerAlive() ? "true" : "false", runner->GetPlayerRank());
    }
    line += "]}\n";
    trace_ << line;
}

void Session::Progress(const std::string& phase) {
    if (options_.onProgress) options_.onProgress(phase);
}

void Session::PressPlay(std::function<void()> action, bool firstRace) {
    // The press owns its copy of the action, so it does not depend on the caller's variables still
    // being there when it runs.
    frontEnd_->Press([this, action = std::move(action), firstRace] {
        if (firstRace && options_.mapId) {
            // The developer panel's map stepping, from map 0 up to the chosen one.
            for (int i = 1; i < *options_.mapId; ++i) manager_->GoToNextMap();
        }
        action();
        // The number of runners the program was asked for, in place of the mode's count.
        if (options_.runners && !manager_->IsInBonusMode()) manager_->activePlayerCount = *options_.runners;
    });
}

// ---- Race events --------------------------------------------------------------------------------

void Session::OnLevelCreated(game::Level* level) {
    // Filled as a local and moved into race_ at the end, so the other handlers and AfterFrame see
    // either no race or a complete one.
    RaceTrack race;
    // Derived from the results stored so far, so it matches the loop's number in Run only because
    // each finished race is pushed to report_.races before the next one begins.
    race.number = static_cast<int>(report_.races.size()) + 1;
    race.mapIndex = manager_->GetCurrentLevelID();
    race.mode = manager_->GetCurrentGameMode();
    race.bonus = manager_->IsInBonusMode();
    race.record = manager_->IsInRecordMode();
    race.lapCount = manager_->GetLapTotal();
    for (Controller* runner : manager_->GetActivePlayers()) race.runners.emplace_back(runner);
    const std::size_t n = race.runners.size();
    race.laps.assign(n, 0);
    race.finishTimes.assign(n, -1.0f);
    race.eliminatedInLap.assign(n, 0);
    race.won.assign(n, false);
    race.aliveBefore.assign(n, false);
    // Gold and best time are noted before the race so that BuildResult can tell what the race
    // itself changed.
    race.goldBefore = manager_->GoldCount();
    race.bestBefore = game::MapRecordManager::Instance().GetRecords().GetBestTime(race.mapIndex);
    race.searchTime = searchStart_;

    RaceCapture& capture = race.capture;
    capture.race = race.number;
    // The index wraps around the list: with 5 levels, index 7 gives the name at 2. The list must
    // not be empty.
    const std::string& name = levelNames_[static_cast<std::size_t>(race.mapIndex) % levelNames_.size()];
    capture.title = fmt::format("race {}: map {} \"{}\", {}, {} laps", race.number, race.mapIndex + 1, name,
                                race.bonus ? "bonus" : game::GameModeName(race.mode), race.lapCount);
    // Without a level the capture has no boxes, but the runners are still followed.
    if (level) {
        for (const engine::Collider* collider : level->gameObject()->GetComponentsInChildren<engine::Collider>()) {
            if (!collider->enabled()) continue;
            const engine::Bounds bounds = collider->bounds();
            RaceCapture::Box box;
            box.minX = bounds.min().x;
            box.minY = bounds.min().y;
            box.maxX = bounds.max().x;
            box.maxY = bounds.max().y;
            box.name = collider->gameObject()->name();
            // Solid colliders keep the box's default shape. Among triggers the finish line is
            // tested first, so it is drawn as such whatever its layer.
            if (collider->isTrigger()) {
                box.shape = collider->GetComponent<game::LevelFinish>() ? RaceCapture::Shape::FinishLine
                            : collider->gameObject()->layer() == game::AIPlayerNew::kTriggerLayer
                                ? RaceCapture::Shape::Decision
                                : RaceCapture::Shape::Trigger;
            }
            capture.boxes.push_back(std::move(box));
        }
    }
    for (const engine::Ref<Controller>& runner : race.runners) {
        // Added in the order of race.runners, because AfterFrame adds path points by that index.
        // The empty braces are the path still to be filled.
        capture.runners.push_back({runner->GetPlayerName(), !runner->isAIPlayer, {}});
    }
    race_ = std::move(race);
}

void Session::OnGameStarted() {
    // A repeated start within one race must not move the GO frame or set the clock back to zero.
    if (!race_ || race_->started) return;
    race_->started = true;
    race_->goFrame = engine::Time::frameCount();
    race_->clock = 0.0f;
}

void Session::OnGameFinished(int rank) {
    // The first result stands. Rank and times are read here, at the event, because frames go on
    // running before BuildResult is called.
    if (!race_ || race_->resultIn) return;
    race_->resultIn = true;
    race_->rank = rank;
    race_->resultTime = engine::Time::timeAsDouble();
    race_->playerTime = game::MapRecordManager::Instance().GetElapsedTime();
}

void Session::BeforeLap(Controller* runner) {
    if (!race_) return;
    // The lap rules may knock the runner itself out, and that resets its lap count.
    lapOfEvent_ = runner->GetLapCount();
    // AfterLap compares this snapshot with the state after the lap rules; the difference tells
    // whom this very event knocked out.
    for (std::size_t i = 0; i < race_->runners.size(); ++i) race_->aliveBefore[i] = race_->runners[i]->IsPlayerAlive();
}

void Session::AfterLap(Controller* runner) {
    // Second half of the pair with BeforeLap: it runs once the game's lap rules have been applied,
    // and uses the lap count saved before them.
    if (!race_ || !race_->started) return;
    RaceTrack& race = *race_;
    const int index = race.Index(runner);
    // A runner outside this race is ignored.
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    const int lap = lapOfEvent_;
    race.laps[i] = lap;
    const engine::Vector3 at = runner->transform()->position();
    const auto finished = [&](const Controller* r) {
        for (const engine::Ref<Controller>& entry : manager_->GetFinishedPlayers()) {
            if (entry.get() == r) return true;
        }
        return false;
    };

    if (race.mode == GameMode::fixedLap) {
        // Stamped once, on the last lap. With 3 laps, a runner that carries on into a fourth keeps
        // the time of its third.
        if (lap == race.lapCount && race.finishTimes[i] < 0.0f) {
            race.finishTimes[i] = race.clock;
            race.capture.marks.push_back({RaceCapture::Mark::Kind::Finish, at.x, at.y, index,
                                          fmt::format("{} finished, {:.2f} s", runner->GetPlayerName(), race.clock)});
        }
        return;
    }
    // Battle royale: whoever the lap rules knocked out, and a last one standing.
    for (std::size_t j = 0; j < race.runners.size(); ++j) {
        Controller* other = race.runners[j].get();
        if (race.aliveBefore[j] && !other->IsPlayerAlive() && race.eliminatedInLap[j] == 0) {
            race.eliminatedInLap[j] = lap;
            const engine::Vector3 p = other->transform()->position();
            race.capture.marks.push_back({RaceCapture::Mark::Kind::Elimination, p.x, p.y, static_cast<int>(j),
                                          fmt::format("{} eliminated in lap {}", other->GetPlayerName(), lap)});
        }
    }
    // In battle royale the manager's finished list holds knocked-out runners as well as the
    // winner, so being on it is not enough: the runner must also be alive.
    if (!race.won[i] && runner->IsPlayerAlive() && finished(runner)) {
        race.won[i] = true;
        race.finishTimes[i] = race.clock;
        race.capture.marks.push_back({RaceCapture::Mark::Kind::Win, at.x, at.y, index,
                                      fmt::format("{} wins, {:.2f} s", runner->GetPlayerName(), race.clock)});
    }
}

bool Session::AllRunnersDone() const {
    // In battle royale the knocked-out runners count as done too, as they are on the same list.
    return race_ && manager_->GetFinishedPlayers().size() >= race_->runners.size();
}

std::string Session::StuckMessage() const {
    const RaceTrack& race = *race_;
    if (race.runners.empty()) {
        return fmt::format("race {} was not set up within {:g} s of game time; stopped", race.number,
                           options_.raceTimeLimit);
    }
    std::string where;
    {
        const Controller* human = race.runners.front().get();
        const engine::Vector3 p = human->transform()->position();
        where = fmt::format("the player's runner is at x {:.1f}, y {:.1f}, {}, {} of {} laps done", p.x, p.y,
                            StateName(human->GetState()), race.laps.front(), race.lapCount);
    }
    return fmt::format("race {} on map {} did not end within {:g} s of game time; stopped ({})", race.number,
                       race.mapIndex + 1, options_.raceTimeLimit, where);
}

// ---- Results ------------------------------------------------------------------------------------

RaceResult Session::BuildResult() {
    // Needs race_ to be set and the manager's finished list to be still that of this race, so it
    // is called before the next choice is pressed.
    const RaceTrack& race = *race_;
    RaceResult result;
    result.number = race.number;
    result.mapId = race.mapIndex + 1;
    result.mapName = levelNames_[static_cast<std::size_t>(race.mapIndex) % levelNames_.size()];
    result.mode = race.mode;
    result.bonus = race.bonus;
    result.lapCount = race.lapCount;
    result.rank = race.rank;
    // Game time from the start of the search to the player's result, countdown included: searched
    // at 20 s and done at 95 s gives 75.
    result.seconds = race.resultTime - race.searchTime;

    // Ranks as the finish leaderboard orders them: the finishing order in fixed laps; in battle
    // royale the last one standing first and the knocked-out runners behind, last out first.
    const std::size_t n = race.runners.size();
    const auto& finishedList = manager_->GetFinishedPlayers();
    // Place in the manager's finished list, counted from 0; -1 marks a runner still racing when
    // the wait for the others ended. Should a runner be listed twice, its first entry counts.
    std::vector<int> position(n, -1);
    for (std::size_t k = 0; k < finishedList.size(); ++k) {
        const int index = race.Index(finishedList[k].get());
        if (index >= 0 && position[static_cast<std::size_t>(index)] < 0)
            position[static_cast<std::size_t>(index)] = static_cast<int>(k);
    }
    std::vector<std::size_t> racing;
    for (std::size_t i = 0; i < n; ++i) {
        if (position[i] < 0) racing.push_back(i);
    }
    // Runners still under way are ordered by laps done, then by the rank the game gives them at
    // this moment.
    std::stable_sort(racing.begin(), racing.end(), [&](std::size_t a, std::size_t b) {
        if (race.laps[a] != race.laps[b]) return race.laps[a] > race.laps[b];
        return race.runners[a]->GetPlayerRank() < race.runners[b]->GetPlayerRank();
    });
    const int done = static_cast<int>(n - racing.size());
    std::vector<int> rank(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (position[i] < 0) continue;
        // The list is read in opposite directions. Of 4 runners, position 0 is rank 1 in fixed
        // laps, but in battle royale it is the first one out and gets rank 4, while position 3
        // gets rank 1.
        rank[i] = race.mode == GameMode::battleRoyale ? static_cast<int>(n) - position[i] : position[i] + 1;
    }
    for (std::size_t k = 0; k < racing.size(); ++k) {
        // Fixed laps place these behind the finishers: with 2 done, the first still racing is
        // third. In battle royale they are ahead of the knocked-out: with 2 of 4 out on ranks 4
        // and 3, these take 1 and 2.
        rank[racing[k]] = static_cast<int>(k) + 1 + (race.mode == GameMode::battleRoyale ? 0 : done);
    }

    for (std::size_t i = 0; i < n; ++i) {
        const Controller* runner = race.runners[i].get();
        RunnerResult row;
        row.id = runner->playerID;
        row.name = runner->GetPlayerName();
        row.human = !runner->isAIPlayer;
        row.rank = rank[i];
        row.laps = race.laps[i];
        // Elimination is tested first and won before finished, because a winner has a finish time
        // as well. A runner matching none of them keeps the default outcome and no time.
        if (race.eliminatedInLap[i] > 0) {
            row.outcome = RunnerOutcome::Eliminated;
            row.eliminatedInLap = race.eliminatedInLap[i];
        } else if (race.won[i]) {
            row.outcome = RunnerOutcome::Won;
            row.time = race.finishTimes[i];
        } else if (race.finishTimes[i] >= 0.0f) {
            row.outcome = RunnerOutcome::Finished;
            row.time = race.finishTimes[i];
        }
        result.runners.push_back(row);
    }
    std::stable_sort(result.runners.begin(), result.runners.end(),
                     [](const RunnerResult& a, const RunnerResult& b) { return a.rank < b.rank; });

    // The search result is used without a test for "not found", so it relies on a runner that is
    // not an AI being among the active ones.
    const RunnerResult& player =
        *std::find_if(result.runners.begin(), result.runners.end(), [](const RunnerResult& r) { return r.human; });
    result.won = race.mode == GameMode::battleRoyale ? player.outcome == RunnerOutcome::Won : race.rank == 1;
    // A lost battle royale gives the player no time worth comparing, so the record comparison
    // further down is skipped for it.
    result.timed = !race.bonus && (race.mode == GameMode::fixedLap || result.won);
    if (result.timed || race.bonus) result.time = race.playerTime;

    result.gold = manager_->GoldCount();
    result.goldCollected = result.gold - race.goldBefore;
    result.progressCounted = !race.bonus && !race.record;
    result.personalBest = game::MapRecordManager::Instance().GetRecords().GetBestTime(race.mapIndex);
    // The record is already updated by now, so a change is what shows a new best: 41.50 before and
    // 40.20 after is one, while 41.50 both times is not. Zero or less means there is no time.
    result.newPersonalBest = result.personalBest > 0.0f && result.personalBest != race.bestBefore;
    result.worldRecord = manager_->worldRecord.GetWorldRecord(race.mapIndex);
    if (result.timed && result.worldRecord > 0.0f) {
        result.percentBehind = manager_->worldRecord.GetPercentBehindRecord(race.mapIndex, result.time);
    }
    result.season = game::SeasonManager::GetCurrentSeason();
    result.stage = game::SeasonManager::GetCurrentStage();
    result.stageCount = game::SeasonManager::Instance().GetStageCount();
    result.seasonResult = game::SeasonManager::Instance().lastResult;
    // lastResult is read after any race and may stem from an earlier one, so a race that does not
    // count towards progress must not report a completed season.
    result.seasonCompleted = result.progressCounted && result.seasonResult == game::SeasonResult::SeasonCompleted;
    return result;
}

void Session::CollectGameProblems() {
    // Appends whatever the log holds, so it is called once on each way out of Run; a second call
    // would list the problems twice. Errors go in as they are, warnings with a prefix, other
    // entries are dropped.
    for (const engine::LogEntry& entry : logCapture_.entries()) {
        if (entry.type == engine::LogType::Error) report_.gameProblems.push_back(entry.message);
        if (entry.type == engine::LogType::Warning) report_.gameProblems.push_back("warning: " + entry.message);
    }
}

// ---- The run ------------------------------------------------------------------------------------

SessionReport Session::Run() {
    if (!SetUp()) {
        CollectGameProblems();
        return report_;
    }

    Progress("starting up");
    runtime_->RunFrame();
    // After the game manager's first frame, so this handler runs after its lap rules.
    lapAfter_ = Controller::LapFinishedEvent.Add([this](Controller* runner) { AfterLap(runner); });
    Progress("loading");
    if (!RunUntil([this] { return loadingDone_; }, kStartUpLimit)) {
        Fail(1, fmt::format("start-up: the loading screen did not hand over within {:g} s", kStartUpLimit));
        CollectGameProblems();
        return report_;
    }

    // The main menu's play button.
    PressPlay([this] { manager_->StartSearching(); }, true);
    for (int number = 1; number <= options_.races; ++number) {
        searchStart_ = engine::Time::timeAsDouble();
        // Clears the previous race so that its result cannot satisfy the wait below; the number is
        // compared as well.
        race_.reset();
        Progress(fmt::format("race {}/{}: searching", number, options_.races));
        // The limit covers the search and the countdown as well as the race, up to the player's
        // result.
        const bool ended =
            RunUntil([&] { return race_ && race_->number == number && race_->resultIn; }, options_.raceTimeLimit);
        if (!ended) {
            if (!race_) {
                // StuckMessage reads race_, so a race that never got a level needs at least its
                // number. Its capture has no runners, which leaves the previous race's drawing in
                // place.
                race_.emplace();
                race_->number = number;
            }
            Fail(3, StuckMessage());
            if (!race_->capture.runners.empty()) lastCapture_ = race_->capture;
            break;
        }
        // The finish leaderboard fills as the others come in.
        RunUntil([this] { return AllRunnersDone(); }, kLingerLimit);
        RunUntil([] { return false; }, kChoiceDelay);

        RaceResult result = BuildResult();
        // After the last race nothing is pressed, and its result carries no choice.
        if (number < options_.races) {
            if (result.bonus) {
                // The bonus finish screen's exit, then the main menu's play button.
                frontEnd_->Press([this] { manager_->ExitOnBonus(); });
                RunUntil([] { return false; }, kChoiceDelay);
                PressPlay([this] { manager_->StartSearching(); }, false);
            } else {
                // Winning moves on to the next level and losing repeats the current one; the
                // choice is also recorded in the result.
                const game::FinishAction choice =
                    result.won ? game::FinishAction::NextLevel : game::FinishAction::TryAgain;
                result.choice = choice;
                PressPlay([this, choice] { manager_->SetUserActionOnFinish(choice); }, false);
            }
        }
        // Copied only now so that the paths include the frames in which the others finished.
        lastCapture_ = race_->capture;
        report_.races.push_back(std::move(result));
    }

    report_.season = game::SeasonManager::GetCurrentSeason();
    report_.stage = game::SeasonManager::GetCurrentStage();
    report_.stageCount = game::SeasonManager::Instance().GetStageCount();
    report_.gold = manager_->GoldCount();
    report_.gameCount = game::ProgressPrefs::GetGameCount();
    report_.computerSkill = game::AILevels::Instance().CurrentAILevel();
    // Stored map IDs count from 0, reported ones from 1.
    for (int index : game::ProgressPrefs::GetCompletedMapIDs()) report_.completedMaps.push_back(index + 1);
    report_.taps = pilot_->taps();
    report_.interstitials = frontEnd_->log.interstitials;

    if (!options_.svgPath.empty() && lastCapture_) {
        // A failed drawing is reported only when nothing went wrong before, so the more telling
        // code of a stuck race is not overwritten.
        if (engine::Status written = WriteCourseSvg(*lastCapture_, options_.svgPath);
            !written.ok() && report_.exitCode == 0) {
            Fail(1, written.error().message);
        }
    }
    if (trace_.is_open()) {
        // Writes are buffered, so a full disk may show only once they are flushed; the stream is
        // tested after that.
        trace_.flush();
        if (!trace_ && report_.exitCode == 0)
            Fail(1, fmt::format("{}: writing the trace failed", options_.tracePath.string()));
    }
    CollectGameProblems();
    return report_;
}

}  // namespace

SessionReport RunRaceSession(const RaceOptions& options) {
    // The report is copied out before the session is destroyed, so the teardown cannot change what
    // the caller receives.
    Session session(options);
    return session.Run();
}

}  // namespace parkour
