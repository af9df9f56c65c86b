/*
 * Checks the two record tables by themselves, with no scene or settings. LevelRecordData keeps the
 * player's best times and goes to JSON text and back; WorldRecordData is read from JSON and turns
 * a time into a percentage behind the record. Both parsers return a result that holds either the
 * table or an error message that says what was wrong. Lookups in both take a map index that counts
 * from zero, and a map without an entry gives 0.
 */
#include "engine/core/Debug.h"
#include "game/progress/LevelRecordData.h"
#include "game/progress/WorldRecordData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using game::LevelRecordData;
using game::WorldRecordData;

TEST(LevelRecordData, KeepsTheBestTimeOfEachMap) {
    LevelRecordData records;
    records.SetBestTime(2, 40.0f);  // first finish
    records.SetBestTime(2, 45.0f);  // slower
    records.SetBestTime(2, 40.0f);  // equal
    EXPECT_FLOAT_EQ(records.GetBestTime(2), 40.0f);
    records.SetBestTime(0, 30.0f);
    records.SetBestTime(2, 38.5f);  // faster
    EXPECT_FLOAT_EQ(records.GetBestTime(2), 38.5f);
    EXPECT_FLOAT_EQ(records.GetBestTime(7), 0.0f);
    // Entries stay in the order of the first finish, map 2 before map 0, and a faster time
    // replaces the old one in place.
    EXPECT_EQ(records.ToJson(), R"({"mapData":[{"mapID":2,"time":38.5},{"mapID":0,"time":30.0}]})");

    auto back = LevelRecordData::FromJson(records.ToJson(), "MyRecords");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->mapData.size(), 2u);
    EXPECT_FLOAT_EQ(back->GetBestTime(0), 30.0f);
}

TEST(LevelRecordData, BadStoredTextIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"not json", "MyRecords: line 1"},
        {"[1,2]", "expected an object"},
        {R"({"mapData":{}})", "field 'mapData': expected an array"},
        {R"({"mapData":[{"mapID":"one","time":3}]})", "/mapData/0: field 'mapID'"},
        {R"({"mapData":[{"mapID":1}]})", "field 'time'"},
    };
    for (const Case& c : cases) {
        auto parsed = LevelRecordData::FromJson(c.text, "MyRecords");
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error().message.find(c.fragment), std::string::npos) << parsed.error().message;
    }
    // A missing mapData means no records, while one of the wrong type is refused as above.
    auto empty = LevelRecordData::FromJson("{}", "MyRecords");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->mapData.empty());
}

TEST(WorldRecordData, PercentBehindRecord) {
    engine::LogCapture log;
    WorldRecordData table;
    table.worldRecordData = {{1, 40.0f, 0.0f}};  // map index 0
    EXPECT_FLOAT_EQ(table.GetWorldRecord(0), 40.0f);
    EXPECT_FLOAT_EQ(table.GetPercentBehindRecord(0, 40.0f), 0.0f);
    // The figure is 100 - 100 / (time / record)^1.65: 80 / 40 = 2, 2^1.65 is about 3.14, so 100 -
    // 31.9 = 68.1.
    EXPECT_NEAR(table.GetPercentBehindRecord(0, 80.0f), 100.0f - 100.0f / std::pow(2.0f, 1.65f), 1e-4f);
    EXPECT_NEAR(table.GetPercentBehindRecord(0, 80.0f), 68.1f, 0.05f);
    EXPECT_LT(table.GetPercentBehindRecord(0, 30.0f), 0.0f) << "faster than the record";
    EXPECT_FLOAT_EQ(table.GetPercentBehindRecord(0, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(table.GetPercentBehindRecord(5, 50.0f), 0.0f);
    // The message names the index asked for, 5, and not the identifier 6.
    EXPECT_TRUE(log.Contains("MapID: 5 world record not found"));

    table.worldRecordData[0].worldRecord = 1e10f;  // far above any time: a large negative figure
    // 100 * (1e10)^1.65 is about 3e18, which a float can hold; with 1e30 the same term is about
    // 3e51, above the float limit of about 3.4e38.
    EXPECT_LT(table.GetPercentBehindRecord(0, 1.0f), -1e6f);
    table.worldRecordData[0].worldRecord = 1e30f;  // beyond what a float shows: no figure, never infinity
    EXPECT_FLOAT_EQ(table.GetPercentBehindRecord(0, 1.0f), 0.0f);

    table.worldRecordData[0].worldRecord = 0.0f;  // a zero record never yields infinity or NaN
    EXPECT_FLOAT_EQ(table.GetPercentBehindRecord(0, 50.0f), 0.0f);
}

TEST(WorldRecordData, TableFromData) {
    auto table = WorldRecordData::FromJson(
        nlohmann::json::parse(R"({"worldRecordData":[{"mapID":1,"worldRecord":42.5}]})"), "worldrecords.json");
    ASSERT_TRUE(table.ok());
    EXPECT_FLOAT_EQ(table->GetWorldRecord(0), 42.5f);
    // The index is the identifier minus one, so mapID 0 would belong to index -1; it is refused on
    // loading.
    auto bad = WorldRecordData::FromJson(
        nlohmann::json::parse(R"({"worldRecordData":[{"mapID":0,"worldRecord":42.5}]})"), "worldrecords.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("/worldRecordData/0: field 'mapID'"), std::string::npos) << bad.error().message;
}
