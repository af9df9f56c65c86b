// Computer runners on real courses: the runner template with its controller, state detection and
// jump dispatcher, driven by the computer runner through its triggers.

#include "tests/support/AiCourse.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace ai_course;
using game::Controller;
using game::PlayerState;

namespace {

// Every jump the runner makes, by the time the controller stores for it.
class JumpWatch {
public:
    explicit JumpWatch(const Controller* runner) : runner_(runner), last_(runner->GetLastJumpTime()) {}
    void Sample() {
        if (runner_->GetLastJumpTime() != last_) {
            last_ = runner_->GetLastJumpTime();
            times.push_back(last_);
        }
    }
    std::vector<float> times;

private:
    const Controller* runner_;
    float last_;
};

bool InClimbingState(const Controller* runner) {
    return runner->GetState() == PlayerState::ClimbingUp || runner->GetState() == PlayerState::ClimbingDown;
}

// One runner of the given skill over the fixture course; every frame's body position.
std::vector<engine::Vector3> RaceAlone(std::uint32_t seed, int skill) {
    AiCourse course(seed);
    course.BuildCourse();
    Controller* runner = course.Runner(skill);
    if (!runner) return {};
    course.StartRace();
    std::vector<engine::Vector3> path;
    course.RunUntil(
        [&] {
            path.push_back(runner->transform()->position());
            return Finished(runner) || Fallen(runner);
        },
        25.0f);
    return path;
}

}  // namespace

TEST(AIPlayerCourse, CompletesTheCourseAtEverySkill) {
    for (const int skill : {0, 50, 100}) {
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("skill " + std::to_string(skill) + " seed " + std::to_string(seed));
            AiCourse course(seed);
            course.BuildCourse();
            Controller* runner = course.Runner(skill);
            ASSERT_NE(runner, nullptr) << course.lastError();
            EXPECT_EQ(runner->GetComponent<game::AIPlayerNew>()->GetHardnessLevel(), static_cast<float>(skill));
            course.StartRace();
            EXPECT_TRUE(runner->IsPlayerAlive());
            EXPECT_FALSE(runner->GetDoubleJump()) << "a computer runner has no double jump of its own";

            int wallJumps = 0;
            bool upperRoute = false;
            engine::Vector3 previousDirection = runner->GetMoveDirection();
            const bool done = course.RunUntil(
                [&] {
                    if (runner->GetMoveDirection() != previousDirection) ++wallJumps;
                    previousDirection = runner->GetMoveDirection();
                    const engine::Vector3 feet = Feet(runner);
                    if (feet.x > kDoubleGapTo + 1.0f && feet.x < 80.0f && feet.y > kShaftTop - 0.5f) upperRoute = true;
                    return Finished(runner) || Fallen(runner);
                },
                20.0f);
            ASSERT_TRUE(done) << "still running at x " << Feet(runner).x;
            EXPECT_TRUE(Finished(runner)) << "fell at x " << Feet(runner).x;
            EXPECT_EQ(runner->GetMoveDirection(), engine::Vector3(1.0f, 0.0f, 0.0f));
            // Up the shaft by wall jumps, each reversing the runner.
            EXPECT_GE(wallJumps, 2);
            EXPECT_EQ(wallJumps % 2, 0);
            // Skill 100 always takes the double jump over the wide gap; skill 0 only on a draw of 0.
            if (skill == 100) {
                EXPECT_TRUE(upperRoute);
            }
        }
    }
}

TEST(AIPlayerCourse, SameSeedSameRace) {
    const std::vector<engine::Vector3> first = RaceAlone(11, 30);
    const std::vector<engine::Vector3> again = RaceAlone(11, 30);
    const std::vector<engine::Vector3> other = RaceAlone(12, 30);
    ASSERT_GT(first.size(), 100u);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Bit for bit, not merely close.
        ASSERT_EQ(first[i].x, again[i].x) << "frame " << i;
        ASSERT_EQ(first[i].y, again[i].y) << "frame " << i;
    }
    EXPECT_NE(first, other) << "the reaction delays come from the seeded random source";
}

