/*
 * Times the human's run and keeps the personal records. StartRecordTimer starts the clock, Tick
 * advances it and tells the listeners, and SubmitFinish stops it and stores the time if it beats
 * the record. The records are read from the settings on first use and then served from memory,
 * with SaveRecords writing every change back.
 */
#include "game/progress/MapRecordManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceServices.h"
#include "game/progress/StoredValues.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {

namespace {
constexpr const char* kRecordsKey = "MyRecords";

// The stored entries the game can use: a best time is positive and finite, a map is one of the
// level list (when known) and has one entry. Any other entry is left out, with one warning; the
// stored text stays until the next best time replaces it.
LevelRecordData KeptRecords(LevelRecordData stored, const std::string& text) {
    const RaceFlowApi* flow = RaceFlowApi::Instance();
    LevelRecordData kept;
    std::vector<std::string> dropped;
    for (const MapData& entry : stored.mapData) {
        const bool known = entry.mapID >= 0 && (!flow || entry.mapID < flow->LevelCount());
        const bool timed = std::isfinite(entry.time) && entry.time > 0.0f;
        // GetBestTime gives 0 for a map not yet kept, and every kept time is above 0, so a
        // positive answer means a duplicate.
        if (!known || !timed || kept.GetBestTime(entry.mapID) > 0.0f) {
            dropped.push_back(fmt::format("mapID {} time {}", entry.mapID, entry.time));
            continue;
        }
        kept.mapData.push_back(entry);
    }
    if (!dropped.empty()) {
        StoredValues::Warn(kRecordsKey, text,
                           fmt::format("has entries the game cannot use (left out): {}", fmt::join(dropped, "; ")));
    }
    return kept;
}

}  // namespace

MapRecordManager& MapRecordManager::Instance() {
    static MapRecordManager instance;
    return instance;
}

void MapRecordManager::StartRecordTimer() {
    elapsedTime = 0.0f;
    isRunning = true;
}

void MapRecordManager::Tick() {
    if (!isRunning) return;
    elapsedTime += engine::Time::deltaTime();
    onTimeChanged.Raise(elapsedTime);
}

void MapRecordManager::SubmitFinish(int mapIndex, bool finished) {
    // Comes before the early returns, so an unfinished or bonus run stops the clock as well.
    isRunning = false;
    if (!finished) return;
    if (const RaceFlowApi* manager = RaceFlowApi::Instance(); manager && manager->IsInBonusMode()) return;
    LevelRecordData& current = GetRecords();
    const float best = current.GetBestTime(mapIndex);
    // A best of 0 means no record yet. A time equal to the record does not replace it.
    if (best <= 0.0f || best > elapsedTime) {
        current.SetBestTime(mapIndex, elapsedTime);
        SaveRecords(current);
    }
    // `best` was read before the update, so a new record is logged beside the one it replaced.
    engine::Debug::Logf("mapID: {} finished time: {} --- recordTime: {}", mapIndex, elapsedTime, best);
    engine::Debug::Logf("myrecords: {}", current.ToJson());
}

// Returns the manager's own list, not a copy. A caller that changes it must call SaveRecords for
// the change to reach the settings.
LevelRecordData& MapRecordManager::GetRecords() {
    if (loaded_) return records;
    // Set before the parsing, so unreadable text is reported once and not at each call. That text
    // stays stored until SaveRecords overwrites it.
    loaded_ = true;
    records = LevelRecordData{};
    const std::string text = engine::Settings::GetString(kRecordsKey, "");
    if (text.empty()) return records;
    auto parsed = LevelRecordData::FromJson(text, kRecordsKey);
    if (parsed.ok()) {
        records = KeptRecords(std::move(*parsed), text);
    } else {
        engine::Debug::LogErrorf("stored personal records unreadable ({}); starting with none", parsed.error().message);
    }
    return records;
}

void MapRecordManager::SaveRecords(const LevelRecordData& newRecords) {
    // SubmitFinish passes the very list that GetRecords returned, and copying it onto itself is
    // skipped.
    if (&newRecords != &records) records = newRecords;
    loaded_ = true;
    engine::Settings::SetString(kRecordsKey, records.ToJson());
}

// Clears only the memory and the listeners, not the settings; the next GetRecords call loads the
// stored records again.
void MapRecordManager::Reset() {
    records = LevelRecordData{};
    loaded_ = false;
    isRunning = false;
    elapsedTime = 0.0f;
    onTimeChanged.Clear();
}

}  // namespace game
