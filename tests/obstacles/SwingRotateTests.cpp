#include "tests/support/SwingRopeFixtures.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using namespace game;
using namespace game::test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Turn {
    int frame = 0;
    float reachedEnd = 0.0f;  // the end the swing turned at
    float angleAfter = 0.0f;  // the angle at the end of the turning frame
    int newDirection = 0;
};

// Runs frames and notes every turn of the pendulum.
std::vector<Turn> RunAndWatchTurns(Runtime& runtime, SwingRotate& pendulum, int frames, float* maxAbsAngle = nullptr) {
    std::vector<Turn> turns;
    for (int f = 1; f <= frames; ++f) {
        const int direction = pendulum.startDirection;
        const float target = pendulum.targetAngle;
        runtime.RunFrame();
        const float angle = PendulumAngle(pendulum);
        if (maxAbsAngle) *maxAbsAngle = std::max(*maxAbsAngle, std::fabs(angle));
        if (pendulum.startDirection != direction) turns.push_back({f, target, angle, pendulum.startDirection});
    }
    return turns;
}

}  // namespace

TEST(SwingRotateTest, ReversesExactlyAtItsEndsAndTakesThePredictedTime) {
    Runtime runtime;
    SwingRotate* pendulum = MakePendulum({});
    const float step = 97.0f * kFrame;
    float maxAbs = 0.0f;
    std::vector<Turn> turns = RunAndWatchTurns(runtime, *pendulum, 600, &maxAbs);
    ASSERT_GE(turns.size(), 6u);

    EXPECT_LE(maxAbs, 60.0f + 2.0f * step + 1e-3f) << "overshoots by at most two steps";
    EXPECT_GT(maxAbs, 60.0f) << "and does overshoot before snapping back";
    const float halfSwing = pendulum->SimulateTimeToAngle({0.0f, 0.0f, 60.0f}, -60.0f, -1);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const Turn& turn = turns[i];
        EXPECT_FLOAT_EQ(std::fabs(turn.reachedEnd), 60.0f);
        EXPECT_EQ(turn.newDirection, turn.reachedEnd > 0.0f ? -1 : 1);
        // The turn snaps to the end and the next half swing takes its first step from there.
        EXPECT_NEAR(turn.angleAfter, turn.reachedEnd + static_cast<float>(turn.newDirection) * step, 1e-3f) << i;
        if (i > 0) {
            // The simulated time counts the step that sees the pass; the live swing then waits one
            // frame more before it turns.
            const int frames = turn.frame - turns[i - 1].frame;
            EXPECT_NEAR(static_cast<float>(frames - 1) * kFrame, halfSwing, 1e-4f) << "half swing " << i;
        }
    }
    EXPECT_NEAR(pendulum->fullTime, 2.0f * halfSwing, 2.0f * kFrame);
}

// The predicted stop time against the live swing: the swing passes the stop angle within one step
// of the prediction, whether it first has to reach the other end or not.
TEST(SwingRotateTest, StopTimePredictionMatchesTheLiveSwing) {
    struct Case {
        const char* name;
        float exitX;
        int framesBefore;
        bool prefabCurve;
        float expectedStop;
    };
    const Case cases[] = {
        {"heading for the stop end", -1.0f, 10, false, 60.0f},
        {"the other end first", 1.0f, 10, false, -60.0f},
        {"just after a turn, eased curve", 1.0f, 95, true, -60.0f},
        {"eased curve, heading back", -1.0f, 130, true, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        PendulumSpec spec;
        spec.exitX = c.exitX;
        if (c.prefabCurve) {
            spec.curve = AnimationCurve(
                {Keyframe(-1.0f, 0.4f, 0.0f, 1.2f), Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.4f, -1.2f, 0.0f)});
        }
        SwingRotate* pendulum = MakePendulum(spec);
        runtime.RunFrames(c.framesBefore);

        const SwingStopData stop = pendulum->CalculateStopTime();
        EXPECT_FLOAT_EQ(stop.stopAngle, c.expectedStop);
        EXPECT_FLOAT_EQ(stop.fullTime, pendulum->fullTime);
        if (pendulum->targetAngle == stop.stopAngle) {
            EXPECT_FLOAT_EQ(stop.stopTime, pendulum->SimulateTimeToAngle(pendulum->transform()->eulerAngles(),
                                                                         stop.stopAngle, pendulum->startDirection));
        }

        const float stopSign = stop.stopAngle > 0.0f ? 1.0f : -1.0f;
        int framesToStop = -1;
        for (int f = 1; f <= 1000 && framesToStop < 0; ++f) {
            runtime.RunFrame();
            if ((PendulumAngle(*pendulum) - stop.stopAngle) * stopSign > 0.0f) framesToStop = f;
        }
        ASSERT_GT(framesToStop, 0);
        EXPECT_NEAR(static_cast<float>(framesToStop) * kFrame, stop.stopTime, kFrame + 1e-4f);
    }
}

