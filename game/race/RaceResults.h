#pragma once

#include "engine/core/Ref.h"
#include "game/common/RaceTypes.h"

#include <string>
#include <vector>

namespace game {

class Controller;
class GameManager;

// How a runner's race ended, as the finish leaderboard shows it.
enum class RunnerOutcome {
    Finished,    // completed every lap (fixed laps; also a bonus race)
    Won,         // last one standing (battle royale)
    Eliminated,  // knocked out at the end of a lap (battle royale)
    Racing,      // still on the course when the results were taken
};

struct RunnerResult {
    int id = 0;  // position in the game manager's runner list
    std::string name;
    bool human = false;
    int rank = 0;
    RunnerOutcome outcome = RunnerOutcome::Racing;
    float time = 0.0f;        // race time at the finish or the win
    int eliminatedInLap = 0;  // the lap in which the runner was knocked out
    int laps = 0;             // laps completed
};

struct RaceResult {
    int number = 0;  // 1-based, in the run
    int mapId = 0;   // 1-based map identifier
    std::string mapName;
    GameMode mode = GameMode::fixedLap;
    bool bonus = false;
    int lapCount = 0;
    std::vector<RunnerResult> runners;  // by rank
    int rank = 0;                       // the player's rank, as the finish panel shows it
    bool won = false;
    float time = 0.0f;   // the player's race time (the stopwatch), when the player finished
    bool timed = false;  // whether the stopwatch offered the time as a record
    int gold = 0;        // gold after the race
    int goldCollected = 0;
    float personalBest = 0.0f;  // 0: none on this map
    bool newPersonalBest = false;
    float worldRecord = 0.0f;  // 0: none in the table
    float percentBehind = 0.0f;
    int season = 1;
    int stage = 0;
    int stageCount = 1;
    SeasonResult seasonResult = SeasonResult::Failed;
    bool seasonCompleted = false;
    bool progressCounted = true;                  // bonus races leave seasons and records alone
    FinishAction choice = FinishAction::Nothing;  // the after-race choice made
    double seconds = 0.0;                         // game time from the search to the player's result
    std::vector<std::string> hudTexts;            // the race screen's lap line, each text it showed
};

// One race followed from its level's creation to its results: who completed which lap, who was
// knocked out in which lap, who won, and at what stopwatch time. It listens to nothing itself;
// its owner passes each lap event in twice, before and after the game manager's lap rules.
class RaceTally {
public:
    // What a lap event decided, for whoever draws the race.
    struct Mark {
        enum class Kind { Finish, Elimination, Win } kind = Kind::Finish;
        int runner = 0;  // index in runners()
        int lap = 0;
    };

    // Takes the race the game manager has just set up (mode, laps, active runners, records before).
    void Begin(const GameManager& manager, int number);

    // Before the lap rules: who is alive, and the runner's lap count (the rules may reset it).
    void BeforeLap(const Controller* runner);
    // After them: the lap, finishes, eliminations and a win; the marks of what happened.
    std::vector<Mark> AfterLap(const Controller* runner, const GameManager& manager);
    // The stopwatch: ticks once per frame after the one of GO.
    void Tick(float deltaTime) { clock_ += deltaTime; }
    // The game manager's result for the player (its rank) and the race stopwatch's time.
    void SetPlayerResult(int rank, float playerTime, double resultTime);

    // The finish leaderboard's order and every runner's outcome, with gold, records and season.
    RaceResult Build(const GameManager& manager, const std::string& mapName, double searchTime) const;

    int number() const { return number_; }
    int mapIndex() const { return mapIndex_; }
    GameMode mode() const { return mode_; }
    bool bonus() const { return bonus_; }
    int lapCount() const { return lapCount_; }
    float clock() const { return clock_; }
    bool resultIn() const { return resultIn_; }
    double resultTime() const { return resultTime_; }
    const std::vector<engine::Ref<Controller>>& runners() const { return runners_; }
    const std::vector<int>& laps() const { return laps_; }
    int Index(const Controller* runner) const;

private:
    int number_ = 0;
    int mapIndex_ = 0;
    GameMode mode_ = GameMode::fixedLap;
    bool bonus_ = false;
    bool record_ = false;
    int lapCount_ = 0;
    std::vector<engine::Ref<Controller>> runners_;  // the active runners, in runner-list order
    std::vector<int> laps_;
    std::vector<float> finishTimes_;    // < 0: not finished
    std::vector<int> eliminatedInLap_;  // 0: not eliminated
    std::vector<bool> won_;
    std::vector<bool> aliveBefore_;  // at the start of the lap event being handled
    int lapOfEvent_ = 0;             // the lap count of the runner whose event is being handled
    int goldBefore_ = 0;
    float bestBefore_ = 0.0f;
    float clock_ = 0.0f;  // the race time as the stopwatch counts it
    bool resultIn_ = false;
    int rank_ = 0;
    double resultTime_ = 0.0;
    float playerTime_ = 0.0f;
};

}  // namespace game
