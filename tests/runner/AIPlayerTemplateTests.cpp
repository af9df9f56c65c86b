// The computer-runner template is the runner template plus the computer driver: nothing else may
// differ, so tuning the runner tunes both.

#include "tests/support/AiCourse.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Bad input never throws here. An unreadable file gives a null document, and the false argument
// makes the parser return a discarded value for broken text; the caller's is_object check stops on
// both.
nlohmann::json ReadDocument(const char* path) {
    auto text = engine::Resources::ReadFile(path);
    EXPECT_TRUE(text.ok()) << path;
    return text.ok() ? nlohmann::json::parse(text.value(), nullptr, false) : nlohmann::json();
}

// Renames every "AIRunner" (the root's name and the paths under it) to "Runner".
void RenameRoot(nlohmann::json& node) {
    // The slash keeps longer names such as "AIRunnerX" untouched. The 8 is the length of
    // "AIRunner", so "AIRunner/Body" becomes "Runner/Body". Object keys are not renamed, only
    // values.
    if (node.is_string()) {
        std::string text = node.get<std::string>();
        if (text == "AIRunner" || text.rfind("AIRunner/", 0) == 0) node = "Runner" + text.substr(8);
    } else if (node.is_structured()) {
        for (auto& child : node) RenameRoot(child);
    }
}

}  // namespace

TEST(AIPlayerTemplate, IsTheRunnerTemplateWithTheDriver) {
    nlohmann::json runner = ReadDocument("prefabs/runner.json");
    nlohmann::json computer = ReadDocument("prefabs/ai_runner.json");
    ASSERT_TRUE(runner.is_object());
    ASSERT_TRUE(computer.is_object());
    EXPECT_EQ(computer["root"]["name"], "AIRunner");

    // This is a reference, so erasing the driver changes the document that is compared below.
    auto& components = computer["root"]["components"];
    int drivers = 0;
    for (auto it = components.begin(); it != components.end();) {
        if ((*it)["type"] == "AIPlayerNew") {
            ++drivers;
            // Erasing invalidates the iterator; the returned one already points to the next
            // component, so it must not be advanced as well.
            it = components.erase(it);
        } else {
            ++it;
        }
    }
    EXPECT_EQ(drivers, 1);
    RenameRoot(computer);
    EXPECT_EQ(computer, runner) << "the computer-runner template has drifted from the runner template";
}

TEST(AIPlayerTemplate, TheControllerDrivesThroughTheComputerRunner) {
    ai_course::AiCourse course;
    game::Controller* runner = course.Runner(150);
    ASSERT_NE(runner, nullptr) << course.lastError();
    auto* ai = runner->GetComponent<game::AIPlayerNew>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(runner->aiPlayer.get(), ai);
    EXPECT_EQ(ai->GetHardnessLevel(), 100.0f) << "the skill set through the controller is clamped";
    EXPECT_TRUE(course.log().Contains("limit exceeded: 150"));
    // The flags and the link from driver back to controller are checked only after the race has
    // started.
    course.StartRace();
    EXPECT_TRUE(runner->isAIPlayer);
    EXPECT_FALSE(runner->GetDoubleJump());
    EXPECT_EQ(ai->controller.get(), runner);
}
