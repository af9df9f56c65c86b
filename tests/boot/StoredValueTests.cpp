// Stored values that an outside edit broke: each is dropped or clamped with one warning naming its
// key, the valid entries beside it are kept, and the next race reads and stores sound values.

#include "engine/storage/Settings.h"
#include "game/boot/RaceSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMap = 5;  // the shortest map; its index in the stored values is 4

// A store as a player of season 2 left it (map 5 raced once), then edited.
fs::path EditedStore(const std::function<void()>& edit) {
    // The process id keeps test programs running at the same time off each other's file. Removing
    // the path first clears what an aborted run under the same id may have left, so the values
    // below start from an empty store.
    const fs::path path = fs::temp_directory_path() / ("parkour_stored_" + std::to_string(::getpid()) + ".db");
    fs::remove(path);
    engine::Settings::OpenFile(path);
    engine::Settings::SetInt("CurrentSeason", 2);
    engine::Settings::SetInt("CurrentStage", 0);
    engine::Settings::SetInt("OldUserCompletedMapIDsOperationFinished", 1);
    engine::Settings::SetInt("LastPlayedBonusLevelID", 1);
    engine::Settings::SetString("CompletedMapIDs", "_0");
    // The edit comes after the sound values, so it can overwrite one of them, as the season case
    // does, or add a key they lack, such as MyRecords.
    edit();
    // Settings is shared by the whole process. It lets go of the file here because the session is
    // handed the path and opens the store through its own options.
    engine::Settings::UseMemory();
    return path;
}

struct StoredAfter {
    game::SessionReport report;
    std::string records, completed;
    int gold = 0, season = 0, stage = 0, gameCount = 0;
    // Counts messages, not mentions: one that names the key twice still counts once. The search
    // includes the quotes, so GameCount would not match inside a longer key that merely ends with
    // it.
    int warningsNaming(const std::string& key) const {
        return static_cast<int>(
            std::count_if(report.gameProblems.begin(), report.gameProblems.end(),
                          [&](const std::string& p) { return p.find('"' + key + '"') != std::string::npos; }));
    }
};

// Runs one race on the store, then reopens the file to read what was left in it. The report tells
// what the session worked with and the strings and numbers tell what it saved, so a case can check
// either side. The store is deleted at the end, which lets the next case use the same path.
StoredAfter RaceOn(const fs::path& store) {
    game::RaceOptions options;
    options.mapId = kMap;
    options.settingsPath = store;
    StoredAfter after;
    after.report = game::RunRaceSession(options);
    engine::Settings::OpenFile(store);
    after.records = engine::Settings::GetString("MyRecords", "");
    after.completed = engine::Settings::GetString("CompletedMapIDs", "");
    // A key absent from the store reads as -999, which fails the checks on season, stage and game
    // count instead of passing for a sound value.
    after.gold = engine::Settings::GetInt("PlayerGoldCount", -999);
    after.season = engine::Settings::GetInt("CurrentSeason", -999);
    after.stage = engine::Settings::GetInt("CurrentStage", -999);
    after.gameCount = engine::Settings::GetInt("GameCount", -999);
    engine::Settings::UseMemory();
    fs::remove(store);
    return after;
}

TEST(StoredValues, BrokenValuesAreLeftOutWithOneWarningAndTheValidOnesKept) {
    const struct {
        const char* what;
        const char* key;
        std::function<void()> edit;
        std::function<void(const StoredAfter&)> check;
    } cases[] = {
        {"a negative best time beside a sound one", "MyRecords",
         [] {
             // mapID 4 is the index of the raced map 5, so the race has a new time to put in place
             // of -5. mapID 1 is a map not raced here, and its 44 has to survive the rewrite.
             engine::Settings::SetString("MyRecords", R"({"mapData":[{"mapID":4,"time":-5},{"mapID":1,"time":44}]})");
         },
         [](const StoredAfter& a) {
             // The pattern stops before the closing brace, so 44.0 or a further field after the
             // time would match as well.
             EXPECT_NE(a.records.find(R"({"mapID":1,"time":44)"), std::string::npos) << a.records;
             EXPECT_EQ(a.records.find("-5"), std::string::npos) << "the race's time replaces it: " << a.records;
             // Inside this lambda a failed ASSERT leaves only the lambda, which is enough to keep
             // races[0] from being read on an empty list.
             ASSERT_EQ(a.report.races.size(), 1u);
             EXPECT_TRUE(a.report.races[0].newPersonalBest);
         }},
        {"a best time for a map the game has not", "MyRecords",
         [] { engine::Settings::SetString("MyRecords", R"({"mapData":[{"mapID":99,"time":30}]})"); },
         [](const StoredAfter& a) { EXPECT_TRUE(a.report.races.at(0).newPersonalBest); }},
        {"completed maps the game has not", "CompletedMapIDs",
         [] { engine::Settings::SetString("CompletedMapIDs", "_0_999_-5_garbage"); },
         [](const StoredAfter& a) {
             // Stored indexes start at 0 and reported maps at 1, so _0 comes out as map 1, while
             // 999, -5 and the word are dropped.
             EXPECT_EQ(a.report.completedMaps, std::vector<int>{1});
             EXPECT_EQ(a.completed, "_0_999_-5_garbage") << "the store is not rewritten for it";
         }},
        {"negative gold", "PlayerGoldCount", [] { engine::Settings::SetInt("PlayerGoldCount", -40); },
         [](const StoredAfter& a) { EXPECT_GE(a.report.gold, 0); }},
        {"season -1", "CurrentSeason", [] { engine::Settings::SetInt("CurrentSeason", -1); },
         [](const StoredAfter& a) {
             EXPECT_GE(a.report.races.at(0).season, 1);
             EXPECT_GE(a.season, 1);
         }},
        {"a negative stage", "CurrentStage", [] { engine::Settings::SetInt("CurrentStage", -3); },
         [](const StoredAfter& a) { EXPECT_GE(a.stage, 0); }},
        {"a game count that is not whole", "GameCount", [] { engine::Settings::SetFloat("GameCount", 1.5f); },
         [](const StoredAfter& a) { EXPECT_EQ(a.gameCount, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredAfter after = RaceOn(EditedStore(c.edit));
        // A session that fails ends the whole test here, since its report could not be judged; the
        // later cases then do not run.
        ASSERT_EQ(after.report.exitCode, 0) << after.report.error;
        EXPECT_EQ(after.warningsNaming(c.key), 1) << "one warning naming the key";
        c.check(after);
    }
}

}  // namespace