namespace {

// Five runners of skill 100 started on one point, compared frame by frame with a runner alone
// until the group's leader reaches `untilX`. At skill 100 every delay is 0 and every decision
// fixed, so runners that never touch run the very same race as a runner alone.
void ExpectFiveRunnersRunAsOne(float untilX) {
    const std::vector<engine::Vector3> alone = RaceAlone(5, 100);
    ASSERT_GT(alone.size(), 100u);

    AiCourse course(5);
    course.BuildCourse();
    for (int i = 0; i < 5; ++i) ASSERT_NE(course.Runner(100), nullptr) << course.lastError();
    course.StartRace();
    std::size_t frame = 0;
    const bool reached = course.RunUntil(
        [&] {
            if (frame >= alone.size()) return true;
            for (const Controller* runner : course.runners()) {
                const engine::Vector3 p = runner->transform()->position();
                EXPECT_EQ(p.z, 0.0f) << "frame " << frame;
                EXPECT_EQ(p.x, alone[frame].x) << "frame " << frame;
                EXPECT_EQ(p.y, alone[frame].y) << "frame " << frame;
            }
            ++frame;
            return Feet(course.runners().front()).x >= untilX || ::testing::Test::HasFailure();
        },
        25.0f);
    EXPECT_TRUE(reached);
    EXPECT_FALSE(::testing::Test::HasFailure()) << "the runners parted at frame " << frame;
}

}  // namespace

TEST(AIPlayerCourse, RunnersStartedOnOnePointNeverPushEachOther) {
    // Gaps, the low wall and the climbing shaft, with all five runners in one place throughout.
    ExpectFiveRunnersRunAsOne(kDoubleGapFrom);

    // Runners of mixed skill from one point take their own times and all arrive.
    AiCourse mixed(6);
    mixed.BuildCourse();
    for (const int skill : {0, 25, 50, 75}) ASSERT_NE(mixed.Runner(skill), nullptr) << mixed.lastError();
    mixed.StartRace();
    const bool allIn = mixed.RunUntil(
        [&] {
            for (const Controller* runner : mixed.runners()) {
                if (!Finished(runner) && !Fallen(runner)) return false;
            }
            return true;
        },
        25.0f);
    ASSERT_TRUE(allIn);
    for (const Controller* runner : mixed.runners()) {
        EXPECT_TRUE(Finished(runner));
        EXPECT_EQ(runner->transform()->position().z, 0.0f);
    }
}

// Fast falls (above about 15 m/s, where the runners' continuous collision detection sets in) of
// overlapping runners: the swept test must honour the layer matrix (Player x Player is ignored), or
// they stop each other dead in the air. The drops after the wide gap and at the course's end are
// such falls.
TEST(AIPlayerCourse, OverlappingRunnersFallThroughEachOther) {
    ExpectFiveRunnersRunAsOne(kFinishX);
}

TEST(AIPlayerJumps, LeavingTheTriggerCutsTheDelay) {
    AiCourse course;
    course.Ground(-5.0f, 60.0f);
    course.Trigger("SlowJump", 10.0f, 11.0f, [](game::TriggerInfo& t) { t.isDelayedJump = true; });
    Controller* runner = course.Runner(0);
    ASSERT_NE(runner, nullptr) << course.lastError();
    auto* ai = runner->GetComponent<game::AIPlayerNew>();
    ai->reactionMin = 5.0f;  // a delay far longer than the time spent in the trigger
    ai->reactionMax = 5.0f;
    course.StartRace();
    JumpWatch jumps(runner);

    float leftAt = -1.0f;
    course.RunUntil(
        [&] {
            jumps.Sample();
            if (leftAt < 0.0f && Feet(runner).x > 11.0f + 0.35f) leftAt = engine::Time::time();
            return !jumps.times.empty();
        },
        4.0f);
    ASSERT_EQ(jumps.times.size(), 1u);
    ASSERT_GE(leftAt, 0.0f);
    // Out of the trigger in one physics step, the jump on the next frame.
    EXPECT_GE(jumps.times[0], leftAt - 0.001f);
    EXPECT_LE(jumps.times[0], leftAt + 3.0f / 60.0f);
}

TEST(AIPlayerJumps, ARefusedJumpWaitsForTheGround) {
    AiCourse course;
    course.Ground(-5.0f, 60.0f);
    // Entered while falling: no jump from the air (no double jump), so the plan waits to land.
    course.Trigger("Mid-air", -2.0f, 2.0f, nullptr, 2.0f, 3.0f);
    Controller* runner = course.Runner(100, {0.0f, 4.0f, 0.0f});
    ASSERT_NE(runner, nullptr) << course.lastError();
    course.StartRace();
    JumpWatch jumps(runner);

    float landedAt = -1.0f;
    course.RunUntil(
        [&] {
            jumps.Sample();
            if (landedAt < 0.0f && runner->IsGrounded()) landedAt = engine::Time::time();
            return !jumps.times.empty();
        },
        3.0f);
    ASSERT_EQ(jumps.times.size(), 1u);
    ASSERT_GT(landedAt, 0.0f);
    EXPECT_GE(jumps.times[0], landedAt);
    EXPECT_LE(jumps.times[0], landedAt + 2.0f / 60.0f);
    EXPECT_FALSE(runner->GetComponent<game::AIPlayerNew>()->onUpdate);
}

