// Feeds bytes to the readers of the game's records and tuning: the stored best times ("MyRecords"),
// the world-record table and the tuning values. Best times that load must come back unchanged
// through their own stored form; the world-record figure must stay finite; tuning is put back
// to its defaults after each input.
#include "fuzz/FuzzSupport.h"

#include "engine/resources/Json.h"
#include "game/common/TuningController.h"
#include "game/progress/LevelRecordData.h"
#include "game/progress/WorldRecordData.h"

#include <bit>
#include <cmath>
#include <set>

namespace {

using namespace game;

void CheckBestTimes(const LevelRecordData& records) {
    std::set<int> maps;
    for (const MapData& entry : records.mapData) {
        fuzz::Check(maps.insert(entry.mapID).second, "one entry per map");
        fuzz::Check(records.GetBestTime(entry.mapID) == entry.time, "a map's best time is its entry");
    }
    auto again = LevelRecordData::FromJson(records.ToJson(), "MyRecords (written back)");
    fuzz::Report("records written back", again);
    fuzz::Check(again.ok() && again->mapData.size() == records.mapData.size(), "stored records read back");
    for (std::size_t i = 0; i < records.mapData.size(); ++i) {
        fuzz::Check(again->mapData[i].mapID == records.mapData[i].mapID &&
                        std::bit_cast<std::uint32_t>(again->mapData[i].time) ==
                            std::bit_cast<std::uint32_t>(records.mapData[i].time),
                    "stored records read back unchanged");
    }
}

void CheckWorldRecords(const WorldRecordData& table) {
    for (const MapWorldRecordData& entry : table.worldRecordData) {
        for (float time : {entry.ourTime, entry.worldRecord, 0.5f, 41.5f, 600.0f}) {
            fuzz::Check(std::isfinite(table.GetPercentBehindRecord(entry.mapID - 1, time)),
                        "the percent behind the record is finite");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto records = LevelRecordData::FromJson(text, "MyRecords");
    fuzz::Report("records", records);
    if (records) CheckBestTimes(*records);

    auto json = engine::ParseJson(text, "fuzz.json");
    if (!json) return 0;
    auto table = WorldRecordData::FromJson(*json, "config/worldrecords.json");
    fuzz::Report("world records", table);
    if (table) CheckWorldRecords(*table);
    const engine::Status tuning = TuningController::Apply(*json, "config/tuning.json");
    fuzz::Report("tuning", tuning);
    TuningController::ResetToDefaults();
    return 0;
}
