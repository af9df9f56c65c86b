/*
 * Checks that switching logs off drops plain logs and warnings but lets errors through.
 */
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Debug, SwitchSilencesLogsAndWarningsButNotErrors) {
    LogCapture capture;
    Debug::SetLogEnabled(false);
    Debug::Log("hidden log");
    Debug::LogWarningf("hidden {}", "warning");
    Debug::LogErrorf("bad file {}", "a.json");
    Debug::SetLogEnabled(true);
    Debug::Log("shown");
    // Two of the four messages remain: the error and the later log.
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].type, LogType::Error);
    EXPECT_EQ(capture.entries()[0].message, "bad file a.json");
    EXPECT_EQ(capture.entries()[1].message, "shown");
}
