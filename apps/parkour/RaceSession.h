#pragma once

#include "game/common/RaceTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parkour {

// What `parkour race` was asked to do.
struct RaceOptions {
    std::optional<int> mapId;            // 1-based; none: the map the season plays next
    std::optional<game::GameMode> mode;  // none: the tuning values decide
    std::optional<int> runners;          // none: the mode's runner count
    int skill = 80;                      // the autopilot's skill, 0..100
    int races = 1;                       // races in a row
    std::uint32_t seed = 1;
    std::filesystem::path settingsPath;  // empty: an in-memory store that lasts for the run
    bool fresh = false;                  // start as a new player (the store is emptied first)
    std::filesystem::path tracePath;     // per-frame runner states as JSON lines; empty: none
    std::filesystem::path svgPath;       // side view of the last race; empty: none
    double raceTimeLimit = 600.0;        // game seconds from a race's search to its result
    std::string scene = "scenes/game";
    std::string levelList = "levels/index.json";
    // Told once per second of game time and at each change of phase; for a progress line.
    std::function<void(const std::string&)> onProgress;
};

// How a runner's race ended, as the finish leaderboard shows it.
enum class RunnerOutcome {
    Finished,    // completed every lap (fixed laps; also a bonus race)
    Won,         // last one standing (battle royale)
    Eliminated,  // knocked out at the end of a lap (battle royale)
    Racing,      // still on the course when the program moved on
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
    game::GameMode mode = game::GameMode::fixedLap;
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
    game::SeasonResult seasonResult = game::SeasonResult::Failed;
    bool seasonCompleted = false;
    bool progressCounted = true;                              // bonus races leave seasons and records alone
    game::FinishAction choice = game::FinishAction::Nothing;  // the after-race choice made
    double seconds = 0.0;                                     // game time from the search to the player's result
};

struct SessionReport {
    std::uint32_t seed = 0;
    std::vector<RaceResult> races;
    int season = 1;
    int stage = 0;
    int stageCount = 1;
    int gold = 0;
    int gameCount = 0;
    int computerSkill = 0;
    std::vector<int> completedMaps;  // 1-based identifiers, in the order they were completed
    int taps = 0;
    int interstitials = 0;
    bool persistent = true;  // the settings store keeps what was stored
    // Errors and warnings the game logged (bad data, mostly); the rest of its log is not kept.
    std::vector<std::string> gameProblems;
    // 0 when every race finished; 2 for a request the game cannot serve (unknown map), 3 for a
    // race that did not end within the time limit, 1 for unusable data.
    int exitCode = 0;
    std::string error;
};

// Builds the game scene headless on the virtual clock and plays `races` races in a row: start-up
// with the tuning values, loading, the search, the race set-up of the chosen or next map, the
// countdown and the race, the player's runner driven by taps of the autopilot; then the lap rules,
// the finish, the stored progress and the after-race choice (NextLevel after a win, TryAgain after
// a loss; a bonus race is left to the main menu). Writes the trace and the side view when asked.
SessionReport RunRaceSession(const RaceOptions& options);

}  // namespace parkour
