/*
 * Plays a run of races unattended: boots the game, feeds it scripted input, steps frames until
 * each race is over and gathers the outcome in a report. Run leads through set-up, loading and a
 * loop over the races. RunUntil steps the frames and AfterFrame samples the runners after each
 * one. Game events fill race_ in between: the level event builds it, the start event starts its
 * stopwatch and the lap events add marks. The order of subscription matters, because one lap
 * handler has to run before the game manager's own and the other after it.
 */
#include "game/boot/RaceSession.h"

#include "game/boot/RaceSessionState.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Json.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/boot/Autopilot.h"
#include "game/boot/GameBoot.h"
#include "game/boot/HeadlessFrontEnd.h"
#include "game/common/TuningController.h"
#include "game/localisation/MultiLanguageControl.h"
#include "game/obstacles/LevelFinish.h"
#include "game/progress/AILevels.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/LevelLibrary.h"
#include "game/race/LoadingPanel.h"
#include "game/race/RaceResults.h"
#include "game/race/SettingsManager.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/Controller.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceSetup.h"
#include "game/store/StoreManager.h"
#include "game/ui/UiManagerNew.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace game {

namespace {

// After the player's result the others race on, as the finish leaderboard shows, for at most this long.
constexpr double kLingerLimit = 90.0;
// The player reads the finish panel this long before choosing.
constexpr double kChoiceDelay = 1.0;

// FNV-1a over the bytes of a value.
void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    // The exact bits of the value go in, so 0.0 and -0.0 give different hashes. The hash also
    // carries over from call to call, which makes the order of the calls part of the result.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// The runners the scene's game manager lists, read from the document; -1 when it cannot be told
// (the scene load reports why).
int ScenePlayerCount(const std::string& scene) {
    // The suffix is added only where it is absent, so "main" and "main.json" ask for the same
    // document.
    auto document = engine::LoadJson(scene.ends_with(".json") ? scene : scene + ".json");
    if (!document.ok() || !document->is_object() || !document->contains("objects")) return -1;
    // A std::function, because the lambda calls itself for nested objects. It returns -1 when a
    // subtree holds no game manager and a count of 0 or more once one is found.
    std::function<int(const nlohmann::json&)> visit = [&](const nlohmann::json& objects) -> int {
        if (!objects.is_array()) return -1;
        for (const nlohmann::json& object : objects) {
            if (!object.is_object()) continue;
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                if (component.is_object() && component.value("type", "") == "GameManager") {
                    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
                    const auto players = fields.find("players");
                    // A manager without a players array counts as 0, not -1. The difference
                    // matters to CheckRequest: 0 turns down every --runners value, while -1 skips
                    // the check.
                    return players != fields.end() && players->is_array() ? static_cast<int>(players->size()) : 0;
                }
            }
            // Depth first: an object's own components come before its children, and the first
            // manager found ends the search, even one that lists 0 runners.
            if (const int found = visit(object.value("children", nlohmann::json::array())); found >= 0) return found;
        }
        return -1;
    };
    return visit((*document)["objects"]);
}

}  // namespace

