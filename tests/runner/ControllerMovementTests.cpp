/*
 * Checks how a controller turns drive, jumps, area factors and taps into velocity, mostly by
 * comparing the rigidbody with numbers worked out by hand. The figures rest on a run speed of 8, a
 * jump power of 11.5, a gravity of 30 and frames of 0.02 s, so a change to one of them shifts
 * several expectations together. Tests start from a runner on a floor, or from one floating
 * without drive and gravity when a velocity has to stay as set.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/ProgressPrefs.h"
#include "game/runner/Controller.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace racer_test;
using engine::Time;
using engine::Vector3;
using game::Controller;
using game::PlayerState;

namespace {

// False for NaN as well as for infinity, so it catches both a division by zero and what follows
// from it.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A racing runner standing on a long floor.
Controller* RacingOnFloor(RacerCourse& course, bool computer = false) {
    course.Ground(-20.0f, 60.0f);
    Controller* runner = course.Runner({0, 0, 0}, computer);
    course.StartRacing(runner);
    return runner;
}

// A racing runner floating high above nothing, with neither drive nor pull: its velocity stays as set.
Controller* Floating(RacerCourse& course) {
    Controller* runner = course.Runner({0, 50, 0});
    course.StartRacing(runner);
    // The drive comes back only after a landing, and there is nothing below to land on, so the
    // flag stays set for the whole test.
    runner->moveForceDisabled = true;
    runner->disabledMoveGravity = 0.0f;
    return runner;
}

}  // namespace

TEST(ControllerMovement, RunSpeedApproachesMoveSpeedWithATimeConstantOfAboutAThirdOfASecond) {
    RacerCourse course;
    Controller* runner = RacingOnFloor(course);
    engine::Rigidbody* body = runner->GetRigidbody();

    course.Frames(1);
    // From standstill the gap is 8, so the first step gives 8 * 0.066 = 0.528.
    EXPECT_NEAR(body->velocity().x, 8.0f * 0.066f, 1e-3f) << "one step closes 6.6 % of the gap";
    course.Frames(14);
    // Each step leaves 93.4 % of the gap. After 15 steps about 36 % of it remains, which makes the
    // speed roughly 5.13.
    EXPECT_NEAR(body->velocity().x, 8.0f * (1.0f - std::pow(1.0f - 0.066f, 15.0f)), 0.02f) << "about 64 % after 0.3 s";
    course.Frames(135);
    // After 150 frames the remaining gap is far below a thousandth; the tolerance is generous.
    EXPECT_NEAR(body->velocity().x, 8.0f, 0.05f);
    EXPECT_EQ(runner->transform()->position().z, 0.0f) << "the course is the x-y plane";
    EXPECT_NEAR(FeetY(runner), 0.0f, 0.02f) << "stands on the floor";
    EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
}

TEST(ControllerMovement, JumpsDoubleJumpsOnlyAsTheHumanAndLands) {
    for (const bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "computer runner" : "human's runner");
        RacerCourse course;
        Controller* runner = RacingOnFloor(course, computer);
        course.Frames(20);

        ASSERT_TRUE(runner->Jump());
        // After 20 frames the runner has reached only about 6, so the 8 here is set by the jump
        // and not by the run-up.
        EXPECT_FLOAT_EQ(runner->GetRigidbody()->velocity().x, 8.0f) << "a jump starts at the plain run speed";
        float peak = 0.0f;
        // The first falling frame is taken as the top of the jump, so the height read next is at
        // most about a frame off the peak.
        course.RunUntil([&] { return runner->GetRigidbody()->velocity().y < 0.0f; }, 2.0f);
        peak = FeetY(runner);
        // With a gravity of 30 this is 132.25 / 60, about 2.2.
        EXPECT_NEAR(peak, 11.5f * 11.5f / 60.0f, 0.15f) << "jump height v^2 / 2g";
        EXPECT_EQ(runner->GetState(), PlayerState::OnAir);

        // Made at the top of the first jump, where the runner is well clear of the floor and
        // cannot count as grounded.
        EXPECT_EQ(runner->Jump(), !computer) << "a second jump in the air is the human's alone";
        if (!computer) {
            EXPECT_TRUE(runner->IsDoubleJumped());
            EXPECT_FALSE(runner->Jump()) << "no third jump";
        }

        ASSERT_TRUE(course.RunUntil([&] { return runner->IsGrounded(); }, 3.0f));
        EXPECT_LT(FeetY(runner), 0.1f) << "lands as the feet come within 0.1 of the floor";
        course.Frames(30);
        EXPECT_NEAR(FeetY(runner), 0.0f, 0.02f) << "back on the floor's top once the landing settled";
        EXPECT_FALSE(runner->IsDoubleJumped()) << "landing gives the double jump back";
        EXPECT_TRUE(runner->GetAnimBool("OnGround"));
    }
}

// The same block stands ahead in both cases. On the ground the check for being stopped sees it and
// takes the forward speed away; in the air it is not made, and the jump keeps its 8.
TEST(ControllerMovement, CheckStoppedRunsBeforeTheJumpImpulseOnlyOnTheGround) {
    struct Case {
        const char* name;
        PlayerState state;
        float expectedX;
        bool logged;
    };
    for (const Case& c : {Case{"on the ground", PlayerState::OnGround, 0.0f, true},
                          Case{"in the air", PlayerState::OnAir, 8.0f, false}}) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        course.Ground(-20.0f, 20.0f);
        Controller* runner = course.Runner({0, 0, 0});
        course.StartRacing(runner);
        // A block at head height just ahead, clear of the body.
        course.Box("Overhang", {0.45f + 0.5f, 2.5f, 0.0f}, {1.0f, 1.6f, 2.0f});
        // Changes the state alone. The runner stays where it is, so the state is the one
        // difference between the cases.
        runner->UpdateState(c.state);

        engine::LogCapture log;
        ASSERT_TRUE(runner->Jump());
        EXPECT_EQ(runner->GetRigidbody()->velocity().x, c.expectedX);
        // The odd spelling has to match the logged text exactly.
        EXPECT_EQ(log.Contains("stopeed"), c.logged);
    }
}

// The ratio is the size of velocity.x over moveSpeed, so 4 / 8 and -4 / 8 both give 0.5. Standing
// still and a moveSpeed of 0 both give 1, the second avoiding a division by zero.
TEST(ControllerMovement, SpeedRatioOfTheAnimationStaysFinite) {
    struct Case {
        float moveSpeed;
        float velocityX;
        float ratio;
    };
    for (const Case& c :
         {Case{8.0f, 0.0f, 1.0f}, Case{8.0f, 4.0f, 0.5f}, Case{8.0f, -4.0f, 0.5f}, Case{0.0f, 3.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "moveSpeed " << c.moveSpeed << ", velocity.x " << c.velocityX);
        RacerCourse course;
        Controller* runner = Floating(course);
        runner->moveSpeed = c.moveSpeed;
        runner->GetRigidbody()->SetVelocity({c.velocityX, 0.0f, 0.0f});
        course.Frames(2);
        EXPECT_FLOAT_EQ(runner->GetCurrentAnim()->GetFloat("SpeedMultiplier"), c.ratio);
        EXPECT_TRUE(Finite(runner->transform()->position()));
    }
}

TEST(ControllerMovement, ZeroFactorsNeverMakeVelocitiesOrPositionsEndless) {
    RacerCourse course;
    Controller* runner = RacingOnFloor(course);
    course.Frames(10);

    // A factor of 0 cannot be divided out again, so the values from before the area have to be
    // restored some other way.
    runner->ApplyAreaForce(0.0f, 0.0f, false);
    course.Frames(10);
    runner->ResetAreaForce();
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), 11.5f);

    // A speed surface of factor 0 entered and left (its inverse is endless).
    runner->UpdateSpeedMultiplier(0.0f);
    course.Frames(5);
    // With the multiplier at 0 the argument is infinity, and 0 times infinity would be NaN, which
    // would then spread to velocity and position.
    runner->UpdateSpeedMultiplier(1.0f / runner->GetSpeedMultiplier());
    EXPECT_TRUE(std::isfinite(runner->GetSpeedMultiplier()));
    course.Frames(30);
    EXPECT_TRUE(Finite(runner->GetRigidbody()->velocity()));
    EXPECT_TRUE(Finite(runner->transform()->position()));
    // Finite alone is not enough: a multiplier stuck at 0 would pass the checks above and leave
    // the runner standing.
    EXPECT_GT(runner->GetRigidbody()->velocity().x, 1.0f) << "runs again";
}

TEST(ControllerMovement, AreaForceFactorsApplyOnceAndComeOffExactly) {
    RacerCourse course;
    Controller* runner = course.Runner({0, 0, 0});
    course.StartRacing(runner);
    // A base other than 1, so that a reset which simply writes 1 instead of the earlier value
    // would fail.
    runner->SetSpeedMultiplier(1.3f);

    runner->ResetAreaForce();
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.3f) << "nothing to reset";

    runner->ApplyAreaForce(1.5f, 2.0f, true);
    runner->ApplyAreaForce(1.5f, 2.0f, true);
    // 1.3 * 1.5 = 1.95; applying the second call as well would give 2.925.
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.3f * 1.5f) << "a second area while one is in effect is ignored";
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), 23.0f);
    EXPECT_TRUE(runner->IsDoubleJumped()) << "an area uses the double jump up";
    EXPECT_TRUE(runner->GetWallDirectionState());
    EXPECT_FLOAT_EQ(runner->GetCurrentAnim()->GetFloat("JumpType"), 1.0f);

    runner->UpdateLastJumpTime();
    EXPECT_FLOAT_EQ(runner->GetLastJumpTime(), Time::time() + 1.0f) << "inside an area the jump is dated 1 s ahead";

    runner->ResetAreaForce();
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.3f);
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), 11.5f);
    EXPECT_FALSE(runner->IsAreaForceApplyed());
    EXPECT_FALSE(runner->GetWallDirectionState());
    EXPECT_FLOAT_EQ(runner->GetCurrentAnim()->GetFloat("JumpType"), 0.0f);

    // A speed change inside an area ends the area first, so its factor never comes off a wrong value.
    runner->ApplyAreaForce(2.0f, 1.0f, false);
    engine::LogCapture log;
    runner->UpdateSpeedMultiplier(0.5f);
    EXPECT_TRUE(log.Contains("Errorrr"));
    EXPECT_FALSE(runner->IsAreaForceApplyed());
    // The area is ended first, which brings 2.6 back to 1.3, and then the change gives 0.65.
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.3f * 0.5f);
}

// StartRacing is left out on purpose. A runner waiting for its race must ignore pushes and stay
// exactly in place, hence the comparisons without tolerance.
TEST(ControllerMovement, ForcesAndJumpsAreIgnoredWhileNotRacing) {
    RacerCourse course;
    course.Ground(-20.0f, 20.0f);
    Controller* runner = course.Runner({0, 0, 0});
    course.Frames(2);
    ASSERT_FALSE(runner->IsPlayerAlive());
    const Vector3 start = runner->transform()->position();

    EXPECT_FALSE(runner->Jump());
    runner->AddForce({0, 50, 0}, engine::ForceMode::Impulse);
    runner->TrampolineJump({10, 30, 0});
    course.Frames(30);
    EXPECT_EQ(runner->GetRigidbody()->velocity(), Vector3::zero());
    EXPECT_EQ(runner->transform()->position(), start) << "no drive and no pull either";
}

TEST(ControllerMovement, TapsOnTheBannerStripDoNotJump) {
    struct Case {
        float tapY;
        bool jumps;
    };
    for (const Case& c : {Case{40.0f, false}, Case{120.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "tap at y " << c.tapY);
        RacerCourse course;
        auto input = std::make_shared<engine::ScriptedInputSource>();
        engine::Input::SetSource(input);
        // Taps below this height belong to the banner, so 40 is ignored and 120 makes the runner
        // jump.
        game::ProgressPrefs::tapMinScreenY = 100.0f;
        Controller* runner = RacingOnFloor(course);
        course.Frames(5);
        // Dated half a frame ahead, so the tap falls within the next frame.
        input->Tap(Time::time() + 0.01, 200.0f, c.tapY);
        course.Frames(3);
        EXPECT_EQ(runner->GetRigidbody()->velocity().y > 1.0f, c.jumps);
        // The limit and the input source are static and would carry over into later tests. The
        // check above is an EXPECT, so these lines run even when it fails.
        game::ProgressPrefs::tapMinScreenY = 0.0f;
        engine::Input::Reset();
    }
}

TEST(ControllerMovement, DisabledMoveForceWaitsForTheLandingAndATenthOfASecond) {
    RacerCourse course;
    Controller* runner = RacingOnFloor(course);
    course.Frames(100);
    ASSERT_TRUE(runner->Jump());
    course.Frames(2);

    // Airborne: no drive at all until the runner is down.
    runner->DisableMoveForce(30.0f);
    runner->SetMoveDirection({-1, 0, 0});
    // No drive acts in the air, so this speed has to stay the same frame after frame although the
    // direction is already reversed.
    const float carried = runner->GetRigidbody()->velocity().x;
    // The time limit ends the loop if the runner never lands.
    while (!runner->IsGrounded() && Time::time() < 5.0f) {
        EXPECT_TRUE(runner->moveForceDisabled);
        EXPECT_FLOAT_EQ(runner->GetRigidbody()->velocity().x, carried);
        course.Frames(1);
    }
    EXPECT_FALSE(runner->moveForceDisabled) << "down, and disabled long enough ago";

    // On the ground: a tenth of a second.
    runner->DisableMoveForce();
    // Four frames are 0.08 s, still within the tenth of a second; three more make 0.14 s, past it.
    course.Frames(4);
    EXPECT_TRUE(runner->moveForceDisabled);
    course.Frames(3);
    EXPECT_FALSE(runner->moveForceDisabled);
    course.Frames(5);
    EXPECT_LT(runner->GetRigidbody()->velocity().x, carried) << "driven the new way again";
}

// In these two states the velocity is the move direction times the speed. 8 * 0.5 = 4 along the
// diagonal gives about 2.83 upwards, and gravity would show at once as a smaller value.
TEST(ControllerMovement, LadderAndZiplineCarryTheRunnerWithoutGravity) {
    for (const PlayerState state : {PlayerState::OnLadder, PlayerState::OnZipline}) {
        RacerCourse course;
        Controller* runner = course.Runner({0, 20, 0});
        course.StartRacing(runner);
        runner->UpdateState(state);
        runner->SetMoveDirection(Vector3(1, 1, 0).normalized());
        runner->SetSpeedMultiplier(0.5f);
        const float startY = runner->transform()->position().y;
        course.Frames(50);
        const Vector3 expected = Vector3(1, 1, 0).normalized() * 4.0f;
        EXPECT_NEAR(runner->GetRigidbody()->velocity().y, expected.y, 1e-4f);
        // 50 frames are one second, so the climb equals the upward speed; the tolerance allows for
        // a start that is not instant.
        EXPECT_NEAR(runner->transform()->position().y - startY, expected.y * 1.0f, 0.1f);
    }
}
