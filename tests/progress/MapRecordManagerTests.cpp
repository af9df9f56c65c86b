/*
 * Times races with the record stopwatch and checks which finishes become a personal best. Race()
 * starts the stopwatch, lets the scene run some frames and submits the result; the manager keeps
 * the best time per map and saves it as JSON text under the setting MyRecords. The manager is one
 * shared instance, so it is reset before and after each test. A higher frame count stands for a
 * slower finish.
 */
#include "game/progress/MapRecordManager.h"

#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"
#include "game/progress/WorldRecordData.h"
#include "game/race/GameManager.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <vector>

using game::MapRecordManager;

namespace {

class MapRecordManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        records.Reset();
        scene.StartUp();
    }
    void TearDown() override { records.Reset(); }

    // A race from GO over `frames` frames, ended by the human's result.
    float Race(int mapIndex, int frames, bool finished) {
        records.StartRecordTimer();
        scene.RunFrames(frames);
        // Read before the result is submitted, so the caller gets the time of the run even when it
        // is not accepted as a best.
        const float time = records.GetElapsedTime();
        records.SubmitFinish(mapIndex, finished);
        return time;
    }

    MapRecordManager& records = MapRecordManager::Instance();
    game::testing::FlowScene scene;
};

}  // namespace

TEST_F(MapRecordManagerTest, StopwatchRunsFromGoToTheResult) {
    std::vector<float> told;
    records.onTimeChanged.Add([&](float time) { told.push_back(time); });
    scene.RunFrames(3);
    EXPECT_TRUE(told.empty()) << "stopped until GO";

    records.StartRecordTimer();
    scene.RunFrames(60);
    float expected = 0.0f;
    // Summing the steps repeats the rounding of a float that grows frame by frame, instead of
    // comparing with an exact 1.0.
    for (int i = 0; i < 60; ++i) expected += 1.0f / 60.0f;  // the game manager ticks it once per frame
    EXPECT_FLOAT_EQ(records.GetElapsedTime(), expected);
    // Exactly one call per frame: starting the stopwatch tells the listeners nothing by itself.
    ASSERT_EQ(told.size(), 60u);
    EXPECT_FLOAT_EQ(told.back(), records.GetElapsedTime());

    records.SubmitFinish(0, true);
    EXPECT_FALSE(records.isRunning);
    scene.RunFrames(5);
    EXPECT_FLOAT_EQ(records.GetElapsedTime(), expected) << "the time stays after the result";

    records.StartRecordTimer();
    EXPECT_FLOAT_EQ(records.GetElapsedTime(), 0.0f);
}

TEST_F(MapRecordManagerTest, OnlyBetterFinishesAreStored) {
    const float first = Race(2, 120, true);
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(2), first);
    const std::string stored = engine::Settings::GetString("MyRecords");
    EXPECT_NE(stored.find("\"mapID\":2"), std::string::npos) << stored;

    Race(2, 150, true);  // slower
    Race(2, 120, true);  // equal
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(2), first);
    EXPECT_EQ(engine::Settings::GetString("MyRecords"), stored);

    // 90 frames are 1.5 s against a best of 2 s, so this time would be stored if the finished flag
    // were ignored.
    Race(2, 90, false);  // not finished (a lost battle royale): not offered
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(2), first);

    const float faster = Race(2, 100, true);
    EXPECT_LT(faster, first);
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(2), faster);

    // At 30 frames the next run would be the best by far, so bonusMode alone keeps it out.
    scene.manager->bonusMode = true;
    Race(2, 30, true);
    EXPECT_FALSE(records.isRunning) << "a bonus race still stops the stopwatch";
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(2), faster);
    scene.manager->bonusMode = false;

    // What is stored reads back as the same records after a restart of the program.
    records.Reset();
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(2), faster);
    // One entry: the faster time took the place of the old one for map 2 instead of being added.
    EXPECT_EQ(records.GetRecords().mapData.size(), 1u);
}

TEST_F(MapRecordManagerTest, UnreadableStoredRecordsStartEmptyAndStayUntilANewBest) {
    const char* unreadable[] = {"not json", R"({"mapData":5})", R"({"mapData":[{"mapID":1,"time":"fast"}]})", "[]"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // The text is read once and then held in memory, so without a reset the next text would
        // not be looked at.
        records.Reset();
        engine::Settings::SetString("MyRecords", text);
        engine::LogCapture log;
        EXPECT_TRUE(records.GetRecords().mapData.empty());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains("MyRecords"));
        records.GetRecords();
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "read once";
        EXPECT_EQ(engine::Settings::GetString("MyRecords"), text) << "kept until the game writes a new best";
    }
    const float time = Race(4, 60, true);
    // Parsed straight from the settings, past the manager's own copy, to show that the new best
    // replaced the last bad text, [].
    auto reread = game::LevelRecordData::FromJson(engine::Settings::GetString("MyRecords"), "MyRecords");
    ASSERT_TRUE(reread.ok());
    EXPECT_FLOAT_EQ(reread->GetBestTime(4), time);
}

TEST_F(MapRecordManagerTest, RecordsCountMapsFromZeroAndTheWorldTableFromOne) {
    const game::WorldRecordData& world = scene.manager->worldRecord;
    ASSERT_EQ(world.worldRecordData.size(), 15u) << "the shipped table";
    for (int id = 1; id <= 15; ++id) {
        // An entry's identifier is the map index plus one: index 0 finds mapID 1 and index 14
        // finds mapID 15.
        EXPECT_EQ(world.worldRecordData[static_cast<std::size_t>(id - 1)].mapID, id);
        EXPECT_GT(world.GetWorldRecord(id - 1), 20.0f);
        EXPECT_LT(world.GetWorldRecord(id - 1), 120.0f);
    }
    const float record = world.GetWorldRecord(0);
    EXPECT_FLOAT_EQ(world.GetPercentBehindRecord(0, record), 0.0f);
    EXPECT_FLOAT_EQ(world.GetPercentBehindRecord(0, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(world.GetWorldRecord(15), 0.0f) << "no map with identifier 16";

    Race(0, 60, true);  // map identifier 1
    // A time for index 0 must not turn up under index 1, as it would if the identifier were used
    // as the index.
    EXPECT_GT(records.GetRecords().GetBestTime(0), 0.0f);
    EXPECT_FLOAT_EQ(records.GetRecords().GetBestTime(1), 0.0f);
}