// A pendulum that level data leaves disabled starts when its bar is first touched, and the stop
// time asked for at that touch already knows its period and target.
TEST(SwingRotateTest, DisabledPendulumStartsWhenTouched) {
    Runtime runtime;
    SwingRotate* pendulum = MakePendulum({});
    pendulum->SetEnabled(false);
    runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(PendulumAngle(*pendulum), 0.0f);

    Swing* bar = pendulum->GetSwingPart();
    bar->StartSwing();
    EXPECT_TRUE(pendulum->enabled());
    const SwingStopData stop = bar->GetStopData();
    const float period = pendulum->SimulateTimeToAngle({0.0f, 0.0f, 60.0f}, -60.0f, -1) +
                         pendulum->SimulateTimeToAngle({0.0f, 0.0f, -60.0f}, 60.0f, 1);
    EXPECT_FLOAT_EQ(stop.fullTime, period);
    EXPECT_FLOAT_EQ(stop.stopTime, pendulum->SimulateTimeToAngle({0.0f, 0.0f, 0.0f}, 60.0f, 1) +
                                       pendulum->SimulateTimeToAngle({0.0f, 0.0f, 60.0f}, -60.0f, -1));
    runtime.RunFrames(3);
    EXPECT_GT(PendulumAngle(*pendulum), 0.0f);
    EXPECT_FLOAT_EQ(pendulum->fullTime, period) << "the period is taken once";
    bar->StartSwing();  // enabling a running pendulum changes nothing
    EXPECT_FLOAT_EQ(pendulum->fullTime, period);
}

TEST(SwingRotateTest, PausedSwingHoldsItsAngleAndResumesFromIt) {
    Runtime runtime;
    SwingRotate* pendulum = MakePendulum({});
    runtime.RunFrames(10);
    runtime.SetApplicationPaused(true);  // the host tells every active script
    ASSERT_TRUE(pendulum->isPaused);
    runtime.RunFrame();  // the step already under way when the pause came
    const float held = PendulumAngle(*pendulum);
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(PendulumAngle(*pendulum), held);
    runtime.SetApplicationPaused(false);
    runtime.RunFrame();
    EXPECT_NEAR(PendulumAngle(*pendulum), held + 97.0f / 60.0f, 1e-3f) << "one step on from where it stopped";
}

TEST(SwingRotateTest, SwingPositionAndExitSide) {
    Runtime runtime;
    SwingRotate* pendulum = MakePendulum({});
    runtime.RunFrame();
    const struct {
        float angle;
        float position;
    } positions[] = {{30.0f, 0.5f}, {-60.0f, -1.0f}, {60.0f, 1.0f}, {350.0f, -10.0f / 60.0f}};
    for (const auto& p : positions) {
        pendulum->transform()->SetEulerAngles({0.0f, 0.0f, p.angle});
        EXPECT_NEAR(pendulum->GetSwingPosition(), p.position, 1e-5f) << p.angle;
        EXPECT_NEAR(pendulum->GetSwingPart()->GetSwingPosition(), p.position, 1e-5f) << "through the bar";
    }
    // An asymmetric swing whose finish end is positive is measured against that end.
    pendulum->finishEular.z = 20.0f;
    pendulum->transform()->SetEulerAngles({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(pendulum->GetSwingPosition(), 0.5f, 1e-5f);
    pendulum->finishEular.z = -60.0f;

    const struct {
        float exitX;
        float stopAngle;
    } sides[] = {{1.0f, -60.0f}, {-1.0f, 60.0f}, {0.0f, 60.0f}};
    for (const auto& s : sides) {
        pendulum->GetSwingPart()->exitDirection = {s.exitX, 0.0f, 0.0f};
        EXPECT_FLOAT_EQ(pendulum->CalculateStopTime().stopAngle, s.stopAngle) << s.exitX;
    }
    // The ends the other way round: the stop side follows the sign of each end, not its field.
    pendulum->startEular.z = -60.0f;
    pendulum->finishEular.z = 60.0f;
    pendulum->GetSwingPart()->exitDirection = {1.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(pendulum->CalculateStopTime().stopAngle, -60.0f);
}

// A speed curve that gives no speed, or a start end of 0 (which the curve's input is divided by),
// must neither stall the swing nor hang its prediction.
TEST(SwingRotateTest, BadSpeedDataStillSwingsAndPredicts) {
    struct Case {
        const char* name;
        PendulumSpec spec;
    };
    auto spec = [](float start, float finish, float speed, AnimationCurve curve) {
        PendulumSpec s;
        s.startEnd = start;
        s.finishEnd = finish;
        s.speed = speed;
        s.curve = curve;
        return s;
    };
    const Case cases[] = {
        {"empty curve", spec(3.0f, -3.0f, 90.0f, AnimationCurve())},
        {"negative curve", spec(3.0f, -3.0f, 90.0f, AnimationCurve::Constant(-1.0f, 1.0f, -2.0f))},
        {"zero speed", spec(3.0f, -3.0f, 0.0f, AnimationCurve::Constant(-1.0f, 1.0f, 1.0f))},
        {"start end 0", spec(0.0f, -3.0f, 90.0f, AnimationCurve::Constant(-1.0f, 1.0f, 1.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        SwingRotate* pendulum = MakePendulum(c.spec);
        runtime.RunFrame();
        EXPECT_TRUE(std::isfinite(pendulum->fullTime));
        EXPECT_GT(pendulum->fullTime, 0.0f);
        const SwingStopData stop = pendulum->CalculateStopTime();
        EXPECT_TRUE(std::isfinite(stop.stopTime));
        EXPECT_TRUE(std::isfinite(pendulum->GetSwingPosition()));
        // At the minimum speed, 6 degrees take 6 seconds.
        std::vector<Turn> turns = RunAndWatchTurns(runtime, *pendulum, 60 * 14);
        EXPECT_GE(turns.size(), 2u) << "the swing still turns at both ends";
    }
}

TEST(SwingRotateTest, PredictionWithoutFrameTimeEnds) {
    Runtime runtime;
    Time::SetTimeScale(0.0f);
    SwingRotate* pendulum = MakePendulum({});
    LogCapture log;
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(pendulum->fullTime, 0.0f);
    EXPECT_TRUE(log.Contains("no arrival at"));
    EXPECT_FLOAT_EQ(PendulumAngle(*pendulum), 0.0f) << "a frozen clock holds the swing";
}
