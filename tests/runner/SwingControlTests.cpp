#include "tests/support/SwingRopeCourse.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/JumpManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace game;
using namespace game::test;

namespace {

struct SwingScene {
    SwingRotate* pendulum = nullptr;
    Swing* bar = nullptr;
    Controller* runner = nullptr;
    SwingControl* control = nullptr;
};

// A runner on the ground running right from `startX` toward a swing whose bar passes at its
// height. From x = -5 it meets the bar in front of it with time enough for the spin; from x = -2
// the bar catches it from behind, with little time left.
SwingScene MakeSwingScene(SwingRopeCourse& course, float startX = -5.0f, float pivotZ = 0.0f) {
    SwingScene scene;
    course.Ground(-20.0f, 30.0f);
    GameObject* swing = SpawnPrefab("prefabs/swing", {4.0f, 4.6f, pivotZ});
    scene.pendulum = swing->GetComponent<SwingRotate>();
    scene.bar = scene.pendulum->GetSwingPart();
    scene.runner = course.Rider({startX, 0.0f, 0.0f});
    scene.control = scene.runner->GetComponent<SwingControl>();
    course.StartRacing(scene.runner);
    return scene;
}

bool OnSwing(const Controller* runner) {
    return runner->GetState() == PlayerState::OnSwing;
}

Vector3 HangPosition(const SwingControl& control, Swing& bar) {
    return bar.transform()->position() + control.swingLoopOffset + control.moveOffset * SwingControl::SwingPhase(bar);
}

}  // namespace