namespace session {

// Code 1 stands for a level list that cannot be read, code 2 for a map or runner number out of
// range. With three maps, --map values 1 to 3 pass and 0 or 4 fail.
bool Session::CheckRequest() {
    // Before the settings store is opened (and, with --fresh, emptied): a request the game cannot
    // serve leaves the stored progress alone.
    auto levels = ReadLevelList(options_.levelList);
    if (!levels.ok()) return Fail(1, levels.error().message);
    const int count = static_cast<int>(levels->size());
    if (options_.mapId && (*options_.mapId < 1 || *options_.mapId > count)) return Fail(2, UnknownMap(count));
    // The count comes from the scene document alone, since no scene is loaded yet. When it is -1
    // the test below lets the request through, and AttachProgram checks it against the loaded
    // manager.
    const int runners = ScenePlayerCount(options_.scene);
    if (options_.runners && runners >= 0 && (*options_.runners < 1 || *options_.runners > runners)) {
        return Fail(2, TooManyRunners(runners));
    }
    return true;
}

// Needs options_.mapId to be set, as it is dereferenced unchecked; both callers test it first.
std::string Session::UnknownMap(int count) const {
    return count == 1 ? fmt::format("unknown map {}: the game has one map, map 1", *options_.mapId)
                      : fmt::format("unknown map {}: the game has maps 1 to {}", *options_.mapId, count);
}

// Needs options_.runners to be set. The count is the scene's, taken from the document or from the
// loaded manager depending on the caller.
std::string Session::TooManyRunners(int count) const {
    return fmt::format("--runners {}: the game scene has {} runners", *options_.runners, count);
}

// Each step returns on failure, so members filled by later steps may still be null afterwards;
// TearDown allows for that with panels_.
bool Session::SetUp() {
    if (!CheckRequest()) return false;
    BootOptions boot;
    boot.seed = options_.seed;
    boot.settingsPath = options_.settingsPath;
    boot.fresh = options_.fresh;
    boot.systemLanguage = options_.language;
    engine::Status started = boot_.Start(boot);
    // Copied before the status is looked at, so that the report of a failed start carries it too.
    report_.persistent = boot_.persistent();
    if (!started.ok()) return Fail(1, started.error().message);
    engine::TypeRegistry::Register<HeadlessFrontEnd>();
    engine::TypeRegistry::Register<TapAutopilot>();
    // Without a requested mode the flag keeps the value it has; any mode other than fixedLap turns
    // it off.
    if (options_.mode) TuningController::ClassicModeOn = *options_.mode == GameMode::fixedLap;

    if (!options_.tracePath.empty()) {
        // Binary mode keeps each newline a single byte on every platform, and trunc drops what an
        // earlier run left in the file.
        trace_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!trace_) return Fail(1, fmt::format("{}: cannot write the trace", options_.tracePath.string()));
    }

    // The same source is handed to the autopilot in AttachProgram, so both it and Input work on
    // one shared object.
    input_ = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(input_);

    if (engine::Status scene = boot_.LoadScene(options_.scene); !scene.ok()) return Fail(1, scene.error().message);
    manager_ = boot_.manager();
    if (engine::Status levels = boot_.LoadLevels(options_.levelList); !levels.ok()) {
        return Fail(1, levels.error().message);
    }
    // Stored in library order, so entry i belongs to the map the user knows as i + 1. MapName
    // relies on this order.
    for (int i = 0; i < boot_.library().size(); ++i) levelNames_.push_back(boot_.library().At(i)->gameObject()->name());
    const int count = static_cast<int>(levelNames_.size());
    // The same test as in CheckRequest, now against the levels that were really loaded.
    if (options_.mapId && (*options_.mapId < 1 || *options_.mapId > count)) return Fail(2, UnknownMap(count));
    return AttachProgram();
}

