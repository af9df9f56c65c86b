#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The best time on one map; `mapID` is the 0-based map index.
struct MapData {
    int mapID = 0;
    float time = 0.0f;
};

// The player's best times, at most one entry per map, in the order maps first got a time.
// Stored under "MyRecords" as {"mapData":[{"mapID":0,"time":41.5}, ...]}.
struct LevelRecordData {
    std::vector<MapData> mapData;

    // Takes the time when the map has none yet or when it is strictly lower than the stored one.
    void SetBestTime(int mapIndex, float time);
    // The map's best time; 0 when it has none.
    float GetBestTime(int mapIndex) const;

    std::string ToJson() const;
    // Parses the stored text. Anything that is not this shape is refused with the reason.
    static engine::Result<LevelRecordData> FromJson(std::string_view text, std::string_view sourceName);
};

}  // namespace game