TEST(SwingControlTest, SpinPlanTable) {
    const struct {
        const char* name;
        float startAngle;
        SwingStopData stop;
        float spinTarget, spinAmount;
        bool extraSwing;
        float stopTime;
    } cases[] = {
        {"bar toward +x", 90.0f, {-60.0f, 1.0f, 3.0f}, 120.0f, 30.0f, false, 1.0f},
        {"bar toward -x", 270.0f, {-60.0f, 3.0f, 3.0f}, 120.0f, 210.0f, false, 3.0f},
        {"stop angle read as 300", 90.0f, {300.0f, 1.0f, 3.0f}, 120.0f, 30.0f, false, 1.0f},
        {"too fast: a full swing more", 90.0f, {-60.0f, 0.3f, 3.0f}, 120.0f, 30.0f, true, 3.3f},
        {"at the stop angle with spin left", 270.0f, {-60.0f, 0.0f, 3.0f}, 120.0f, 210.0f, true, 3.0f},
        {"at the stop angle, no spin left", 120.0f, {-60.0f, 0.0f, 3.0f}, 120.0f, 0.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SwingControl::SpinPlan plan = SwingControl::PlanSpin(c.startAngle, c.stop);
        EXPECT_FLOAT_EQ(plan.spinTarget, c.spinTarget);
        EXPECT_FLOAT_EQ(plan.spinAmount, c.spinAmount);
        EXPECT_EQ(plan.extraSwing, c.extraSwing);
        EXPECT_FLOAT_EQ(plan.stopTime, c.stopTime);
    }
}

// A runner spins onto the bar, timed to the swing's arrival at the stop end, hangs in step with
// the swing and leaves with the bar's exit jump.
TEST(SwingControlTest, SpinsOntoTheBarHangsInStepAndJumpsOff) {
    SwingRopeCourse course;
    SwingScene s = MakeSwingScene(course, -5.0f, 0.3f);
    ASSERT_TRUE(course.RunUntil([&] { return OnSwing(s.runner); }, 3.0f));
    const int grabFrame = Time::frameCount();
    EXPECT_TRUE(s.runner->GetAnimBool("OnSwing"));
    EXPECT_EQ(s.runner->GetLastPlatform(), s.bar);
    EXPECT_FALSE(s.runner->IsDoubleJumped());
    EXPECT_EQ(s.control->GetExitForce(), s.bar->exitForce);

    const SwingControl::SpinPlan spin = s.control->CurrentSpin();
    EXPECT_FLOAT_EQ(spin.stopAngle, -60.0f) << "the bar's exit direction points right";
    EXPECT_FALSE(spin.extraSwing) << "this grab leaves time enough for the spin";

    // Spin: on a circle about the bar until the stop time; then hanging.
    const float radius = s.control->swingSpinOffset.magnitude();
    int hangFrame = -1;
    int crossFrame = -1;
    for (int f = 0; f < 200 && (hangFrame < 0 || crossFrame < 0); ++f) {
        const Vector3 p = s.runner->transform()->position();
        const float toBar = Vector3::Distance(p, s.bar->transform()->position());
        if (hangFrame < 0 && Vector3::Distance(p, HangPosition(*s.control, *s.bar)) < 1e-4f) {
            hangFrame = Time::frameCount();
        } else if (hangFrame < 0) {
            ASSERT_NEAR(toBar, radius, 1e-4f) << "frame " << Time::frameCount();
            if (Time::frameCount() > grabFrame) {
                EXPECT_EQ(s.runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f)
                    << "a slow spin holds the loop at its first frame";
            }
        }
        if (crossFrame < 0 && PendulumAngle(*s.pendulum) < spin.stopAngle) crossFrame = Time::frameCount();
        course.Frames(1);
    }
    ASSERT_GT(hangFrame, grabFrame);
    EXPECT_NEAR(static_cast<float>(hangFrame - grabFrame) * kStep, spin.stopTime, kStep + 1e-4f);
    EXPECT_LE(std::abs(hangFrame - crossFrame), 1) << "the spin ends as the swing reaches the stop end";

    // Hanging follows the swing, and the loop animation is scrubbed with its phase.
    float lowest = 1.0f, highest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        const float phase = SwingControl::SwingPhase(*s.bar);
        lowest = std::min(lowest, phase);
        highest = std::max(highest, phase);
        ASSERT_LT(Vector3::Distance(s.runner->transform()->position(), HangPosition(*s.control, *s.bar)), 1e-4f);
        course.Frames(1);
        const AnimatorStateInfo state = s.runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("Swing Loop"));
        EXPECT_NEAR(state.normalizedTime, phase, 1e-4f);
    }
    EXPECT_GT(highest - lowest, 0.3f) << "the runner swings with the bar";
    ASSERT_TRUE(OnSwing(s.runner));
    EXPECT_NE(s.runner->transform()->position().z, 0.0f) << "hangs at the bar's depth";

    // The exit jump: back in the course's plane, facing +z, the exit force from rest.
    ASSERT_TRUE(s.runner->Jump());
    EXPECT_EQ(s.runner->GetState(), PlayerState::OnAir);
    EXPECT_FALSE(s.runner->GetAnimBool("OnSwing"));
    EXPECT_EQ(s.runner->transform()->position().z, 0.0f);
    EXPECT_TRUE(s.runner->transform()->forward() == Vector3::forward());
    EXPECT_EQ(s.runner->GetRigidbody()->velocity(), Vector3::zero());
    EXPECT_TRUE(s.runner->moveForceDisabled);
    EXPECT_FLOAT_EQ(s.runner->disabledMoveGravity, s.bar->exitGravity);
    course.Frames(1);
    const Vector3 expected = s.bar->exitForce + Vector3(0.0f, -s.bar->exitGravity * kStep, 0.0f);
    EXPECT_LT(Vector3::Distance(s.runner->GetRigidbody()->velocity(), expected), 1e-3f);

    // Not taken again by the same bar before landing, though the runner flies through its trigger.
    s.runner->transform()->SetPosition(s.bar->transform()->position());
    course.Frames(3);
    EXPECT_NE(s.runner->GetState(), PlayerState::OnSwing);
}

