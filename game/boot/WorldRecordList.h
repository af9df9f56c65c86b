#pragma once

#include "engine/core/SystemLanguage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What `parkour records` was asked for.
struct RecordListOptions {
    std::filesystem::path settingsPath;  // empty: an in-memory store that lasts for the run
    bool fresh = false;                  // as a new player (the store is emptied first)
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::string scene = "scenes/game";
    std::string levelList = "levels/index.json";
};

// One row of the world-record screen's list.
struct RecordListRow {
    int mapId = 1;      // 1-based
    std::string title;  // as the row shows it ("Map 1")
    // As the row shows them: "00.00" ("-" without a time of the player's) and "%##.##".
    std::string bestText, worldRecordText, percentageText;
    std::optional<float> bestSeconds;  // none without a time of the player's
    float worldRecordSeconds = 0.0f;
};

struct RecordList {
    std::vector<RecordListRow> rows;
    bool persistent = true;  // the settings store could be used
    std::vector<std::string> gameProblems;
    int exitCode = 0;  // 1 for unusable data or a scene without the screen
    std::string error;
};

// Starts the game headless up to the end of its loading screen and reads the world-record
// screen's list as the player would find it: one row per unlocked map.
RecordList ListWorldRecords(const RecordListOptions& options);

}  // namespace game