// Joins the session to the loaded scene: it checks the runners, attaches the autopilot, creates
// the services and subscribes the handlers. The scene and the levels have to be loaded first,
// since manager_ is used without a null check.
bool Session::AttachProgram() {
    const int runnerCount = static_cast<int>(manager_->players.size());
    if (runnerCount == 0 || !manager_->players.front()) {
        return Fail(1, fmt::format("{}: the game manager has no runners", options_.scene));
    }
    if (options_.runners && (*options_.runners < 1 || *options_.runners > runnerCount)) {
        return Fail(2, TooManyRunners(runnerCount));
    }
    // The first runner is taken to be the player's from here on: progress lines and StuckMessage
    // read the front of the tally's list as the human.
    Controller* human = manager_->players.front().get();
    if (human->aiPlayer) return Fail(1, fmt::format("{}: the first runner must be the player's", options_.scene));
    pilot_ = TapAutopilot::Attach(*human, input_, options_.skill);

    // The real store dresses the player's runner in what the player equipped.
    if (auto store = StoreManager::CreateFromData(); !store.ok()) return Fail(1, store.error().message);
    CreateGameServices();
    frontEnd_ = engine::GameObject::Create("HeadlessFrontEnd")->AddComponent<HeadlessFrontEnd>();
    panels_ = UiManagerNew::Instance();
    if (!panels_) return Fail(1, fmt::format("{}: the scene has no panel manager", options_.scene));
    if (options_.onUiTrace) {
        panelChanging_ = panels_->panelChanging.Add([this](PanelType from, PanelType to) {
            if (from != to && from != PanelType::Empty) TracePanel("hide", from);
        });
        panelShown_ = panels_->panelShown.Add([this](PanelType type) {
            // The race screen is shown again at GO; the trace notes changes only.
            if (type != PanelType::Empty && type != tracedPanel_) TracePanel("show", type);
            // Empty is stored as well, so a panel that returns after an empty screen is noted
            // again: A, A, Empty, A writes "show" for the first and the last A.
            tracedPanel_ = type;
        });
    }
    if (options_.mapId) {
        // The developer panel's own-map switch: every race is on the map stepped to below.
        engine::GameObject::Create("DeveloperPanel")->AddComponent<SettingsManager>()->ChangeCustomMapStatus(true);
    }

    // Before the panel manager's handler (it subscribes on its first frame): the number of runners
    // the program was asked for, in place of the mode's count, before the search screen reads it.
    searchStarted_ = GameManager::StartSearchingEvent.Add([this] { OnSearchStarted(); });
    loadingFinished_ = GameManager::LoadingFinishedEvent.Add([this] {
        loadingDone_ = true;
        // Read before the screen fades out and goes.
        if (const LoadingPanel* loading = engine::FindObjectOfType<LoadingPanel>(true); loading && loading->loadingText)
            report_.loadingText = loading->loadingText->text;
    });
    // This handler creates race_. The start, finish and lap handlers below do nothing while it is
    // unset, so events before the first level have no effect.
    levelCreated_ = GameManager::LevelCreatedEvent.Add([this](Level* level) { OnLevelCreated(level); });
    gameStarted_ = GameManager::GameStartedEvent.Add([this](Level*) { OnGameStarted(); });
    gameFinished_ = GameManager::GameFinishedEvent.Add([this](GameMode, int rank) { OnGameFinished(rank); });
    // Before the game manager's lap rules (it subscribes on its first frame), a look at who is alive.
    lapBefore_ = Controller::LapFinishedEvent.Add([this](Controller* runner) { BeforeLap(runner); });
    return true;
}

// The handlers hold a pointer to this session while the events on GameManager and Controller are
// static and outlive it, so they must be removed before the session goes. The flag makes a second
// call do nothing.
void Session::TearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    GameManager::LoadingFinishedEvent.Remove(loadingFinished_);
    GameManager::StartSearchingEvent.Remove(searchStarted_);
    // Null when set-up stopped before the panel manager was found; then there is nothing to
    // unsubscribe from.
    if (panels_) {
        panels_->panelChanging.Remove(panelChanging_);
        panels_->panelShown.Remove(panelShown_);
    }
    GameManager::LevelCreatedEvent.Remove(levelCreated_);
    GameManager::GameStartedEvent.Remove(gameStarted_);
    GameManager::GameFinishedEvent.Remove(gameFinished_);
    Controller::LapFinishedEvent.Remove(lapBefore_);
    Controller::LapFinishedEvent.Remove(lapAfter_);
}

// An index past the end wraps round: with 3 maps, index 4 gives entry 1. The names must be filled
// first, because the modulo needs at least one.
const std::string& Session::MapName(int mapIndex) const {
    return levelNames_[static_cast<std::size_t>(mapIndex) % levelNames_.size()];
}

// ---- Frames -------------------------------------------------------------------------------------

