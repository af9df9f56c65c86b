#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/PlatformBase.h"
#include "game/runner/Controller.h"
#include "game/runner/LadderControl.h"
#include "tests/support/ObstacleFixtures.h"
#include "tests/support/ObstacleRunner.h"

#include <gtest/gtest.h>

using namespace engine;
using game::LadderPlatform;
using obstacle_test::MakeWith;
using obstacle_test::Marker;

namespace {

LadderPlatform* MakeLadder(const Vector3& start, const Vector3& finish, float multiplier = 0.8f) {
    return MakeWith<LadderPlatform>("Ladder", Vector3::zero(), [&](LadderPlatform& ladder, GameObject& object) {
        ladder.startPosition = Marker("Start", start, object.transform());
        ladder.finishPosition = Marker("Finish", finish, object.transform());
        ladder.ladderMultiplier = multiplier;
    });
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

// The foot on the ladder line is worked in the x–y plane (the runner's depth is ignored) and placed
// from the start marker; points on the start or behind it fall on the line's extension.
TEST(LadderPlatform, ClosestPointIsTheFootInTheCoursePlane) {
    Runtime runtime;
    struct Case {
        Vector3 start, finish, point, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, {3, 0, 2}, {1.08f, 1.44f, 0}},
        {{0, 0, 0}, {3, 4, 0}, {0, 0, 5}, {0, 0, 0}},      // at the start: no direction to the point
        {{0, 0, 0}, {3, 4, 0}, {-3, -4, 0}, {-3, -4, 0}},  // behind the start: the extension
        {{1, 2, 3}, {1, 6, 3}, {4, 4, 0}, {1, 4, 3}},      // keeps the start marker's depth
        {{2, 2, 0}, {2, 2, 0}, {5, 5, 0}, {2, 2, 0}},      // coincident markers: the start
    };
    for (const Case& c : cases) {
        LadderPlatform* ladder = MakeLadder(c.start, c.finish);
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z);
        ExpectNear(ladder->GetClosestPoint(c.point), c.expected);
    }
    ExpectNear(MakeLadder({0, 0, 0}, {3, 4, 12})->GetLadderDirection(), {3.0f / 13, 4.0f / 13, 12.0f / 13});
}

// A ladder whose multiplier is 0 (the exit divides by it) or whose markers are missing is refused
// when it wakes, naming the object and field, and takes no runner.
TEST(LadderPlatform, RefusesZeroMultiplierAndMissingMarkers) {
    Runtime runtime;
    LogCapture log;
    LadderPlatform* zero = MakeLadder({0, 0, 0}, {3, 4, 0}, 0.0f);
    EXPECT_TRUE(zero->IsInert());
    EXPECT_TRUE(log.Contains("object 'Ladder': component 'LadderPlatform': field 'ladderMultiplier': must not be 0"));

    log.Clear();
    auto* unmarked = MakeWith<LadderPlatform>(
        "Bare", Vector3::zero(), [](LadderPlatform& ladder, GameObject&) { ladder.ladderMultiplier = 1.0f; });
    EXPECT_TRUE(unmarked->IsInert());
    EXPECT_TRUE(log.Contains("field 'startPosition'"));

    log.Clear();
    EXPECT_FALSE(MakeLadder({0, 0, 0}, {3, 4, 0}, 0.8f)->IsInert());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

namespace {

using game::Controller;
using game::LadderControl;
using game::PlayerState;
namespace ot = obstacle_test;

// A runner standing `distance` from the ladder line (0,0)-(3,4), on the side given by `side`
// (the line's unit normal (0.8, -0.6) points below it).
Controller* RunnerBesideLadder(const Vector3& foot, float distance, const Vector3& side) {
    return ot::Runner(foot + side * distance);
}

}  // namespace

// The ladder takes a runner only from below its line and at least 0.9 away, puts it exactly 0.9
// from the line at depth 0, turns it along the ladder and multiplies its speed.
TEST(LadderControl, TakesRunnersFromBelowAtTheClimbingDistance) {
    const Vector3 foot{1.08f, 1.44f, 0};
    const Vector3 below{0.8f, -0.6f, 0};
    struct Case {
        float distance;
        Vector3 side;
        bool taken;
    };
    const Case cases[] = {
        {0.5f, below, false}, {1.0f, below, true}, {2.4f, below, true}, {2.0f, -below, false},  // above the line
    };
    for (const Case& c : cases) {
        Runtime runtime;
        LadderPlatform* ladder = MakeLadder({0, 0, 0}, {3, 4, 0}, 0.8f);
        Controller* runner = RunnerBesideLadder(foot, c.distance, c.side);
        const Vector3 before = ot::Position(*runner);
        runner->GetComponent<LadderControl>()->StartLadder(*ladder);

        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " taken " << c.taken);
        if (!c.taken) {
            EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
            EXPECT_EQ(ot::Position(*runner), before);
            EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
            continue;
        }
        EXPECT_EQ(runner->GetState(), PlayerState::OnLadder);
        ExpectNear(ot::Position(*runner), foot + below * 0.9f);
        ExpectNear(runner->GetMoveDirection(), {0.6f, 0.8f, 0});
        EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 0.8f);
        EXPECT_TRUE(runner->GetAnimBool("OnLadder"));
        EXPECT_EQ(runner->GetLastPlatform(), ladder);
    }
}