TEST(AIPlayerJumps, DoubleJumpOnlyWhereTheTriggerSays) {
    AiCourse course;
    course.Ground(-5.0f, 60.0f);
    course.Trigger("Double", 5.0f, 6.0f, [](game::TriggerInfo& t) { t.isDoubleJump = true; });
    Controller* runner = course.Runner(100);
    ASSERT_NE(runner, nullptr) << course.lastError();
    course.StartRace();
    JumpWatch jumps(runner);

    bool doubleJumpOnBetween = false;
    course.RunUntil(
        [&] {
            jumps.Sample();
            if (jumps.times.size() == 1 && runner->GetDoubleJump()) doubleJumpOnBetween = true;
            return jumps.times.size() >= 2;
        },
        3.0f);
    ASSERT_EQ(jumps.times.size(), 2u);
    EXPECT_TRUE(doubleJumpOnBetween);
    // Skill 100 waits the longest gap between the two jumps.
    EXPECT_NEAR(jumps.times[1] - jumps.times[0], 0.6f, 1.0f / 60.0f + 1e-4f);
    EXPECT_TRUE(runner->IsDoubleJumped()) << "the second jump was made in the air";
    EXPECT_FALSE(runner->GetDoubleJump()) << "switched off again after the second jump";
}

TEST(AIPlayerJumps, PerfectClimbJumpsOffEachWallAtOnce) {
    struct Case {
        bool perfect;
        float minWait;  // from touching a wall to jumping off it
        float maxWait;
    };
    // Skill 0 draws 0.35 to 0.5 s per wall jump unless the climb is perfect.
    for (const Case c : {Case{true, 0.0f, 0.03f + 2.0f / 60.0f}, Case{false, 0.34f, 0.5f + 2.0f / 60.0f}}) {
        SCOPED_TRACE(c.perfect ? "perfect" : "plain");
        AiCourse course(3);
        course.Ground(-5.0f, 60.0f);
        course.Block("Overhang", 8.0f, 10.0f, 2.6f, 12.0f);
        course.Block("FarWall", 12.5f, 20.0f, 0.0f, 8.0f);
        course.Trigger(
            "Climb", 10.0f, 12.5f,
            [&](game::TriggerInfo& t) {
                t.isClimbingUp = true;
                t.isPerfectClimbingUp = c.perfect;
            },
            0.0f, 12.0f);
        Controller* runner = course.Runner(0);
        ASSERT_NE(runner, nullptr) << course.lastError();
        course.StartRace();
        JumpWatch jumps(runner);

        // A wall jump reverses the runner. The state read after a frame in which it jumped is the
        // one the jump was made from, so a touch and a jump in one frame is a wait of 0.
        float touchedAt = -1.0f;
        float longestWait = 0.0f;
        float shortestWait = 1e9f;
        int wallJumps = 0;
        engine::Vector3 direction = runner->GetMoveDirection();
        course.RunUntil(
            [&] {
                const std::size_t before = jumps.times.size();
                jumps.Sample();
                const bool jumped = jumps.times.size() != before;
                const bool reversed = runner->GetMoveDirection() != direction;
                direction = runner->GetMoveDirection();
                if (reversed) {
                    const float wait = touchedAt >= 0.0f ? jumps.times.back() - touchedAt : 0.0f;
                    longestWait = std::max(longestWait, wait);
                    shortestWait = std::min(shortestWait, wait);
                    ++wallJumps;
                }
                if (jumped) {
                    touchedAt = -1.0f;
                } else if (touchedAt < 0.0f && InClimbingState(runner)) {
                    touchedAt = engine::Time::time();
                }
                return Feet(runner).x > 14.0f && runner->IsGrounded();
            },
            10.0f);
        EXPECT_TRUE(Feet(runner).x > 14.0f && Feet(runner).y > 7.5f) << "over the far wall";
        EXPECT_GE(wallJumps, 2);
        EXPECT_LE(longestWait, c.maxWait);
        EXPECT_GE(shortestWait, c.minWait);
        EXPECT_FALSE(runner->GetComponent<game::AIPlayerNew>()->isClimbingUp) << "the climb ends with its trigger";
    }
}
