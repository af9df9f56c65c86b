#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/Zipline.h"
#include "game/runner/Controller.h"
#include "game/runner/ZiplineControl.h"
#include "tests/support/ObstacleFixtures.h"
#include "tests/support/ObstacleRunner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using game::Controller;
using game::PlayerState;
using game::Zipline;
using game::ZiplineControl;
using obstacle_test::MakeWith;
using obstacle_test::Marker;
namespace ot = obstacle_test;

namespace {

// The cable (0, 10) → (20, 5); `below` is its unit normal pointing under it.
const Vector3 kStart{0, 10, 0};
const Vector3 kFinish{20, 5, 0};
const Vector3 kBelow = Vector3::Normalize(Vector3{-5, -20, 0});

Zipline* MakeZipline(float multiplier = 1.5f, bool trigger = false) {
    return MakeWith<Zipline>("Zipline", Vector3::zero(), [&](Zipline& z, GameObject& o) {
        z.startPosition = Marker("Start", kStart, o.transform());
        z.finishPosition = Marker("Finish", kFinish, o.transform());
        z.speedMultiplier = multiplier;
        if (trigger) {
            o.SetLayer(ot::kObstacleLayer);
            auto* box = o.AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            box->SetCenter({10, 5.5f, 0});
            box->SetSize({20, 4, 2});
        }
    });
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

ZiplineControl& Control(Controller& runner) {
    return *runner.GetComponent<ZiplineControl>();
}

}  // namespace

// The cable direction is flattened onto the course plane without being normalised again.
TEST(Zipline, DirectionDropsDepthWithoutRenormalising) {
    Runtime runtime;
    auto* deep = MakeWith<Zipline>("Deep", Vector3::zero(), [](Zipline& z, GameObject& o) {
        z.startPosition = Marker("Start", {0, 0, 0}, o.transform());
        z.finishPosition = Marker("Finish", {3, 0, 4}, o.transform());
        z.speedMultiplier = 1.0f;
    });
    ExpectNear(deep->GetZiplineDirection(), {0.6f, 0, 0});
    ExpectNear(MakeZipline()->GetClosestPoint(Vector3{4, 9, 0} + kBelow * 2.0f), {4, 9, 0});
}

// Below the cable a runner is taken at 1.3 or more and hung exactly 1.3 under it, turned along the
// cable with the zipline's speed factor; closer or above, nothing happens.
TEST(ZiplineControl, HangsRunnersFromBelowAtTheHangDistance) {
    struct Case {
        float distance;
        Vector3 side;
        bool taken;
    };
    const Case cases[] = {{1.0f, kBelow, false}, {1.5f, kBelow, true}, {3.0f, kBelow, true}, {2.0f, -kBelow, false}};
    for (const Case& c : cases) {
        Runtime runtime;
        Zipline* zipline = MakeZipline();
        Controller* runner = ot::Runner(Vector3{4, 9, 0} + c.side * c.distance);
        Control(*runner).StartZipline(*zipline);
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " taken " << c.taken);
        if (!c.taken) {
            EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
            EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
            continue;
        }
        EXPECT_EQ(runner->GetState(), PlayerState::OnZipline);
        ExpectNear(ot::Position(*runner), Vector3{4, 9, 0} + kBelow * 1.3f);
        ExpectNear(runner->GetMoveDirection(), Vector3::Normalize(kFinish - kStart));
        EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.5f);
        EXPECT_TRUE(runner->GetAnimBool("OnZipline"));
        EXPECT_EQ(runner->GetLastPlatform(), zipline);
    }
}

