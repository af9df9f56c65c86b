/*
 * Checks how a climb is held and how it ends: by pulling up onto the top, by jumping off, or, the
 * other way round, by walking off an edge and turning back to the wall. The first tests call
 * single core methods on a prepared state, while the rest load the wall scene and run the whole
 * pipeline step by step. Many limits are counted in fixed steps, so the loops advance one step at
 * a time and have their own cap in case the expected change does not come.
 */
#include "ClimbFixture.h"

#include "engine/physics/BoxCollider.h"

namespace climbtest {
namespace {

TEST_F(ClimbTest, HeightJumpsOfTheThresholdAreUndone) {
    MakeClimber(Vector3(0.0f, 1.0f, 0.0f), false);
    ClimbingCore& c = climber->core;
    c.LoadClimbingProfile(*climber);  // speed 4: threshold 0.05 × 4 = 0.2
    c.currentlyClimbingWall = true;
    c.HoldClimbingHeightLate(*climber);  // the first pass only records
    // A rise of 0.2 reaches the threshold, so the climber is put back to 1.0.
    climber->transform()->SetPosition(Vector3(0.0f, 1.2f, 0.0f));
    c.HoldClimbingHeightLate(*climber);
    EXPECT_FLOAT_EQ(climber->transform()->position().y, 1.0f);
    // A rise of 0.19 stays under the threshold, so it is kept and becomes the new held height.
    climber->transform()->SetPosition(Vector3(0.0f, 1.19f, 0.0f));
    c.HoldClimbingHeight(*climber);
    EXPECT_FLOAT_EQ(climber->transform()->position().y, 1.19f);
    EXPECT_FLOAT_EQ(c.heldClimbHeight, 1.19f);
    // Leaving the wall clears the reference, so a later climb does not compare itself with the
    // height of this one.
    c.currentlyClimbingWall = false;
    c.HoldClimbingHeight(*climber);
    EXPECT_FLOAT_EQ(c.heightCheckReference, 0.0f);
}

TEST_F(ClimbTest, RigidBodyIsStoppedOnceWhenClimbingBegins) {
    MakeClimber(Vector3::zero(), false);
    auto* body = climber->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    ClimbingCore& c = climber->core;
    c.LoadClimbingProfile(*climber);
    // Turning back counts as climbing here, though the wall itself is not held yet.
    c.turnBack = true;
    body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    c.HoldClimbingHeight(*climber);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    // The second call finds the climb already begun, so a speed given since then must be left as
    // it is.
    body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    c.HoldClimbingHeight(*climber);
    EXPECT_EQ(body->velocity(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(ClimbTest, SlideToTheCentreRunsThirtySteps) {
    MakeClimber(Vector3::zero());
    ClimbingCore& c = climber->core;
    c.LoadClimbingProfile(*climber);
    ASSERT_TRUE(c.snapToCenterOfObject2);
    c.BeginContactGrab(*climber);
    EXPECT_FLOAT_EQ(c.snapTimer, 0.0f);
    int moved = 0;
    for (int i = 0; i < 40; ++i) {
        // The offset is renewed before each step so that the slide cannot end by arriving. Only
        // the timer can stop it, and 40 steps leave room to see that it does so after 30.
        c.snapOffset = Vector3(1.0f, 0.0f, 0.0f);
        const float before = climber->transform()->position().x;
        InStep([&] { c.SlideToObjectCenter(*climber); });
        moved += climber->transform()->position().x > before;
    }
    EXPECT_EQ(moved, 30);
}

class PullUpTest : public ClimbTest {
protected:
    void SetUp() override {
        Load("wall.json");
        // The feet start 1.1 m below the top at y = 3. The climbing flags are set directly, so the
        // pull-up can begin in the first step without walking in and grabbing first.
        MakeClimber(Vector3(0.0f, 1.9f, -0.35f));
        climber->core.LoadClimbingProfile(*climber);
        climber->core.currentlyClimbingWall = climber->core.wallIsClimbable = true;
        climber->core.rotationAfterClimbStep = climber->transform()->rotation();
        climber->input = {0.0f, 1.0f, 0.0f, 1.0f, false};
    }
    // The first step starts the pull-up and is not counted; the result is the number of steps
    // after it until climbingUp ends. The cap of 100 lies well above the timeout, so a pull-up
    // that fails to end shows as a wrong count and not as a hang.
    int PullUp() {
        int steps = 0;
        Steps(1);
        EXPECT_TRUE(climber->core.climbingUp);
        while (climber->core.climbingUp && steps < 100) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
};

TEST_F(PullUpTest, EndsOnTheTopNearItsGoal) {
    const int steps = PullUp();
    // The timeout comes out as 50 in this count, so the more exact proof of arrival is the
    // distance to the goal below, which lies 0.1 m beyond the target along +z.
    EXPECT_LT(steps, 51);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
    EXPECT_FALSE(climber->core.wallIsClimbable);
    const Vector3 goal = climber->core.pullUpTarget + Vector3::forward() / 10.0f;
    EXPECT_NEAR(climber->core.pullUpTarget.y, 3.0f, 1e-4f);
    EXPECT_LE(Vector3::Distance(climber->transform()->position(), goal), 0.2f);
}

TEST_F(PullUpTest, TimesOutAfterFiftyOneSteps) {
    // A ceiling over the head stops the rise.
    engine::GameObject* ceiling = engine::GameObject::Create("Ceiling");
    // The underside is at 4.05 - 0.15 = 3.9 and the head starts at 1.9 + 1.8 = 3.7, so the body
    // can rise only about 0.2 m, far short of the top.
    ceiling->transform()->SetPosition(Vector3(0.0f, 4.05f, -0.4f));
    ceiling->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f, 0.3f, 0.6f));
    EXPECT_EQ(PullUp(), 51 - 1);  // the step that started it counted once already
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
}

TEST_F(ClimbTest, JumpOffAlwaysUsesTheFirstJumpAndPushesAway) {
    Load("wall.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.6f));
    climber->numberAndHeightOfJumps = {5.0f, 8.0f, 11.0f};
    ASSERT_TRUE(GrabWall());
    // From here the chain alone would go on to the second height, 8. Letting go sets jumpNumber to
    // 3, and StartJump wraps that to 1 and takes the first height, 5.
    climber->jumpNumber = 1;  // mid-chain
    climber->input.jumpDown = true;
    Steps(1);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
    EXPECT_EQ(climber->jumpsStarted, 1);
    EXPECT_EQ(climber->jumpNumber, 1);
    EXPECT_TRUE(climber->grounded || climber->moveDirection.y > 4.0f);
    // The push starts at 0.5 and has lost a share of 0.16 once by the end of the step, which
    // leaves 0.42. The wall lies towards +z, so the push points to -z.
    EXPECT_NEAR(climber->core.letGoPushVelocity.magnitude(), 0.5f * (1.0f - 0.16f), 1e-4f);
    EXPECT_LT(climber->core.letGoPushVelocity.z, 0.0f);
}

TEST_F(ClimbTest, JumpOffWithoutJumpHeightsLetsGoWithThePushAlone) {
    Load("wall.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.6f));
    // With no heights CanStartJump is false, and StartJump, which would throw on the empty list,
    // must not be reached.
    climber->numberAndHeightOfJumps.clear();
    ASSERT_TRUE(GrabWall());
    climber->input.jumpDown = true;
    Steps(1);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
    EXPECT_EQ(climber->jumpsStarted, 0);
    EXPECT_LE(climber->moveDirection.y, 0.0f);
    EXPECT_GT(climber->core.letGoPushVelocity.magnitude(), 0.0f);
}

// Standing on the wall's top, facing out over its front edge.
class WalkOffTest : public ClimbTest {
protected:
    void SetUp() override {
        Load("wall.json");
        MakeClimber(Vector3(0.0f, 3.0f, 0.25f));
        // The walk follows world axes, so the vertical input of -1 below moves the climber to -z,
        // the way it now faces, and over the front edge.
        climber->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
        Steps(3);  // settle on the top
        climber->input = {0.0f, -1.0f, 0.0f, -1.0f, false};
    }
    // Steps until the wall is held, at most 60 times, and returns in how many of those steps the
    // turn was still under way.
    int Turn() {
        int turning = 0;
        for (int i = 0; i < 60 && !climber->core.currentlyClimbingWall; ++i) {
            Steps(1);
            turning += climber->core.turnBack;
        }
        return turning;
    }
};

TEST_F(WalkOffTest, TurnsBackAndHoldsTheSurfaceWhileSnapping) {
    const int turning = Turn();
    ASSERT_TRUE(climber->core.currentlyClimbingWall);
    EXPECT_TRUE(climber->core.grabBackOnStraight);
    EXPECT_LE(turning, 11);
    // Identity means facing +z, towards the wall, after starting at 180 degrees.
    EXPECT_TRUE(climber->transform()->rotation() == Quaternion::identity());
    EXPECT_EQ(climber->core.rotationHit, Vector3::forward());
    EXPECT_FALSE(climber->core.back2);
}

TEST_F(WalkOffTest, TurnsBackWithinTwentyFiveStepsWithoutSnapping) {
    // No reload is needed, as the pipeline loads the profile in every step.
    climber->climbing[0].snapToCenterOfObject = false;
    const int turning = Turn();
    ASSERT_TRUE(climber->core.currentlyClimbingWall);
    EXPECT_LE(turning, 25);
    EXPECT_LT(climber->transform()->position().z, 0.0f);
    EXPECT_LT(climber->transform()->position().y, 3.0f);
}

TEST_F(WalkOffTest, JumpDuringTheTurnPushesAwayFromTheSurface) {
    for (int i = 0; i < 30 && !climber->core.turnBack; ++i) Steps(1);
    ASSERT_TRUE(climber->core.turnBack);
    // One more step puts the jump in the middle of the turn. The jump must then finish the
    // rotation at once, so that the push is measured from the wall and not from a half-turned
    // body.
    Steps(1);
    climber->input.jumpDown = true;
    Steps(1);
    EXPECT_FALSE(climber->core.turnBack);
    EXPECT_TRUE(climber->transform()->rotation() == climber->core.grabBackOnRotation);
    EXPECT_LT(climber->core.letGoPushVelocity.z, 0.0f);  // away from the wall it was turning to
}

TEST_F(WalkOffTest, NoTurnWithoutInputOrWithSomethingBelow) {
    climber->input = {0.0f, 0.0f, 0.0f, -1.0f, false};
    Steps(5);
    EXPECT_FALSE(climber->core.turnBack);
    EXPECT_TRUE(climber->core.fifthTest);
    climber->input = {0.0f, -1.0f, 0.0f, 0.0f, false};
    engine::GameObject* step = engine::GameObject::Create("Step");
    // The box reaches from z = -1 to 0 with its top at 2.0 + 0.2 = 2.2, only 0.8 m under the edge,
    // so there is ground below and the climber may simply step down.
    step->transform()->SetPosition(Vector3(0.0f, 2.0f, -0.5f));
    step->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f, 0.4f, 1.0f));
    Steps(2);
    EXPECT_FALSE(climber->core.turnBack);
}

}  // namespace
}  // namespace climbtest