// A spin that would be too fast waits a full swing more, with the loop animation in step with
// the swing meanwhile.
TEST(SwingControlTest, TooFastSpinTakesAnotherFullSwing) {
    SwingRopeCourse course;
    SwingScene s = MakeSwingScene(course, -2.0f);
    ASSERT_TRUE(course.RunUntil([&] { return OnSwing(s.runner); }, 3.0f));
    const int grabFrame = Time::frameCount();
    const SwingControl::SpinPlan spin = s.control->CurrentSpin();
    ASSERT_TRUE(spin.extraSwing);
    EXPECT_FLOAT_EQ(spin.startAngle, 270.0f) << "the bar is behind the runner";
    EXPECT_FLOAT_EQ(spin.spinAmount, 210.0f);
    EXPECT_GT(spin.stopTime, s.pendulum->fullTime);

    int hangFrame = -1;
    while (hangFrame < 0 && Time::frameCount() < grabFrame + 400) {
        const float phase = SwingControl::SwingPhase(*s.bar);
        course.Frames(1);
        if (Vector3::Distance(s.runner->transform()->position(), HangPosition(*s.control, *s.bar)) < 1e-4f) {
            hangFrame = Time::frameCount();
        } else {
            ASSERT_NEAR(s.runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0).normalizedTime, phase, 1e-4f);
        }
    }
    ASSERT_GT(hangFrame, 0);
    EXPECT_NEAR(static_cast<float>(hangFrame - grabFrame) * kStep, spin.stopTime, kStep + 1e-4f);
}

TEST(SwingControlTest, StopControlMidSpinReleasesCleanly) {
    SwingRopeCourse course;
    SwingScene s = MakeSwingScene(course);
    ASSERT_TRUE(course.RunUntil([&] { return OnSwing(s.runner); }, 3.0f));
    ASSERT_GT(s.control->CurrentSpin().stopTime, 5.0f * kStep) << "still spinning below";
    course.Frames(2);

    s.control->StopControl();
    EXPECT_TRUE(s.control->isStopped);
    EXPECT_EQ(s.runner->transform()->eulerAngles(), Vector3::zero());
    const Vector3 held = s.runner->transform()->position();
    course.Frames(30);
    EXPECT_EQ(s.runner->transform()->position(), held) << "neither the spin nor the hanging moves it";

    // The next grab starts normally.
    s.runner->UpdateState(PlayerState::OnAir);
    s.runner->ResetLastPlatform();
    s.runner->transform()->SetPosition(s.bar->transform()->position());
    ASSERT_TRUE(course.RunUntil([&] { return OnSwing(s.runner); }, 0.2f));
    EXPECT_FALSE(s.control->isStopped);
    course.Frames(1);
    EXPECT_NEAR(Vector3::Distance(s.runner->transform()->position(), s.bar->transform()->position()),
                s.control->swingSpinOffset.magnitude(), 1e-4f);

    // A reset of the runner stops the ride through the controller's list of controls.
    s.runner->ResetPlayer();
    const Vector3 reset = s.runner->transform()->position();
    course.Frames(10);
    EXPECT_EQ(s.runner->transform()->position(), reset);
}

// Without the timed spin-in the runner approaches the bar and then circles it, 5 degrees a frame,
// until it jumps off.
TEST(SwingControlTest, ClassicSpinInCirclesTheBar) {
    SwingRopeCourse course;
    SwingScene s = MakeSwingScene(course);
    s.control->useNewAnimation = false;
    ASSERT_TRUE(course.RunUntil([&] { return OnSwing(s.runner); }, 3.0f));
    course.Frames(60);  // past the 0.75 s approach
    auto angleAroundBar = [&] {
        const Vector3 d = s.runner->transform()->position() - s.bar->transform()->position();
        return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    };
    const float radius = s.control->classicSpinOffset.magnitude();
    for (int f = 0; f < 20; ++f) {
        const float before = angleAroundBar();
        course.Frames(1);
        EXPECT_NEAR(Vector3::Distance(s.runner->transform()->position(), s.bar->transform()->position()), radius,
                    1e-4f);
        EXPECT_NEAR(Mathf::DeltaAngle(before, angleAroundBar()), 5.0f, 1e-2f);
    }
    EXPECT_TRUE(OnSwing(s.runner));
    ASSERT_TRUE(s.runner->Jump());
    EXPECT_EQ(s.runner->GetState(), PlayerState::OnAir);
}