bool Session::RunUntil(const std::function<bool()>& done, double seconds) {
    // The limit is in game time, not wall time. The condition is tested before the deadline and
    // before any frame, so one that already holds returns true without running a frame, and one
    // that becomes true in the last frame still counts.
    const double end = engine::Time::timeAsDouble() + seconds;
    while (!done()) {
        if (engine::Time::timeAsDouble() >= end) return false;
        // Looked at between frames only, so a pause never splits a frame. Without a waitForResume
        // callback the runtime is paused and resumed at once.
        if (options_.pauseRequested && options_.pauseRequested()) {
            boot_.runtime().SetApplicationPaused(true);
            if (options_.waitForResume) options_.waitForResume();
            boot_.runtime().SetApplicationPaused(false);
        }
        boot_.runtime().RunFrame();
        // Runs after the frame's events, so a race created or started during the frame is already
        // seen here.
        AfterFrame();
    }
    return true;
}

void Session::AfterFrame() {
    NoteHudText();
    // Unset from Run's reset until the next level is created; nothing is hashed, traced or
    // reported in that time.
    if (!race_) return;
    RaceTrack& race = *race_;
    RaceTally& tally = race.tally;
    // The stopwatch ticks once per frame after the one of GO, before the frame's lap events.
    if (race.started && engine::Time::frameCount() > race.goFrame) tally.Tick(boot_.runtime().clock().deltaTime);
    for (std::size_t i = 0; i < tally.runners().size(); ++i) {
        const engine::Vector3 p = tally.runners()[i]->transform()->position();
        // Fed field by field in x, y, z order, so padding in the vector type could not reach the
        // hash. Positions count from the countdown on, whereas the capture takes them only after
        // GO.
        HashBytes(hash_, &p.x, sizeof p.x);
        HashBytes(hash_, &p.y, sizeof p.y);
        HashBytes(hash_, &p.z, sizeof p.z);
        if (race.started) race.capture.AddPoint(i, p.x, p.y);
    }
    WriteTrace();
    if (options_.onProgress && engine::Time::time() >= static_cast<float>(nextProgressSecond_)) {
        // Rounds down and adds one: a line written at 12.3 s sets the next for 13 s. After a long
        // frame the seconds skipped are not made up for.
        nextProgressSecond_ = static_cast<int>(engine::Time::time()) + 1;
        const Controller* human = tally.runners().empty() ? nullptr : tally.runners().front().get();
        // The lap shown is the one being run, held at the lap count: of 3 laps, 0 done shows 1/3,
        // and both 2 and 3 done show 3/3.
        Progress(fmt::format(
            "race {}/{}: map {}, {}", tally.number(), options_.races, tally.mapIndex() + 1,
            !race.started ? std::string("countdown")
            : tally.resultIn()
                ? std::string("finished")
                : fmt::format("lap {}/{}, {:.0f} s", human ? std::min(tally.laps().front() + 1, tally.lapCount()) : 0,
                              tally.lapCount(), tally.clock())));
    }
}

void Session::WriteTrace() {
    if (!trace_.is_open() || !race_) return;
    const RaceTally& tally = race_->tally;
    // Writes one JSON object per frame on a line of its own. Doubled braces in the format strings
    // come out as single ones; the closing text below is not formatted, so its brace stands alone.
    std::string line = fmt::format(R"({{"race":{},"frame":{},"t":{:.4f},"runners":[)", tally.number(),
                                   engine::Time::frameCount(), engine::Time::timeAsDouble());
    for (std::size_t i = 0; i < tally.runners().size(); ++i) {
        const Controller* runner = tally.runners()[i].get();
        const engine::Vector3 p = runner->transform()->position();
        if (i > 0) line += ',';
        line += fmt::format(R"({{"id":{},"x":{:.4f},"y":{:.4f},"state":"{}","lap":{},"alive":{},"rank":{}}})",
                            runner->playerID, p.x, p.y, PlayerStateName(runner->GetState()), tally.laps()[i],
                            runner->IsPlayerAlive() ? "true" : "false", runner->GetPlayerRank());
    }
    line += "]}\n";
    trace_ << line;
}

