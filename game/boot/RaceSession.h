#pragma once

#include "engine/core/SystemLanguage.h"
#include "game/boot/RaceCapture.h"
#include "game/boot/StoreSteps.h"
#include "game/common/RaceTypes.h"
#include "game/race/RaceResults.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct SessionReport;

// What `parkour race` was asked to do.
struct RaceOptions {
    std::optional<int> mapId;      // 1-based; none: the map the season plays next
    std::optional<GameMode> mode;  // none: the tuning values decide
    std::optional<int> runners;    // none: the mode's runner count
    int skill = 80;                // the autopilot's skill, 0..100
    int races = 1;                 // races in a row
    std::uint32_t seed = 1;
    engine::SystemLanguage language = engine::SystemLanguage::English;  // the device language
    std::filesystem::path settingsPath;  // empty: an in-memory store that lasts for the run
    bool fresh = false;                  // start as a new player (the store is emptied first)
    std::filesystem::path tracePath;     // per-frame runner states as JSON lines; empty: none
    bool keepCapture = false;            // keep the last race's side view (for a picture)
    double raceTimeLimit = 600.0;        // game seconds from a race's search to its result
    std::string scene = "scenes/game";
    std::string levelList = "levels/index.json";
    // Asked before every frame: true when the host has paused the application (the program on
    // SIGTSTP). The game is told (OnApplicationPause), `waitForResume` returns when the host
    // resumes, and the game is told again; no frame runs in between, so the race goes on as if
    // never paused.
    std::function<bool()> pauseRequested;
    std::function<void()> waitForResume;
    // Told once per second of game time and at each change of phase; for a progress line.
    std::function<void(const std::string&)> onProgress;
    // The nickname typed into the main menu before the first race; empty: the stored one stays.
    std::string nickname;
    // Told of every panel shown and hidden, with the texts it shows, one line each.
    std::function<void(const std::string&)> onUiTrace;
    // Pressed on the store screen after loading, before the first race.
    std::vector<StoreStep> storeSteps;
    // Told of each race's result as the race ends, with the run's report so far (language, loading
    // text, seed). When set, the results are handed over and not kept in the report, so that a run
    // of any length holds only its summary.
    std::function<void(const RaceResult&, const SessionReport&)> onRaceResult;
};

struct SessionReport {
    std::uint32_t seed = 0;
    std::string language;           // the code of the language the game's texts came in ("TR")
    std::string loadingText;        // the loading screen's last text
    std::vector<RaceResult> races;  // empty when RaceOptions::onRaceResult took them
    int season = 1;
    int stage = 0;
    int stageCount = 1;
    int gold = 0;
    int gameCount = 0;
    int computerSkill = 0;
    std::vector<int> completedMaps;  // 1-based identifiers, in the order they were completed
    int taps = 0;
    int interstitials = 0;
    std::vector<std::string> storeLines;  // what each store step did
    bool persistent = true;               // the settings store keeps what was stored
    // Errors and warnings the game logged (bad data, mostly); the rest of its log is not kept.
    std::vector<std::string> gameProblems;
    // 0 when every race finished; 2 for a request the game cannot serve (unknown map), 3 for a
    // race that did not end within the time limit, 1 for unusable data.
    int exitCode = 0;
    std::string error;
    // Every runner's position (the bits of x, y and z), frame by frame from each race's level
    // creation to its results, folded into one FNV-1a hash: equal runs give equal hashes.
    std::uint64_t positionHash = 0;
    // The last race's side view, when asked for and a race was set up.
    std::optional<RaceCapture> lastCapture;
};

// Builds the game scene headless on the virtual clock and plays `races` races in a row through the
// menus, pressed by the engine's UI driver as a player would: start-up with the tuning values,
// loading, the main menu's play button, the search screen, the race set-up of the chosen or next
// map, the countdown and the race with its screen, the player's runner driven by taps of the
// autopilot; then the lap rules, the finish panel with its leaderboard, the stored progress and
// the finish panel's button that the result offers (try again after a loss, next match after a
// win, complete season; a bonus race is left to the main menu). Writes the trace and keeps the
// side view when asked.
SessionReport RunRaceSession(const RaceOptions& options);

}  // namespace game
