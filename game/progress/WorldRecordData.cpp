/*
 * Loads the world-record table from JSON and answers lookups by map. Loading is strict: the first
 * bad entry fails the whole load, so a table from FromJson holds only positive, finite records.
 * The lookups still handle an unusable record, since the list is public and can be filled in other
 * ways. Callers count maps from 0 and the table from 1, and Find bridges the two.
 */
#include "game/progress/WorldRecordData.h"

#include "engine/core/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace game {

const MapWorldRecordData* WorldRecordData::Find(int mapIndex) const {
    for (const MapWorldRecordData& entry : worldRecordData) {
        // Index 0 matches mapID 1. Loading does not refuse duplicates, and the first entry with a
        // given mapID wins.
        if (entry.mapID == mapIndex + 1) return &entry;
    }
    return nullptr;
}

float WorldRecordData::GetWorldRecord(int mapIndex) const {
    const MapWorldRecordData* entry = Find(mapIndex);
    return entry ? entry->worldRecord : 0.0f;
}

float WorldRecordData::GetPercentBehindRecord(int mapIndex, float time) const {
    const MapWorldRecordData* entry = Find(mapIndex);
    // Written as a negated comparison so that a NaN record counts as missing too.
    if (!entry || !(entry->worldRecord > 0.0f)) {
        engine::Debug::LogWarningf("MapID: {} world record not found", mapIndex);
        return 0.0f;
    }
    if (time <= 0.0f) return 0.0f;
    // In double, so that a time far below the record gives a large negative figure, not -inf.
    const double a = std::pow(static_cast<double>(time) / entry->worldRecord, 1.65);
    // Against a record of 10, a time of 10 gives 0, a time of 20 about 68.1, and a time of 5 about
    // -213.8: beating the record turns the figure negative.
    const double percent = 100.0 - 100.0 / a;
    engine::Debug::Logf("{} time: {} ,record: {} ,percentage: {}", mapIndex, time, entry->worldRecord, 100.0 / a);
    // A NaN time gets past the test for 0 or less and is caught here. The size test must come
    // before the cast, because converting a double beyond float's range is undefined.
    if (!std::isfinite(percent) || std::fabs(percent) > std::numeric_limits<float>::max()) {
        engine::Debug::LogWarningf("map {}: a time of {} against a record of {} has no figure", mapIndex, time,
                                   entry->worldRecord);
        return 0.0f;
    }
    return static_cast<float>(percent);
}

engine::Result<WorldRecordData> WorldRecordData::FromJson(const nlohmann::json& document, std::string_view sourceName) {
    const engine::JsonContext context{std::string(sourceName)};
    const auto list = document.is_object() ? document.find("worldRecordData") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        return context.MakeError("expected an object with a \"worldRecordData\" array");
    }
    // An empty array is accepted and gives an empty table.
    WorldRecordData table;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::JsonContext entryContext = context.Child("worldRecordData").Child(i);
        MapWorldRecordData entry;
        engine::JsonFields fields((*list)[i], entryContext);
        fields.Required("mapID", entry.mapID)
            .Required("worldRecord", entry.worldRecord)
            .Optional("ourTime", entry.ourTime);
        // Checked before the values are used; a missing ourTime is no error and leaves 0.
        if (!fields.ok()) return fields.error();
        if (entry.mapID < 1) return entryContext.FieldError("mapID", "map identifiers count from 1");
        if (!(entry.worldRecord > 0.0f) || !std::isfinite(entry.worldRecord)) {
            return entryContext.FieldError("worldRecord", "expected a positive time in seconds");
        }
        table.worldRecordData.push_back(entry);
    }
    return table;
}

engine::Result<WorldRecordData> WorldRecordData::LoadFromData(std::string_view relativePath) {
    auto document = engine::LoadJson(std::string(relativePath));
    if (!document.ok()) return document.error();
    return FromJson(*document, relativePath);
}

}  // namespace game