void Session::Progress(const std::string& phase) {
    if (options_.onProgress) options_.onProgress(phase);
}

// ---- Race events --------------------------------------------------------------------------------

void Session::OnLevelCreated(Level* level) {
    // Built in a local and moved into race_ at the end, so the handlers never meet a half-filled
    // race. The references taken below point into the local and are of no use after the move.
    RaceTrack race;
    // The number follows from the races ended so far: with 2 ended this is race 3. Run waits for
    // exactly that number, so EndRace has to be called once for each race.
    race.tally.Begin(*manager_, racesEnded_ + 1);
    race.searchTime = searchStart_;
    const RaceTally& tally = race.tally;

    RaceCapture& capture = race.capture;
    capture.race = tally.number();
    capture.title =
        fmt::format("race {}: map {} \"{}\", {}, {} laps", tally.number(), tally.mapIndex() + 1,
                    MapName(tally.mapIndex()), tally.bonus() ? "bonus" : GameModeName(tally.mode()), tally.lapCount());
    if (level) {
        for (const engine::Collider* collider : level->gameObject()->GetComponentsInChildren<engine::Collider>()) {
            // Disabled colliders are left out, so the side view shows what was active when the
            // level was created.
            if (!collider->enabled()) continue;
            const engine::Bounds bounds = collider->bounds();
            RaceCapture::Box box;
            box.minX = bounds.min().x;
            box.minY = bounds.min().y;
            box.maxX = bounds.max().x;
            box.maxY = bounds.max().y;
            box.name = collider->gameObject()->name();
            if (collider->isTrigger()) {
                // The finish component is tested before the layer, so a finish trigger on the
                // decision layer is still drawn as the finish line. Colliders that are no triggers
                // keep the default shape, Solid.
                box.shape = collider->GetComponent<LevelFinish>() ? RaceCapture::Shape::FinishLine
                            : collider->gameObject()->layer() == AIPlayerNew::kTriggerLayer
                                ? RaceCapture::Shape::Decision
                                : RaceCapture::Shape::Trigger;
            }
            capture.boxes.push_back(std::move(box));
        }
    }
    // Added in the tally's order, because AfterFrame passes the tally's index to AddPoint and the
    // marks use the same index.
    for (const engine::Ref<Controller>& runner : tally.runners()) {
        capture.runners.push_back({runner->GetPlayerName(), !runner->isAIPlayer, {}});
    }
    race_ = std::move(race);
}

void Session::OnGameStarted() {
    // A repeated start event is ignored, so goFrame stays at the first GO and the stopwatch is not
    // held back.
    if (!race_ || race_->started) return;
    race_->started = true;
    race_->goFrame = engine::Time::frameCount();
}

void Session::OnGameFinished(int rank) {
    if (!race_) return;
    // Two clocks go in: the elapsed time from the record manager and the current game time of the
    // session.
    race_->tally.SetPlayerResult(rank, MapRecordManager::Instance().GetElapsedTime(), engine::Time::timeAsDouble());
}

void Session::BeforeLap(Controller* runner) {
    // Hands the tally the state before the lap rules change it. AfterLap is its counterpart for
    // the same event.
    if (race_) race_->tally.BeforeLap(runner);
}

void Session::AfterLap(Controller* runner) {
    if (!race_ || !race_->started) return;
    RaceTrack& race = *race_;
    // One finished lap can bring several marks. Each names its runner by index, so the position
    // and name are read from that runner and not from the one passed in.
    for (const RaceTally::Mark& mark : race.tally.AfterLap(runner, *manager_)) {
        const Controller* marked = race.tally.runners()[static_cast<std::size_t>(mark.runner)].get();
        const engine::Vector3 p = marked->transform()->position();
        // The tally's stopwatch, which AfterFrame advances, so within a frame it stands at the
        // value of the frame before.
        const float clock = race.tally.clock();
        switch (mark.kind) {
            case RaceTally::Mark::Kind::Finish:
                race.capture.marks.push_back({RaceCapture::Mark::Kind::Finish, p.x, p.y, mark.runner,
                                              fmt::format("{} finished, {:.2f} s", marked->GetPlayerName(), clock)});
                break;
            case RaceTally::Mark::Kind::Elimination:
                race.capture.marks.push_back(
                    {RaceCapture::Mark::Kind::Elimination, p.x, p.y, mark.runner,
                     fmt::format("{} eliminated in lap {}", marked->GetPlayerName(), mark.lap)});
                break;
            case RaceTally::Mark::Kind::Win:
                race.capture.marks.push_back({RaceCapture::Mark::Kind::Win, p.x, p.y, mark.runner,
                                              fmt::format("{} wins, {:.2f} s", marked->GetPlayerName(), clock)});
                break;
        }
    }
}