// From the grab point (4, 9) at move speed 10 and factor 1.5 the ride lasts |(16, -4)| / 15 ≈ 1.10 s;
// then the runner is let go in the air, facing plain right, with its former speed factor, at depth 0.
TEST(ZiplineControl, RideLastsItsTimeThenDismounts) {
    Runtime runtime;
    Zipline* zipline = MakeZipline(1.5f, true);
    EXPECT_NEAR(ZiplineControl::CalculateRideTime(*zipline, {4, 9, 0}, 10.0f), std::sqrt(272.0f) / 15.0f, 1e-5f);

    Controller* runner = ot::Runner(Vector3{4, 9, 0} + kBelow * 2.0f);
    runner->UpdateSpeedMultiplier(2.0f);
    ASSERT_TRUE(ot::RunUntil(
        runtime, [&] { return runner->GetState() == PlayerState::OnZipline; }, 5));
    const float grabbed = Time::time();
    const Vector3 hung = ot::Position(*runner);
    const Vector3 closest = zipline->GetClosestPoint(hung);
    EXPECT_NEAR((hung - closest).magnitude(), 1.3f, 1e-4f);
    EXPECT_EQ(hung.z, 0.0f);
    const float ride = ZiplineControl::CalculateRideTime(*zipline, closest, ot::kMoveSpeed);

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() != PlayerState::OnZipline; }));
    EXPECT_GE(Time::time() - grabbed, ride - 1e-4f);
    EXPECT_LT(Time::time() - grabbed, ride + 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(runner->GetState(), PlayerState::OnAir);
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
    EXPECT_NEAR(runner->GetSpeedMultiplier(), 2.0f, 1e-6f);
    EXPECT_FALSE(runner->GetAnimBool("OnZipline"));
    EXPECT_EQ(ot::Position(*runner).z, 0.0f);
}

// A jump while riding gives the dismount push of 3.5 and a plain jump of full power on top.
TEST(ZiplineControl, JumpGivesDismountAndPlainJump) {
    Runtime runtime;
    Zipline* zipline = MakeZipline();
    Controller* runner = ot::Runner(Vector3{4, 9, 0} + kBelow * 2.0f);
    Control(*runner).StartZipline(*zipline);
    runtime.RunFrameWithFixedSteps(1);
    ASSERT_EQ(runner->GetState(), PlayerState::OnZipline);

    EXPECT_TRUE(runner->Jump());
    EXPECT_EQ(runner->GetState(), PlayerState::OnAir);
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(ot::Body(*runner).velocity().y, 3.5f + ot::kJumpPower - ot::kGravity * 0.02f, 1e-3f);

    // The ride timer was stopped with the jump: no second dismount later.
    const float multiplier = runner->GetSpeedMultiplier();
    runtime.RunFor(2.0);
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), multiplier);
}

// A reset stops the ride timer without a dismount.
TEST(ZiplineControl, StopControlEndsTheTimerOnly) {
    Runtime runtime;
    Zipline* zipline = MakeZipline();
    Controller* runner = ot::Runner(Vector3{4, 9, 0} + kBelow * 2.0f);
    Control(*runner).StartZipline(*zipline);
    Control(*runner).StopControl();
    runtime.RunFor(2.0);
    EXPECT_EQ(runner->GetState(), PlayerState::OnZipline);
    EXPECT_TRUE(runner->GetAnimBool("OnZipline"));
}

// A zipline with factor 0 would ride forever and divide by zero at the dismount: it is refused
// when it wakes, naming the field, and takes no runner. The editor's full-time action says so too.
TEST(ZiplineControl, ZeroMultiplierIsRefusedAndTakesNoOne) {
    Runtime runtime;
    LogCapture log;
    Zipline* zipline = MakeZipline(0.0f);
    EXPECT_TRUE(log.Contains("object 'Zipline': component 'Zipline': field 'speedMultiplier': must not be 0"));
    Controller* runner = ot::Runner(Vector3{4, 9, 0} + kBelow * 2.0f);
    Control(*runner).StartZipline(*zipline);
    EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);

    log.Clear();
    zipline->CalculateFullTime();
    EXPECT_EQ(log.Count(LogType::Error), 1);
    zipline->speedMultiplier = 2.0f;
    log.Clear();
    zipline->CalculateFullTime();
    EXPECT_TRUE(log.Contains(fmt::format("{}", std::sqrt(425.0f) / 19.0f)));
}
