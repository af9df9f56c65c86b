#include "game/progress/MapRecordManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceServices.h"

namespace game {

namespace {
constexpr const char* kRecordsKey = "MyRecords";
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
    isRunning = false;
    if (!finished) return;
    if (const RaceFlowApi* manager = RaceFlowApi::Instance(); manager && manager->IsInBonusMode()) return;
    LevelRecordData& current = GetRecords();
    const float best = current.GetBestTime(mapIndex);
    if (best <= 0.0f || best > elapsedTime) {
        current.SetBestTime(mapIndex, elapsedTime);
        SaveRecords(current);
    }
    engine::Debug::Logf("mapID: {} finished time: {} --- recordTime: {}", mapIndex, elapsedTime, best);
    engine::Debug::Logf("myrecords: {}", current.ToJson());
}

LevelRecordData& MapRecordManager::GetRecords() {
    if (loaded_) return records;
    loaded_ = true;
    records = LevelRecordData{};
    const std::string text = engine::Settings::GetString(kRecordsKey, "");
    if (text.empty()) return records;
    auto parsed = LevelRecordData::FromJson(text, kRecordsKey);
    if (parsed.ok()) {
        records = std::move(*parsed);
    } else {
        engine::Debug::LogErrorf("stored personal records unreadable ({}); starting with none", parsed.error().message);
    }
    return records;
}

void MapRecordManager::SaveRecords(const LevelRecordData& newRecords) {
    if (&newRecords != &records) records = newRecords;
    loaded_ = true;
    engine::Settings::SetString(kRecordsKey, records.ToJson());
}

void MapRecordManager::Reset() {
    records = LevelRecordData{};
    loaded_ = false;
    isRunning = false;
    elapsedTime = 0.0f;
    onTimeChanged.Clear();
}

}  // namespace game