bool Session::AllRunnersDone() const {
    // Compares numbers only, and is false while no race is set up.
    return race_ && manager_->GetFinishedPlayers().size() >= race_->tally.runners().size();
}

// Why race `number` did not end: not set up at all, or where the player's runner was left.
std::string Session::StuckMessage(int number) const {
    // The number comes from the caller because there may be no tally to ask in this case.
    if (!race_ || race_->tally.runners().empty()) {
        return fmt::format("race {} was not set up within {:g} s of game time; stopped", number,
                           options_.raceTimeLimit);
    }
    const RaceTally& tally = race_->tally;
    const Controller* human = tally.runners().front().get();
    const engine::Vector3 p = human->transform()->position();
    const std::string where =
        fmt::format("the player's runner is at x {:.1f}, y {:.1f}, {}, {} of {} laps done", p.x, p.y,
                    PlayerStateName(human->GetState()), tally.laps().front(), tally.lapCount());
    return fmt::format("race {} on map {} did not end within {:g} s of game time; stopped ({})", tally.number(),
                       tally.mapIndex() + 1, options_.raceTimeLimit, where);
}

void Session::CollectGameProblems() {
    // Drained as it goes: over a long run the capture holds one race's lines at most.
    TakeGameProblems(logCapture_, report_.gameProblems);
}

// Needs race_ to be set. Called after the result is built, and also when no finish button was
// offered, so that race's result is kept.
void Session::EndRace(RaceResult result) {
    ++racesEnded_;
    lastCapture_ = race_->capture;
    // Before the result is handed on, so the report given to the callback already holds this
    // race's problems.
    CollectGameProblems();
    // The service lines went to their file or trace as they came; the copies in memory would
    // grow with every race and nothing in a session reads them.
    engine::Services::Current().recorder().Clear();
    // With a callback the results are only passed on and report_.races stays empty, which keeps a
    // long run from growing in memory.
    if (options_.onRaceResult) {
        options_.onRaceResult(result, report_);
    } else {
        report_.races.push_back(std::move(result));
    }
}

// ---- The run ------------------------------------------------------------------------------------

