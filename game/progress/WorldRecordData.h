#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace game {

// One map's world record; `mapID` is the 1-based map identifier (map index + 1).
struct MapWorldRecordData {
    int mapID = 0;
    float worldRecord = 0.0f;
    float ourTime = 0.0f;
};

// The world-record table, a data asset (config/worldrecords.json), and the percent-behind figure
// the finish panel and the world-record screen show.
class WorldRecordData {
public:
    std::vector<MapWorldRecordData> worldRecordData;

    // The record of the map with that 0-based index; 0 when the table has none.
    float GetWorldRecord(int mapIndex) const;
    // 100 − 100 ÷ (time ÷ record)^1.65; 0 for a time of 0 or less and for a map without a usable
    // record (a record of 0 or less counts as none, so the figure is never infinite or NaN).
    float GetPercentBehindRecord(int mapIndex, float time) const;

    static engine::Result<WorldRecordData> FromJson(const nlohmann::json& document, std::string_view sourceName);
    static engine::Result<WorldRecordData> LoadFromData(std::string_view relativePath = "config/worldrecords.json");

private:
    const MapWorldRecordData* Find(int mapIndex) const;
};

}  // namespace game
