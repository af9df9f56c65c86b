// `parkour records`: the world-record screen's list, as the command line prints it.

#include "apps/parkour/CommandLine.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/progress/LevelRecordData.h"
#include "tests/app/CliRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

using parkour::test::CliRun;
using parkour::test::RunCli;

// Each test works in a directory of its own, named from the process id and the test's name, so
// tests running in parallel processes do not share a settings database. Commands run within one
// test share the path from Settings(), which lets a later command read what an earlier step
// stored.
class ParkourRecords : public ::testing::Test {
protected:
    ParkourRecords() {
        root_ = fs::temp_directory_path() / ("parkour_records_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left under the same name by a run that died would bring its old settings
        // into this one.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~ParkourRecords() override { fs::remove_all(root_); }
    std::string Settings() const { return (root_ / "settings.db").string(); }

private:
    fs::path root_;
};

TEST_F(ParkourRecords, AFreshPlayerHasMapOneWithoutATime) {
    const CliRun text = RunCli({"records", "--fresh", "--settings", Settings()});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_THAT(text.out, HasSubstr("world records, 1 map\n"));
    EXPECT_THAT(text.out, ::testing::ContainsRegex("Map 1 +- +50\\.30 +-\n"));

    // No --fresh this time: the command reads the same settings path again and must still list one
    // map without a time. The dash of the text output is null in JSON.
    const CliRun json = RunCli({"records", "--settings", Settings(), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    const auto document = nlohmann::json::parse(json.out);
    ASSERT_EQ(document["maps"].size(), 1u);
    EXPECT_EQ(document["maps"][0]["map"], 1);
    EXPECT_EQ(document["maps"][0]["name"], "Map 1");
    EXPECT_TRUE(document["maps"][0]["best"].is_null());
    // The comparison allows only a few double steps, so a float 50.3 merely widened to double
    // (about 50.299999) would fail here.
    EXPECT_DOUBLE_EQ(document["maps"][0]["worldRecord"].get<double>(), 50.3);
}

TEST_F(ParkourRecords, StoredProgressListsEachUnlockedMapWithItsBest) {
    {
        // The block ends the store's lifetime before the command opens the same path.
        auto store = engine::SqliteSettingsStore::Open(Settings());
        // Stored ids count from 0 and printed maps from 1: id 0 is map 1, so the next one listed
        // is map 2.
        store->SetString("CompletedMapIDs", "_0");
        store->SetInt("OldUserCompletedMapIDsOperationFinished", 1);
        game::LevelRecordData records;
        records.SetBestTime(0, 55.0f);
        store->SetString("MyRecords", records.ToJson());
    }
    const CliRun run = RunCli({"records", "--settings", Settings(), "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto maps = nlohmann::json::parse(run.out)["maps"];
    ASSERT_EQ(maps.size(), 2u) << "the completed map, then the one played now";
    EXPECT_DOUBLE_EQ(maps[0]["best"].get<double>(), 55.0);
    EXPECT_EQ(maps[0]["percentage"].get<std::string>().front(), '%');
    EXPECT_EQ(maps[1]["map"], 2);
    EXPECT_TRUE(maps[1]["best"].is_null());
}

TEST_F(ParkourRecords, ABadFlagIsAUsageError) {
    const CliRun run = RunCli({"records", "--lang", "klingon", "--settings", Settings()});
    EXPECT_EQ(run.code, 2);
    EXPECT_THAT(run.err, HasSubstr("not a language"));
}

}  // namespace
