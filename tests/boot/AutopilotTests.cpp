// The autopilot on the computer runners' fixture course: the player's runner template, jumping only
// through taps on the screen, where a computer runner of the same skill jumps.

#include "game/boot/Autopilot.h"
#include "tests/support/AiCourse.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/runner/AIPlayerNew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ai_course;
using game::Controller;

namespace {

struct CourseRun {
    std::vector<float> jumpX;  // feet x at each jump the runner made
    int wallJumps = 0;
    bool upperRoute = false;
    bool finished = false;
    bool fallen = false;
    bool doubleJumped = false;
    int taps = 0;
};

// Follows one runner over the fixture course until it finishes or falls.
CourseRun Follow(AiCourse& course, Controller* runner, const game::TapAutopilot* pilot) {
    CourseRun run;
    float lastJump = runner->GetLastJumpTime();
    engine::Vector3 direction = runner->GetMoveDirection();
    course.RunUntil(
        [&] {
            const engine::Vector3 feet = Feet(runner);
            if (runner->GetLastJumpTime() != lastJump) {
                lastJump = runner->GetLastJumpTime();
                run.jumpX.push_back(feet.x);
            }
            if (runner->IsDoubleJumped()) run.doubleJumped = true;
            if (runner->GetMoveDirection() != direction) ++run.wallJumps;
            direction = runner->GetMoveDirection();
            if (feet.x > kDoubleGapTo + 1.0f && feet.x < 80.0f && feet.y > kShaftTop - 0.5f) run.upperRoute = true;
            return Finished(runner) || Fallen(runner);
        },
        25.0f);
    run.finished = Finished(runner);
    run.fallen = Fallen(runner);
    if (pilot) run.taps = pilot->taps();
    return run;
}

// The player's runner from its template, with the autopilot tapping into `tapped`; `sampled` is
// the source the game reads its input from (the same one, unless a test cuts them apart).
using Builder = std::function<void(AiCourse&)>;
const Builder kFixtureCourse = [](AiCourse& course) { course.BuildCourse(); };

CourseRun PlayerRun(std::uint32_t seed, int skill, bool connected = true, const Builder& build = kFixtureCourse) {
    AiCourse course(seed);
    build(course);
    auto tapped = std::make_shared<engine::ScriptedInputSource>();
    engine::Input::SetSource(connected ? tapped : std::make_shared<engine::ScriptedInputSource>());
    auto made = engine::InstantiateFromDocument("prefabs/runner");
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
    if (!made.ok()) return {};
    engine::GameObject* object = *made;
    object->transform()->SetPosition({kStartX, kFeetToCentre, 0.0f});
    auto* runner = object->GetComponent<Controller>();
    runner->SetActivePlayer();
    auto* pilot = game::TapAutopilot::Attach(*runner, tapped, skill);
    course.StartRace();
    EXPECT_FALSE(runner->isAIPlayer) << "the decision maker must not make the runner a computer runner";
    EXPECT_TRUE(runner->GetDoubleJump()) << "the player's runner keeps its double jump";
    EXPECT_EQ(pilot->decisions()->GetHardnessLevel(), static_cast<float>(skill));
    CourseRun run = Follow(course, runner, pilot);
    engine::Input::Reset();
    return run;
}

CourseRun ComputerRun(std::uint32_t seed, int skill, const Builder& build = kFixtureCourse) {
    AiCourse course(seed);
    build(course);
    Controller* runner = course.Runner(skill);
    EXPECT_NE(runner, nullptr) << course.lastError();
    if (!runner) return {};
    course.StartRace();
    return Follow(course, runner, nullptr);
}

}  // namespace

TEST(TapAutopilot, TapsThePlayerOverTheCourseAtEverySkill) {
    for (const int skill : {0, 50, 100}) {
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("skill " + std::to_string(skill) + " seed " + std::to_string(seed));
            const CourseRun run = PlayerRun(seed, skill);
            EXPECT_TRUE(run.finished) << (run.fallen ? "fell" : "still running") << " after " << run.jumpX.size()
                                      << " jumps";
            ASSERT_FALSE(run.jumpX.empty());
            // Every jump came from a tap: two gaps, the low wall, the wall jumps, the double jump.
            EXPECT_LE(static_cast<int>(run.jumpX.size()), run.taps);
            EXPECT_GE(run.wallJumps, 2);
            EXPECT_EQ(run.wallJumps % 2, 0) << "the runner leaves the shaft heading on";
            if (skill == 100) {
                EXPECT_TRUE(run.upperRoute) << "skill 100 always takes the double jump";
            }
        }
    }
}

TEST(TapAutopilot, JumpsWhereAComputerRunnerOfTheSameSkillJumps) {
    // At skill 100 every delay is 0 and every decision fixed: the taps reach the runner one frame
    // after the computer runner would have jumped, so each jump lies at most a few frames' run
    // (8 m/s) further on.
    const CourseRun computer = ComputerRun(4, 100);
    const CourseRun player = PlayerRun(4, 100);
    ASSERT_TRUE(computer.finished);
    ASSERT_TRUE(player.finished);
    ASSERT_EQ(player.jumpX.size(), computer.jumpX.size());
    for (std::size_t i = 0; i < player.jumpX.size(); ++i) {
        EXPECT_NEAR(player.jumpX[i], computer.jumpX[i], 0.35f) << "jump " << i;
    }
    EXPECT_EQ(player.upperRoute, computer.upperRoute);
}

TEST(TapAutopilot, OnlyTapsMakeTheRunnerJump) {
    // Taps that never reach the game's input: the runner runs straight into the first gap.
    const CourseRun run = PlayerRun(1, 100, /*connected=*/false);
    EXPECT_TRUE(run.fallen);
    EXPECT_TRUE(run.jumpX.empty());
    EXPECT_GT(run.taps, 0) << "the autopilot still tried";
}

TEST(TapAutopilot, AJumpPlannedInTheAirWaitsForTheGround) {
    // A bare trigger met in the middle of a jump: a computer runner has no double jump and jumps
    // again once it lands; the player's runner has one, so the autopilot must not tap in the air.
    const Builder airTrigger = [](AiCourse& course) {
        course.Ground(-5.0f, 60.0f);
        course.Trigger("Hop", 8.0f, 9.0f, nullptr);
        course.Trigger("InTheAir", 11.0f, 12.0f, nullptr, 1.2f, 4.0f);
    };
    const CourseRun computer = ComputerRun(2, 100, airTrigger);
    const CourseRun player = PlayerRun(2, 100, true, airTrigger);
    ASSERT_EQ(computer.jumpX.size(), 2u);
    ASSERT_EQ(player.jumpX.size(), 2u);
    EXPECT_FALSE(player.doubleJumped);
    EXPECT_NEAR(player.jumpX[1], computer.jumpX[1], 0.35f) << "the second jump comes on landing";
}