SessionReport Session::Run() {
    if (!SetUp()) {
        // Problems are collected on each early return as well, so the report can show what the
        // game logged before the failure.
        CollectGameProblems();
        return report_;
    }

    Progress("starting up");
    boot_.runtime().RunFrame();
    // After the game manager's first frame, so this handler runs after its lap rules.
    lapAfter_ = Controller::LapFinishedEvent.Add([this](Controller* runner) { AfterLap(runner); });
    Progress("loading");
    // The flag may already be set by the frame run above; the wait then ends at once.
    if (!RunUntil([this] { return loadingDone_; }, kStartUpLimit)) {
        Fail(1, fmt::format("start-up: the loading screen did not hand over within {:g} s", kStartUpLimit));
        CollectGameProblems();
        return report_;
    }

    // Known before the first result is handed on.
    if (const MultiLanguageControl* texts = MultiLanguageControl::Instance())
        report_.language = LanguageCode(texts->CurrentLanguage());
    if (!PressStoreSteps()) {
        CollectGameProblems();
        return report_;
    }
    // The main menu's play button.
    PressPlay(true);
    for (int number = 1; number <= options_.races; ++number) {
        searchStart_ = engine::Time::timeAsDouble();
        // Drops the race before, so its result cannot satisfy the wait below and AfterFrame stops
        // sampling it.
        race_.reset();
        Progress(fmt::format("race {}/{}: searching", number, options_.races));
        const bool ended = RunUntil([&] { return race_ && race_->tally.number() == number && race_->tally.resultIn(); },
                                    options_.raceTimeLimit);
        if (!ended) {
            Fail(3, StuckMessage(number));
            // Keeps the unfinished race for the report. If it was never set up, the capture of the
            // race before stays in place.
            if (race_ && !race_->capture.runners.empty()) lastCapture_ = race_->capture;
            break;
        }
        // The finish leaderboard fills as the others come in.
        RunUntil([this] { return AllRunnersDone(); }, kLingerLimit);
        // A condition that is never true turns RunUntil into a plain wait, here 1 s of game time
        // with frames still running.
        RunUntil([] { return false; }, kChoiceDelay);

        // Taken before a button is pressed, while the manager still holds the finished race.
        RaceResult result = race_->tally.Build(*manager_, MapName(race_->tally.mapIndex()), race_->searchTime);
        result.hudTexts = hudTexts_;
        // After the last race no button is pressed, so the run ends on the finish screen.
        if (number < options_.races) {
            if (result.bonus) {
                // The bonus finish screen's exit, then the main menu's play button.
                frontEnd_->Press([this] { manager_->ExitOnBonus(); });
                RunUntil([] { return false; }, kChoiceDelay);
                PressPlay(false);
            } else {
                result.choice = PressFinishChoice();
                // The result is stored before leaving the loop, so the report includes the race
                // whose panel failed.
                if (result.choice == FinishAction::Nothing) {
                    Fail(1,
                         fmt::format("race {}: the finish panel offered no button within {:g} s", number, kButtonWait));
                    EndRace(std::move(result));
                    break;
                }
                if (result.choice == FinishAction::CompleteSeason) {
                    // The season's end leads back to the main menu; its play button starts the next race.
                    RunUntil([] { return false; }, kChoiceDelay);
                    PressPlay(false);
                }
            }
        }
        EndRace(std::move(result));
    }

    // Read a second time so that the report ends with the language in use after the last race.
    if (const MultiLanguageControl* texts = MultiLanguageControl::Instance())
        report_.language = LanguageCode(texts->CurrentLanguage());
    report_.season = SeasonManager::GetCurrentSeason();
    report_.stage = SeasonManager::GetCurrentStage();
    report_.stageCount = SeasonManager::Instance().GetStageCount();
    report_.gold = manager_->GoldCount();
    report_.gameCount = ProgressPrefs::GetGameCount();
    report_.computerSkill = AILevels::Instance().CurrentAILevel();
    // Stored IDs count from 0 and the report from 1, as in the messages: ID 0 becomes map 1.
    for (int index : ProgressPrefs::GetCompletedMapIDs()) report_.completedMaps.push_back(index + 1);
    report_.taps = pilot_->taps();
    report_.interstitials = AdManager::instance ? AdManager::instance->interstitialRequests() : 0;
    report_.positionHash = hash_;
    if (options_.keepCapture) report_.lastCapture = lastCapture_;

    if (trace_.is_open()) {
        // Buffered lines can fail as late as the flush, so the stream is tested after it. An
        // earlier failure keeps its exit code, such as 3 for a stuck race.
        trace_.flush();
        if (!trace_ && report_.exitCode == 0) {
            Fail(1, fmt::format("{}: writing the trace failed", options_.tracePath.string()));
        }
    }
    // Catches what was logged after the last EndRace, and everything since then when the loop
    // stopped early.
    CollectGameProblems();
    return report_;
}

}  // namespace session

SessionReport RunRaceSession(const RaceOptions& options) {
    session::Session session(options);
    return session.Run();
}

}  // namespace game
