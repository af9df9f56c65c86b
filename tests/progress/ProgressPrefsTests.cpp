#include "game/progress/ProgressPrefs.h"

#include "engine/core/Debug.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

using game::ProgressPrefs;

TEST(ProgressPrefs, CompletedMapIDsReadTheStoredText) {
    engine::Settings::UseMemory();
    struct Case {
        const char* text;
        std::vector<int> indices;
        bool warns;
    };
    const Case cases[] = {
        {"", {}, false},
        {"_0", {0}, false},
        {"_0_1_2", {0, 1, 2}, false},
        {"_3_x_4", {3, 4}, true},       // a part that is not an integer is skipped
        {"_2__5", {2, 5}, true},        // so is an empty one inside the text
        {"_1_2.5_7a_-", {1}, true},     // only whole decimal parts count
        {"_99999999999_6", {6}, true},  // out of range
        {"_0_-5", {0}, true},           // no map has a negative index
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        ProgressPrefs::SetCompletedMapIDsText(c.text);
        EXPECT_EQ(ProgressPrefs::GetCompletedMapIDs(), c.indices) << c.text;
        EXPECT_EQ(ProgressPrefs::GetCompletedMapIDs(), c.indices) << c.text;
        // Reported once per stored text, as an error: bad stored data is seen with the log quiet.
        EXPECT_EQ(log.Count(engine::LogType::Error), c.warns ? 1 : 0) << c.text;
        EXPECT_EQ(ProgressPrefs::GetCompletedMapIDsText(), c.text) << "reading never rewrites the stored text";
    }
    engine::Settings::UseMemory();
}

TEST(ProgressPrefs, CountersAndMarksUseTheirKeys) {
    engine::Settings::UseMemory();
    EXPECT_FALSE(ProgressPrefs::IsOldUserMigrationDone());
    EXPECT_EQ(ProgressPrefs::GetGameCount(), 0);
    ProgressPrefs::SetOldUserMigrationDone(1);
    ProgressPrefs::SetGameCount(4);
    EXPECT_EQ(engine::Settings::GetInt("OldUserCompletedMapIDsOperationFinished"), 1);
    EXPECT_EQ(engine::Settings::GetInt("GameCount"), 4);
    EXPECT_TRUE(ProgressPrefs::IsOldUserMigrationDone());
    engine::Settings::UseMemory();
}
