/*
 * Checks how a runner's state is detected from its surroundings and vertical speed, and what a
 * change of state does to its flags, direction, area force and last obstacle. Most tests put an
 * idle runner at a chosen height, speed and previous state, call the detection once by hand and
 * read the result. The previous state matters as much as the position, because landing from a wall
 * and entering the air have effects of their own. The last test lets a racing runner go through a
 * whole wall slide and landing by itself.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/PlatformBase.h"
#include "game/runner/Controller.h"
#include "game/runner/StateManager.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

using namespace racer_test;
using engine::Time;
using engine::Vector3;
using game::Controller;
using game::PlayerState;

namespace {

// A runner that is not racing (nothing moves it) with its model set up; the detection is called by hand.
struct Probe {
    RacerCourse course;
    Controller* runner = nullptr;
    game::StateManager* states = nullptr;
    game::PlatformBase* platform = nullptr;

    // The single frame lets the runner set up its model before a test reads or writes animator
    // flags. The platform is a bare obstacle that serves only as something to remember.
    Probe() {
        course.Ground(-10.0f, 10.0f);
        runner = course.Runner({0, 0, 0});
        course.Frames(1);
        states = runner->GetComponent<game::StateManager>();
        platform = engine::GameObject::Create("Swing")->AddComponent<game::PlatformBase>();
    }
    // A tall wall whose face is `gap` ahead of the runner's side (runner at x = 0, radius 0.35).
    void WallAhead(float gap = 0.1f) { course.Wall(0.35f + gap, 40.0f, -10.0f); }
    // Puts the runner in a known situation. The body's centre is 0.9 above its feet, so feet at
    // 0.08 mean a centre at 0.98. The obstacle is remembered anew each time, which lets a test see
    // whether the detection forgot it.
    void Place(float feetY, float vy, PlayerState state) {
        runner->transform()->SetPosition({0.0f, feetY + 0.9f, 0.0f});
        runner->GetRigidbody()->SetVelocity({0.0f, vy, 0.0f});
        runner->UpdateState(state);
        runner->SetLastPlatform(platform);
    }
    bool Anim(const char* name) const { return runner->GetAnimBool(name); }
};

}  // namespace

TEST(StateManagerTest, DetectionTable) {
    struct Case {
        const char* name;
        float feetY;
        float vy;
        bool wall;
        PlayerState expected;
        bool onGround;
        bool onWall;
        bool doubleJumpUsed;
    };
    // Neighbouring rows close in on the limits. A rise of 0.09 still counts as standing and 0.1
    // does not; feet at 0.08 reach the floor and at 0.15 do not. On a wall, -0.2 and -1.0 are both
    // ClimbingDown, but only the faster one shows the wall animation. Touching a wall uses up the
    // double jump even at zero speed, where the state is OnAir.
    const Case cases[] = {
        {"standing", 0.0f, 0.0f, false, PlayerState::OnGround, true, false, false},
        {"feet within 0.1 of the floor", 0.08f, -1.0f, false, PlayerState::OnGround, true, false, false},
        {"rising just under the limit", 0.0f, 0.09f, false, PlayerState::OnGround, true, false, false},
        {"rising at 0.1 over the floor", 0.0f, 0.1f, false, PlayerState::OnAir, false, false, false},
        {"above the ground reach", 0.15f, -1.0f, false, PlayerState::OnAir, false, false, false},
        {"rising along a wall", 3.0f, 2.0f, true, PlayerState::ClimbingUp, false, false, true},
        {"slowly down a wall", 3.0f, -0.2f, true, PlayerState::ClimbingDown, false, false, true},
        {"fast down a wall", 3.0f, -1.0f, true, PlayerState::ClimbingDown, false, true, true},
        {"still against a wall", 3.0f, 0.0f, true, PlayerState::OnAir, false, false, true},
        {"a wall beyond reach", 3.0f, -1.0f, false, PlayerState::OnAir, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        if (c.wall) probe.WallAhead();
        probe.Place(c.feetY, c.vy, PlayerState::OnAir);
        probe.runner->SetDoubleJumpState(false);
        // Both flags start as the opposite of what is expected, so a detection that leaves them
        // unwritten fails.
        probe.runner->SetAnimBool("OnGround", !c.onGround);
        probe.runner->SetAnimBool("OnWall", !c.onWall);
        // Entering the air sets the flags; start from another state so that it happens.
        if (c.expected == PlayerState::OnAir) probe.runner->UpdateState(PlayerState::OnGround);

        probe.states->UpdatePlayerState();
        EXPECT_EQ(probe.runner->GetState(), c.expected);
        EXPECT_EQ(probe.Anim("OnGround"), c.onGround);
        EXPECT_EQ(probe.Anim("OnWall"), c.onWall);
        EXPECT_EQ(probe.runner->IsDoubleJumped(), c.doubleJumpUsed);
        // A wall frees the obstacle even when the state stays OnAir, as in the row "still against
        // a wall". In open air it must be kept, otherwise a rope or swing just left could be
        // grabbed again before landing.
        const bool touched = c.expected != PlayerState::OnAir || c.wall;
        EXPECT_EQ(probe.runner->GetLastPlatform() == nullptr, touched) << "landing and walls free the last obstacle";
    }
}

TEST(StateManagerTest, RidingStatesAreLeftToTheirControls) {
    for (const PlayerState state : {PlayerState::OnZipline, PlayerState::OnPole, PlayerState::OnLadder,
                                    PlayerState::OnRope, PlayerState::OnSwing}) {
        Probe probe;
        // Standing still on the floor would give OnGround from any state the detection handles, so
        // an unchanged state means it stepped aside.
        probe.Place(0.0f, 0.0f, state);
        probe.states->UpdatePlayerState();
        EXPECT_EQ(probe.runner->GetState(), state);
        EXPECT_NE(probe.runner->GetLastPlatform(), nullptr);
    }
}

TEST(StateManagerTest, LandingFromAWallTurnsTheRunnerUnlessAnAreaSaysOtherwise) {
    struct Case {
        const char* name;
        PlayerState before;
        int area;  // 0 none, 1 area without the wall flag, 2 area with it
        bool turns;
    };
    for (const Case& c :
         {Case{"down a wall", PlayerState::ClimbingDown, 0, true}, Case{"up a wall", PlayerState::ClimbingUp, 0, true},
          Case{"from the air", PlayerState::OnAir, 0, false},
          Case{"area without wall flag", PlayerState::ClimbingDown, 1, false},
          Case{"area with wall flag", PlayerState::ClimbingDown, 2, true}}) {
        SCOPED_TRACE(c.name);
        Probe probe;
        probe.Place(0.0f, -1.0f, c.before);
        if (c.area > 0) probe.runner->ApplyAreaForce(1.5f, 1.2f, c.area == 2);
        // The same call reads the area's wall flag to decide on the turn and then ends the area.
        // Clearing the area first would lose the flag, and the row without it would turn the
        // runner.
        probe.states->UpdatePlayerState();
        EXPECT_EQ(probe.runner->GetState(), PlayerState::OnGround);
        EXPECT_EQ(probe.runner->GetMoveDirection().x, c.turns ? -1.0f : 1.0f);
        EXPECT_FALSE(probe.runner->IsAreaForceApplyed()) << "plain ground ends the area";
        EXPECT_FLOAT_EQ(probe.runner->GetSpeedMultiplier(), 1.0f);
    }
}

TEST(StateManagerTest, JumpAgeOnEnteringTheAir) {
    Probe probe;
    // Starts from OnGround at 3 m, so the detection that follows counts as entering the air.
    probe.Place(3.0f, 2.0f, PlayerState::OnGround);
    probe.runner->lastJumpTime = Time::time() - 0.1f;
    probe.states->UpdatePlayerState();
    EXPECT_EQ(probe.runner->GetState(), PlayerState::OnAir);
    EXPECT_TRUE(probe.Anim("isJumped"));

    // Only the entry sets it: later frames in the air leave it alone.
    probe.runner->lastJumpTime = Time::time() - 5.0f;
    probe.states->UpdatePlayerState();
    EXPECT_TRUE(probe.Anim("isJumped"));

    // Only the state goes back to the ground; the body stays up, so the next detection is a second
    // entry, now with a jump 5 s old.
    probe.runner->UpdateState(PlayerState::OnGround);
    probe.states->UpdatePlayerState();
    EXPECT_FALSE(probe.Anim("isJumped")) << "an old jump: the runner walked off an edge";
}

TEST(StateManagerTest, InsideAnAreaAJumpCountsAsRecentForOneSecondMore) {
    struct Case {
        float elapsed;
        bool wallFlag;
        bool areaEnds;
    };
    // The stamp lies one second ahead, so 1.1 s after the jump its age is 0.1 s and it still
    // counts as recent; at 1.3 s the age is 0.3 s and it does not. The area ends on the wall only
    // when the jump is recent and the wall flag is set, which is why the last row keeps it.
    for (const Case& c :
         {Case{0.1f, true, true}, Case{1.1f, true, true}, Case{1.3f, true, false}, Case{0.1f, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " s after the jump, wall flag " << c.wallFlag);
        Probe probe;
        probe.WallAhead();
        probe.Place(3.0f, 1.0f, PlayerState::OnAir);
        probe.runner->ApplyAreaForce(1.0f, 1.0f, c.wallFlag);
        probe.runner->UpdateLastJumpTime();
        // Adding 0.5 rounds to the nearest frame, since the cast cuts off and a quotient just
        // under a whole number would lose one: 1.1 / 0.02 + 0.5 = 55.5 gives 55 frames.
        probe.course.Frames(static_cast<int>(c.elapsed / 0.02f + 0.5f));
        // Restores height, rise and air state after the waiting frames, so the rows differ only in
        // time and flag.
        probe.Place(3.0f, 1.0f, PlayerState::OnAir);
        probe.states->UpdatePlayerState();
        EXPECT_EQ(probe.runner->GetState(), PlayerState::ClimbingUp);
        EXPECT_EQ(!probe.runner->IsAreaForceApplyed(), c.areaEnds);
    }
}

TEST(StateManagerTest, SlidingEndsWithoutASlideBelow) {
    Probe probe;
    probe.Place(3.0f, -1.0f, PlayerState::OnAir);
    probe.runner->SetAnimBool("isSliding", true);
    probe.runner->SetSpeedMultiplier(1.6f);
    probe.states->UpdatePlayerState();
    EXPECT_FALSE(probe.Anim("isSliding"));
    EXPECT_FLOAT_EQ(probe.runner->GetSpeedMultiplier(), 1.0f);
}

TEST(StateManagerTest, CheckGroundIsFalseWhileRising) {
    Probe probe;
    probe.Place(0.0f, 0.0f, PlayerState::OnGround);
    EXPECT_TRUE(probe.states->CheckGround());
    probe.Place(0.0f, 0.1f, PlayerState::OnGround);
    EXPECT_FALSE(probe.states->CheckGround());
    // Falling, but with the feet at 0.5: a downward speed alone is not enough, the floor must be
    // within reach.
    probe.Place(0.5f, -1.0f, PlayerState::OnAir);
    EXPECT_FALSE(probe.states->CheckGround());
}

// A racing runner against a tall wall slides down with a pull that starts at climbGravity and grows
// by twice that per second, then lands and runs back.
TEST(StateManagerTest, WallSlidePullGrowsAndTheLandingTurnsTheRunner) {
    RacerCourse course;
    course.Ground(-20.0f, 20.0f);
    // The face is 0.1 from the runner's side, as 0.35 + 0.1 = 0.45.
    course.Wall(0.45f, 30.0f);
    Controller* runner = course.Runner({0, 12, 0});
    course.StartRacing(runner);
    runner->GetRigidbody()->SetVelocity({0.0f, -0.5f, 0.0f});

    ASSERT_TRUE(course.RunUntil([&] { return runner->GetState() == PlayerState::ClimbingDown; }, 0.5f));
    const float start = Time::time();
    const float startVy = runner->GetRigidbody()->velocity().y;
    EXPECT_FLOAT_EQ(runner->GetCurrentGravity(), runner->climbGravity);
    course.Frames(50);
    ASSERT_EQ(runner->GetState(), PlayerState::ClimbingDown);
    const float elapsed = Time::time() - start;
    // Fifty frames of 0.02 s make one second, so the pull is climbGravity x (1 + 2 x 1), three
    // times its start.
    EXPECT_NEAR(runner->GetCurrentGravity(), 3.0f * runner->climbGravity, 0.05f * runner->climbGravity);
    // Speed gained: the integral of climbGravity (1 + 2 t) over the second, on a body of mass 1.
    const float expectedVy = startVy - runner->climbGravity * (elapsed + elapsed * elapsed);
    // At one second the gain is climbGravity x (1 + 1), twice climbGravity. The tolerance leaves
    // room for the pull being applied in steps rather than continuously.
    EXPECT_NEAR(runner->GetRigidbody()->velocity().y, expectedVy, 0.3f);
    EXPECT_TRUE(runner->GetAnimBool("OnWall"));

    ASSERT_TRUE(course.RunUntil([&] { return runner->IsGrounded(); }, 3.0f));
    EXPECT_EQ(runner->GetMoveDirection(), Vector3(-1, 0, 0));
    course.Frames(40);
    EXPECT_LT(runner->transform()->position().x, -1.0f) << "runs back the way it came";
}