// A runner in another lane is pulled onto the course plane when it is taken.
TEST(LadderControl, PlacesTheRunnerAtDepthZero) {
    Runtime runtime;
    LadderPlatform* ladder = MakeLadder({0, 0, 0}, {0, 4, 0}, 1.0f);
    Controller* runner = ot::Runner({-1.5f, 1, 1});
    runner->GetComponent<LadderControl>()->StartLadder(*ladder);
    ASSERT_EQ(runner->GetState(), PlayerState::OnLadder);
    EXPECT_EQ(ot::Position(*runner).z, 0.0f);
    EXPECT_LT(ot::Position(*runner).x, 0.0f);
}

// On a course: the runner runs under the ladder, climbs it at its speed factor and leaves at the
// exit marker with its former speed factor; the same ladder is not taken again before landing.
TEST(LadderControl, ClimbsToTheExitAndRestoresTheSpeedFactor) {
    Runtime runtime;
    ot::Ground();
    LadderPlatform* ladder = MakeWith<LadderPlatform>("Ladder", Vector3::zero(), [](LadderPlatform& l, GameObject& o) {
        l.startPosition = Marker("Start", {2, 2.5f, 0}, o.transform());
        l.finishPosition = Marker("Finish", {6, 6.5f, 0}, o.transform());
        l.ladderMultiplier = 0.8f;
        o.SetLayer(ot::kObstacleLayer);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({2.75f, 1.5f, 0});
        box->SetSize({2.5f, 3, 2});
    });
    GameObject* exit = ot::Box("LadderExit", {6.2f, 5.4f, 0}, {1.5f, 1.5f, 2}, true);
    exit->AddComponent<game::LadderExit>();
    Controller* runner = ot::Runner({-3, 0.95f, 0});
    runner->UpdateSpeedMultiplier(1.25f);

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() == PlayerState::OnLadder; }));
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
    runtime.RunFrameWithFixedSteps(1);
    const Vector3 climb = ot::Body(*runner).velocity();
    EXPECT_NEAR(climb.x, 0.7071f * ot::kMoveSpeed, 1e-3f);
    EXPECT_NEAR(climb.y, 0.7071f * ot::kMoveSpeed, 1e-3f);

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() != PlayerState::OnLadder; }));
    EXPECT_EQ(runner->GetState(), PlayerState::OnAir);
    EXPECT_FALSE(runner->GetAnimBool("OnLadder"));
    EXPECT_NEAR(runner->GetSpeedMultiplier(), 1.25f, 1e-6f);
    EXPECT_GT(ot::Position(*runner).y, 4.0f);

    runner->GetComponent<LadderControl>()->StartLadder(*ladder);
    EXPECT_EQ(runner->GetState(), PlayerState::OnAir) << "the ladder just left is not taken again";
}

// A jump on a ladder only ends the climb: no jump impulse, the speed factor back to its former value.
TEST(LadderControl, JumpEndsTheClimbWithoutImpulse) {
    Runtime runtime;
    LadderPlatform* ladder = MakeLadder({0, 0, 0}, {0, 4, 0}, 0.5f);
    Controller* runner = ot::Runner({-1.5f, 1, 0});
    runner->GetComponent<LadderControl>()->StartLadder(*ladder);
    ASSERT_EQ(runner->GetState(), PlayerState::OnLadder);
    runtime.RunFrameWithFixedSteps(1);
    const float climbing = ot::Body(*runner).velocity().y;
    EXPECT_NEAR(climbing, ot::kMoveSpeed * 0.5f, 1e-4f);

    EXPECT_TRUE(runner->Jump());
    EXPECT_EQ(runner->GetState(), PlayerState::OnAir);
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(ot::Body(*runner).velocity().y, climbing - ot::kGravity * 0.02f, 1e-3f)
        << "gravity only, no jump power";
}
