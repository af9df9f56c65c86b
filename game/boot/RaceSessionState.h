// The race session's own state, shared by its files: the session runs the game through its menus,
// races and finish choices, and reports what it saw.
#pragma once

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/UiDriver.h"
#include "game/boot/Autopilot.h"
#include "game/boot/GameBoot.h"
#include "game/boot/HeadlessFrontEnd.h"
#include "game/boot/RaceCapture.h"
#include "game/boot/RaceSession.h"
#include "game/race/GameManager.h"
#include "game/race/RaceResults.h"
#include "game/ui/UiManagerNew.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::session {

// The finish panel's buttons wait for the season bar's fill; the player waits at most this long more.
constexpr double kButtonWait = 10.0;

// FNV-1a basis of the position hash.
constexpr std::uint64_t kHashBasis = 14695981039346656037ull;

// What the program follows of the race under way, besides the tally of its results.
struct RaceTrack {
    RaceTally tally;
    bool started = false;
    int goFrame = 0;
    double searchTime = 0.0;
    RaceCapture capture;
};

class Session {
public:
    explicit Session(const RaceOptions& options) : options_(options) { report_.seed = options.seed; }
    ~Session() { TearDown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionReport Run();

private:
    bool Fail(int code, std::string message) {
        report_.exitCode = code;
        report_.error = std::move(message);
        return false;
    }
    bool CheckRequest();
    std::string UnknownMap(int count) const;
    std::string TooManyRunners(int count) const;
    bool SetUp();
    bool AttachProgram();
    void TearDown();

    // Runs frames until `done` holds; false when `seconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void AfterFrame();
    // Presses the main menu's play button (typing the nickname first, for the first race).
    void PressPlay(bool firstRace);
    // The store steps on the main menu's store screen; false when one could not be served.
    bool PressStoreSteps();
    // Presses the finish button the result offers; the choice, or Nothing when none came up.
    FinishAction PressFinishChoice();
    void OnSearchStarted();
    void TracePanel(const char* verb, PanelType type);
    void NoteHudText();
    void Progress(const std::string& phase);

    void OnLevelCreated(Level* level);
    void OnGameStarted();
    void OnGameFinished(int rank);
    void BeforeLap(Controller* runner);
    void AfterLap(Controller* runner);
    bool AllRunnersDone() const;
    void WriteTrace();
    std::string StuckMessage(int number) const;
    void CollectGameProblems();
    // Hands the race's result on (or keeps it) and lets go of what the race left behind.
    void EndRace(RaceResult result);
    const std::string& MapName(int mapIndex) const;

    RaceOptions options_;
    SessionReport report_;
    engine::LogCapture logCapture_;  // the game's log stays off the program's output
    GameBoot boot_;
    std::vector<std::string> levelNames_;
    std::shared_ptr<engine::ScriptedInputSource> input_;
    // Scene objects, alive for the whole session.
    engine::Ref<GameManager> manager_;
    engine::Ref<HeadlessFrontEnd> frontEnd_;
    engine::Ref<TapAutopilot> pilot_;
    engine::Ref<UiManagerNew> panels_;
    engine::UiDriver driver_;
    std::vector<std::string> hudTexts_;  // the race screen's lap line in the current race
    PanelType tracedPanel_ = PanelType::Empty;
    std::ofstream trace_;

    engine::EventToken levelCreated_, gameStarted_, gameFinished_, loadingFinished_, lapBefore_, lapAfter_,
        searchStarted_, panelChanging_, panelShown_;
    bool loadingDone_ = false;
    std::optional<RaceTrack> race_;
    std::optional<RaceCapture> lastCapture_;
    int nextProgressSecond_ = 0;
    double searchStart_ = 0.0;  // game time at which the current race's search began
    std::uint64_t hash_ = kHashBasis;
    int racesEnded_ = 0;
    bool tornDown_ = false;
};

}  // namespace game::session
