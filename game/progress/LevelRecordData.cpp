/*
 * Holds the best time of each map and converts the list to and from its stored JSON text. Lookups
 * go through the list in order and use the first entry with the map's index, which is why both
 * SetBestTime and FromJson keep a map from getting a second one. The parser checks the shape of
 * the data, not whether an index or a time makes sense in the game.
 */
#include "game/progress/LevelRecordData.h"

#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void LevelRecordData::SetBestTime(int mapIndex, float time) {
    for (MapData& entry : mapData) {
        if (entry.mapID != mapIndex) continue;
        // An equal or slower time changes nothing: with 41.5 stored, 40 replaces it and 42 does
        // not.
        if (time < entry.time) entry.time = time;
        return;
    }
    mapData.push_back(MapData{mapIndex, time});
}

float LevelRecordData::GetBestTime(int mapIndex) const {
    for (const MapData& entry : mapData) {
        if (entry.mapID == mapIndex) return entry.time;
    }
    return 0.0f;
}

std::string LevelRecordData::ToJson() const {
    // Made an array explicitly: a default json value is null, and with no entries it would be
    // written as null, which FromJson refuses.
    nlohmann::json entries = nlohmann::json::array();
    for (const MapData& entry : mapData) entries.push_back({{"mapID", entry.mapID}, {"time", entry.time}});
    return nlohmann::json{{"mapData", entries}}.dump();
}

engine::Result<LevelRecordData> LevelRecordData::FromJson(std::string_view text, std::string_view sourceName) {
    auto document = engine::ParseJson(text, sourceName);
    if (!document.ok()) return document.error();
    const engine::JsonContext context{std::string(sourceName)};
    if (!document->is_object()) return context.MakeError("expected an object with \"mapData\"");
    const auto list = document->find("mapData");
    // An object without "mapData" counts as having no records and is not an error.
    if (list == document->end()) return LevelRecordData{};
    if (!list->is_array()) return context.FieldError("mapData", "expected an array");
    LevelRecordData records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::JsonContext entryContext = context.Child("mapData").Child(i);
        MapData entry;
        engine::JsonFields fields((*list)[i], entryContext);
        fields.Required("mapID", entry.mapID).Required("time", entry.time);
        // One bad entry refuses the whole text; the entries read before it are not returned.
        if (!fields.ok()) return fields.error();
        // A number such as 1e39 is valid JSON but lies beyond the range of a float.
        if (!std::isfinite(entry.time)) return entryContext.FieldError("time", "expected a finite number");
        // A second entry for a map would never be read; keep the first, as the game does.
        const bool known = std::any_of(records.mapData.begin(), records.mapData.end(),
                                       [&](const MapData& existing) { return existing.mapID == entry.mapID; });
        if (!known) records.mapData.push_back(entry);
    }
    return records;
}

}  // namespace game
