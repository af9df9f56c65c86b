/*
 * Checks when a runner may jump and what a jump does to its velocity, time stamp, flags and
 * animation. One helper turns a row of settings into a racing runner, the jump is called by hand,
 * and the effects are read in two stages: right after the call, then after one frame. The second
 * read is needed because the upward push reaches the velocity, and the requested animation reaches
 * the animator, only with that frame. Each case builds its own course, so nothing carries over
 * from one to the next.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/Controller.h"
#include "game/runner/JumpManager.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

using namespace racer_test;
using engine::Time;
using engine::Vector3;
using game::Controller;
using game::PlayerState;

namespace {

enum class Area { None, Applied };

// The fields down to `doubleJumpUsed` set the scene; `jumps` and `power` are the expected outcome.
// For a refused jump `power` is not read.
struct Case {
    const char* name;
    PlayerState state;
    Area area;
    float jumpAge;  // seconds since the last jump (negative: dated ahead)
    bool doubleJump;
    bool doubleJumpUsed;
    bool jumps;
    float power;  // of the impulse, when it jumps
};

// A racing runner high above everything, in the given situation.
Controller* Situation(RacerCourse& course, const Case& c) {
    Controller* runner = course.Runner({0, 40, 0});
    course.StartRacing(runner);
    runner->UpdateState(c.state);
    if (c.area == Area::Applied) runner->ApplyAreaForce(1.0f, 1.0f, false);
    // Turns the age into a time stamp: 0.2 means a jump 0.2 s ago, -0.5 one that lies half a
    // second in the future. An accepted jump inside an area is stamped one second ahead, so -0.5
    // is the situation half a second after such a jump.
    runner->lastJumpTime = Time::time() - c.jumpAge;
    runner->SetDoubleJump(c.doubleJump);
    runner->SetDoubleJumpState(c.doubleJumpUsed);
    return runner;
}

}  // namespace

TEST(JumpManagerTest, WhoMayJumpAndHowHigh) {
    const float plain = 11.5f;
    const Case cases[] = {
        {"from the ground", PlayerState::OnGround, Area::None, 5.0f, true, false, true, plain},
        {"in the air, double jump left", PlayerState::OnAir, Area::None, 0.5f, true, false, true, plain * 0.85f},
        {"in the air, double jump used", PlayerState::OnAir, Area::None, 0.5f, true, true, false, 0.0f},
        {"in the air, no double jump", PlayerState::OnAir, Area::None, 0.5f, false, false, false, 0.0f},
        {"area, in the air", PlayerState::OnAir, Area::Applied, 5.0f, true, false, false, 0.0f},
        {"area, ground, jump 0.05 s old", PlayerState::OnGround, Area::Applied, 0.05f, true, true, false, 0.0f},
        {"area, ground, jump dated ahead", PlayerState::OnGround, Area::Applied, -0.5f, true, true, false, 0.0f},
        {"area, ground, jump 0.2 s old", PlayerState::OnGround, Area::Applied, 0.2f, true, true, true, plain},
        {"off a wall going up", PlayerState::ClimbingUp, Area::None, 5.0f, false, true, true, plain},
        {"off a wall going down", PlayerState::ClimbingDown, Area::None, 5.0f, false, true, true, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        Controller* runner = Situation(course, c);
        // Both components differ from what an accepted jump leaves behind. A refusal has to keep 3
        // and -2, while a jump has to replace them with 8 (or -8) and 0, so neither outcome can
        // pass for the other.
        runner->GetRigidbody()->SetVelocity({3.0f, -2.0f, 0.0f});
        const float jumpTime = runner->GetLastJumpTime();

        EXPECT_EQ(runner->Jump(), c.jumps);
        if (!c.jumps) {
            EXPECT_EQ(runner->GetRigidbody()->velocity(), Vector3(3.0f, -2.0f, 0.0f))
                << "a refused jump changes nothing";
            EXPECT_EQ(runner->GetLastJumpTime(), jumpTime);
            EXPECT_EQ(runner->IsDoubleJumped(), c.doubleJumpUsed);
            continue;
        }
        const bool climbing = c.state == PlayerState::ClimbingUp || c.state == PlayerState::ClimbingDown;
        EXPECT_EQ(runner->GetMoveDirection().x, climbing ? -1.0f : 1.0f) << "a wall jump turns the runner";
        EXPECT_FLOAT_EQ(runner->GetRigidbody()->velocity().x, climbing ? -8.0f : 8.0f);
        EXPECT_EQ(runner->GetRigidbody()->velocity().y, 0.0f) << "the impulse acts from zero vertical speed";
        // The air row that jumps starts with the flag false, so true here means this very jump
        // spent it.
        if (c.state == PlayerState::OnAir) {
            EXPECT_TRUE(runner->IsDoubleJumped());
        }
        // The stamp ahead of the clock holds off the next jump in an area for that second plus a
        // short delay. The rows aged 0.05 s (refused) and 0.2 s (accepted) put the end of the
        // delay between them.
        const float expectedTime = c.area == Area::Applied ? Time::time() + 1.0f : Time::time();
        EXPECT_FLOAT_EQ(runner->GetLastJumpTime(), expectedTime);

        runner->moveForceDisabled = true;  // leave only the impulse for the next step
        runner->disabledMoveGravity = 0.0f;
        course.Frames(1);
        // With drive and gravity off, the vertical speed is the impulse alone: 11.5 for a full
        // jump, 11.5 x 0.85 = 9.775 for the one in the air.
        EXPECT_NEAR(runner->GetRigidbody()->velocity().y, c.power, 1e-3f);
    }
}

TEST(JumpManagerTest, JumpStartPlaysFromHalfWayOffAWallAndFromTheStartOtherwise) {
    struct AnimCase {
        const char* name;
        PlayerState state;
        bool doubleJumpUsed;
        float time;
    };
    for (const AnimCase& c : {AnimCase{"ground", PlayerState::OnGround, false, 0.0f},
                              AnimCase{"double jump", PlayerState::OnAir, false, 0.0f},
                              AnimCase{"first jump off a wall", PlayerState::ClimbingDown, false, 0.5f}}) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        // `Situation` does not read the last two fields, so `true` and `0.0f` only fill the row.
        Controller* runner = Situation(course, {c.name, c.state, Area::None, 5.0f, true, c.doubleJumpUsed, true, 0.0f});
        runner->SetAnimBool("OnWall", true);
        ASSERT_TRUE(runner->Jump());
        // The animator carries out the request at its next update.
        runner->moveForceDisabled = true;
        course.Frames(1);
        const auto info = runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Jump Start"));
        EXPECT_NEAR(info.normalizedTime, c.time, 1e-4f);
        if (c.time > 0.0f) {
            EXPECT_FALSE(runner->GetAnimBool("OnWall"));
        }
    }
}

TEST(JumpManagerTest, NoJumpWhileNotRacing) {
    RacerCourse course;
    Controller* runner = course.Runner({0, 40, 0});
    course.Frames(1);
    // The race is not started, and that alone has to refuse the jump. The stamp must stay at zero
    // too, or the refusal would count as a jump later.
    EXPECT_FALSE(runner->GetComponent<game::JumpManager>()->Jump());
    EXPECT_EQ(runner->GetLastJumpTime(), 0.0f);
}

TEST(JumpManagerTest, SwingJumpStartsFromRestWithTheGivenForce) {
    RacerCourse course;
    Controller* runner = course.Runner({0, 40, 0});
    course.StartRacing(runner);
    runner->UpdateState(PlayerState::OnAir);
    runner->GetRigidbody()->SetVelocity({5.0f, -3.0f, 0.0f});
    // The old velocity is wiped at once and the force arrives with the next step. If the old speed
    // were kept, the step would end at 5 + 4 = 9 and -3 + 9 = 6 instead of 4 and 9.
    runner->GetComponent<game::JumpManager>()->SwingJump({4.0f, 9.0f, 0.0f});
    EXPECT_EQ(runner->GetRigidbody()->velocity(), Vector3::zero());
    EXPECT_FLOAT_EQ(runner->GetLastJumpTime(), Time::time());
    runner->moveForceDisabled = true;
    runner->disabledMoveGravity = 0.0f;
    course.Frames(1);
    EXPECT_NEAR(runner->GetRigidbody()->velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(runner->GetRigidbody()->velocity().y, 9.0f, 1e-4f);
}
