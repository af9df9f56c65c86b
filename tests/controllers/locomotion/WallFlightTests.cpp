/*
 * Follows a wall jump from the hold on the wall, through the launch and the flight, to the
 * landing. Latched puts a body on a wall by writing the contact, ground and input state and
 * calling CheckWallLatch; Step or UpdateWallJumpAndAnimation then carries it on. The flight tests
 * skip the wall: they set inWallJump and the launch vectors, call UpdateWallJumpAndAnimation and
 * after it WallJumpAirMovement, in that order, because the launch shares must be ready before the
 * movement uses them. The last test plays the whole cycle between two walls using input alone.
 */
#include "LocomotionFixture.h"

#include "engine/animation/Animator.h"

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::Vector3;

namespace {

// A wall across +z whose face is at z = 0.7, from `bottom` to 40 m.
engine::BoxCollider* WallAhead(float bottom = -10.0f) {
    // With the default bottom the box is 50 high around y = 15. Its centre is at z = 1.2 and it is
    // 1 deep, which puts the near face at 0.7.
    return Box("Wall", {0.0f, (bottom + 40.0f) * 0.5f, 1.2f}, {6.0f, 40.0f - bottom, 1.0f});
}

// A mover high in the air, latched onto the wall in front of it.
PlayerController* Latched(PlayerWorld& world, PlayerController* p) {
    (void)world;
    // The wall must exist before this is called, and the body must have been stepped once. A
    // failed latch is reported but does not end the test, since a gtest ASSERT cannot be used in a
    // function that returns a value.
    p->stepsSinceContact = 0.0f;
    p->grounded.currentlyGrounded = false;
    p->inputVector = Vector3(0, 0, 1);
    p->CheckWallLatch();
    EXPECT_TRUE(p->currentlyOnWall);
    return p;
}

// Zero means the back is squarely to the wall, and 180 means the body still faces it.
float FacingAwayAngle(const PlayerController& p) {
    return engine::Quaternion::Angle(p.transform()->rotation(),
                                     engine::Quaternion::LookRotation(p.wallNormal, Vector3::up()));
}

}  // namespace

// Step n adds 0.0016 n to the speed, which sums to 0.0008 n (n + 1): after 10 steps, 0.0008 x 110
// = 0.088.
TEST_F(PlayerWorld, TheSlideSpeedGrowsBySteps) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    WallAhead();
    Latched(*this, p);
    for (int n = 1; n <= 10; ++n) Step();
    EXPECT_NEAR(p->wallSlideSpeed, 0.0008f * 10 * 11, 1e-4f) << "0.0008 n (n + 1) after n steps";
    EXPECT_LT(FacingAwayAngle(*p), 180.0f);

    // Without a time limit the speed tops out at gravity, one increment past it at most.
    p->wallJumping.useWallJumpTimeLimit = false;
    // The peak is tracked as well as the final value, because the speed may pass gravity for a
    // step before it is set back to it.
    float highest = 0.0f;
    // With a gravity of 20 the sum gets there at step 158, so 170 steps leave some at the cap.
    for (int n = 11; n <= 170 && p->currentlyOnWall; ++n) {
        Step();
        highest = std::max(highest, p->wallSlideSpeed);
    }
    ASSERT_TRUE(p->currentlyOnWall);
    EXPECT_EQ(p->wallSlideSpeed, p->gravity);
    EXPECT_LT(highest, p->gravity + 0.0016f * 170) << "one increment past it at most";
}

// At 0.02 a step, 100 steps make exactly 2, which is not yet past the limit. The 101st step is the
// one that lets go.
TEST_F(PlayerWorld, TheTimeLimitLetsGoAfter101Steps) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    WallAhead();
    Latched(*this, p);
    int steps = 0;
    while (p->currentlyOnWall && steps < 200) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 101) << "timeOnWall must exceed 2";
    EXPECT_FALSE(p->turningToWall);
}

TEST_F(PlayerWorld, WithoutSlidingTheBodyKeepsItsHeightAndItsHoldPoint) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    WallAhead();
    // Switched off before the latch, so that no step of the hold has a chance to slide.
    p->wallJumping.slideDownWalls = false;
    Latched(*this, p);
    const Vector3 hold = p->wallHoldPoint;
    const float height = p->transform()->position().y;
    Step(40);
    ASSERT_TRUE(p->currentlyOnWall);
    // Exact equality is meant here: the body must not sink even slightly while it turns.
    EXPECT_EQ(p->transform()->position().y, height);
    EXPECT_EQ(p->wallHoldPoint, hold);
    EXPECT_EQ(p->wallSlideSpeed, 0.0f);
    EXPECT_LT(FacingAwayAngle(*p), 1.0f) << "turned its back to the wall";
    EXPECT_FALSE(p->turningToWall);
}

// The launch follows the body's own forward axis, not the wall's normal. After the turn forward is
// -z, giving (0, 10, -6); straight after the latch it still points mostly at the wall, and so does
// the launch.
TEST_F(PlayerWorld, JumpOffTheWallLaunchesAwayFromItOnceTurned) {
    for (const bool turned : {true, false}) {
        PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
        Step();
        engine::BoxCollider* wall = WallAhead();
        p->wallJumping.slideDownWalls = false;
        Latched(*this, p);
        // Forty steps are enough to finish the turn, and with sliding off the body stays where it
        // latched.
        if (turned) Step(40);
        p->jumpBuffered = true;
        // Called on its own, so the launch is read before a movement step can change it.
        p->UpdateWallJumpAndAnimation();
        EXPECT_TRUE(p->inWallJump && p->inJump);
        EXPECT_FALSE(p->currentlyOnWall);
        EXPECT_TRUE(p->jumpBuffered) << "the press stays for the jump steps";
        EXPECT_EQ(p->moveDirection, p->wallJumpVelocity) << "the whole launch";
        const Vector3 forward = p->transform()->forward();
        if (turned) {
            EXPECT_LT(Vector3::Distance(p->moveDirection, Vector3(0, 10, -6)), 1e-3f) << "forward x 6 + up x 10";
        } else {
            EXPECT_GT(forward.z, 0.5f) << "mid-turn it still faces partly into the wall";
            EXPECT_LT(Vector3::Distance(p->wallJumpLaunch, forward * 6.0f + Vector3(0, 10, 0)), 1e-3f);
        }
        // Body and wall are both removed, or the second round would meet the first round's wall as
        // well.
        engine::Destroy(p->gameObject());
        engine::Destroy(wall->gameObject());
        Step();
    }
}

// The wall and the buffered press are the same as in a launch that works; canCrouchToAction alone
// makes the difference. The refusal must leave the hold untouched and add no motion.
TEST_F(PlayerWorld, CrouchedUnderAnObstacleTheWallJumpIsIgnored) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    WallAhead();
    Latched(*this, p);
    p->jumpBuffered = true;
    p->canCrouchToAction = false;
    p->UpdateWallJumpAndAnimation();
    EXPECT_TRUE(p->currentlyOnWall);
    EXPECT_FALSE(p->inWallJump);
    EXPECT_EQ(p->moveDirection, Vector3::zero());
}

TEST_F(PlayerWorld, SlidingBelowTheWallLetsGo) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    WallAhead(19.0f);
    // Without the time limit, a release has to come from the wall running out.
    p->wallJumping.useWallJumpTimeLimit = false;
    Latched(*this, p);
    int steps = 0;
    while (p->currentlyOnWall && steps < 400) {
        Step();
        ++steps;
    }
    ASSERT_FALSE(p->currentlyOnWall);
    // The wall's foot is at 19 and the top detector is 2 above the body, so the hold ends once the
    // body is below about 17.
    EXPECT_LT(p->transform()->position().y + 2.0f, 19.05f) << "its top detector has passed the wall's foot";
}

// The parameter goes from 4 on the wall to 2 in flight and 0 on the ground, read one step after
// the change in each case.
TEST_F(PlayerWorld, TheWallStateFollowsHoldFlightAndLanding) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 6, 0});
    Step();
    ASSERT_TRUE(p->animator);
    engine::Animator& animator = *p->animator;
    WallAhead();
    p->wallJumping.slideDownWalls = false;
    Latched(*this, p);
    Step();
    EXPECT_EQ(animator.GetFloat("wallState"), 4.0f) << "on the wall, its right axis square to the wall";
    Step(40);
    // The press lasts a single step. It is cleared before the next one so that it cannot count as
    // another jump.
    p->jumpBuffered = true;
    Step();
    p->jumpBuffered = false;
    Step();
    EXPECT_EQ(animator.GetFloat("wallState"), 2.0f) << "the first flight step";
    int steps = 0;
    while (!p->Grounded() && steps++ < 300) Step();
    ASSERT_TRUE(p->Grounded());
    // The loop stops as soon as the body reports ground; the animation values are read after one
    // further step.
    Step();
    EXPECT_EQ(animator.GetFloat("wallState"), 0.0f) << "the first step on the ground";
    EXPECT_FALSE(p->inWallJump);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("WallJump"));
    // The wall's landing cross-fades to "Movement" at once; the jump's own landing, in the same
    // step, fades over 0.2 s: "Movement" within that fade.
    int fade = 0;
    while (!animator.GetCurrentAnimatorStateInfo(0).IsName("Movement") && fade++ < 11) Step();
    // The loop above allows 11 steps, 0.22 s at 0.02 each, so it just covers the 0.2 s fade.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Movement")) << "within the landing's fade";
}

// The body stands on the floor throughout, so a false value can come only from the timer. At
// exactly 0.2 the parameter is still false, and at 0.4 it is true.
TEST_F(PlayerWorld, TheGroundedParameterWaitsForTheBodyToLeaveTheWater) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    Step(3);
    ASSERT_TRUE(p->Grounded() && p->animator);
    for (const float timer : {0.0f, 0.2f, 0.4f}) {
        p->outOfWaterTimer = timer;
        p->UpdateWallJumpAndAnimation();
        EXPECT_EQ(p->animator->GetBool("grounded"), timer > 0.2f) << timer;
    }
}

TEST_F(PlayerWorld, TheFlightKeepsItsLaunchSpeedUntilClearThenDecays) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    const float dt = engine::Time::deltaTime();
    for (const float rate : {2.0f, 0.0f}) {
        p->wallJumping.wallJumpDecelerationRate = rate;
        p->inWallJump = true;
        // Launch and current velocity start equal, straight ahead for a body with no yaw, so a
        // sideways change would show up as a nonzero x.
        p->wallJumpLaunch = p->wallJumpVelocity = Vector3(0, 10, 6);
        p->UpdateWallJumpAndAnimation();
        p->wallJumpLeftContact = false;
        p->WallJumpAirMovement();
        EXPECT_EQ(p->wallJumpVelocity, Vector3(0, 10, 6)) << "in contact: full launch speed";
        p->wallJumpLeftContact = true;
        // Both the flag and a count of steps without contact are set, so that the flight counts as
        // clear of the wall.
        p->stepsSinceContact = 10.0f;
        p->WallJumpAirMovement();
        // At rate 2 one step of 0.02 takes 6 to 6 x 0.96 = 5.76; at rate 0 it stays 6. The height
        // is left out of the decay.
        EXPECT_NEAR(p->wallJumpVelocity.z, 6.0f * (1.0f - rate * dt), 1e-5f) << rate;
        EXPECT_EQ(p->wallJumpVelocity.y, 10.0f);
        EXPECT_EQ(p->wallJumpVelocity.x, 0.0f) << "equal shares: no correction";
    }
}

// The push is tied to the world and not to the body, so both headings must give the same sign and
// the same size.
TEST_F(PlayerWorld, WithTheXLockARightPushGoesTowardMinusZWhicheverWayTheBodyFaces) {
    for (const float yaw : {0.0f, 180.0f}) {
        PlayerController* p = Spawn(Body::Mover, {0, 20, 0}, yaw);
        p->movement.sideScrolling.lockMovementOnXAxis = true;
        p->wallJumping.wallJumpDecelerationRate = 0.0f;
        // Multiples of 1 switch the limits off, leaving the push alone.
        p->wallJumping.forwardMovementSpeedMultiple = p->wallJumping.backMovementSpeedMultiple = 1.0f;
        p->wallJumping.sideMovementSpeedMultiple = 1.0f;
        Stick("X", 1.0f);
        Step(3);
        p->transform()->SetEulerAngles({0.0f, yaw, 0.0f});  // the side-scrolling turn is not under test
        p->inWallJump = p->wallJumpLeftContact = true;
        p->stepsSinceContact = 10.0f;
        // The launch has no horizontal part, so whatever z the movement step produces is the push.
        p->wallJumpLaunch = p->wallJumpVelocity = Vector3(0, 10, 0);
        p->UpdateWallJumpAndAnimation();
        p->WallJumpAirMovement();
        EXPECT_LT(p->wallJumpVelocity.z, 0.0f) << "facing " << yaw;
        // The expected value uses the axis as it reads now, not the stick's 1, because three steps
        // may not have brought it to full. The check that follows makes sure there is a real push
        // to measure.
        const float h = engine::Input::GetAxis("Horizontal");
        ASSERT_GT(h, 0.5f);
        EXPECT_NEAR(p->wallJumpVelocity.z, -0.25f * h, 1e-5f) << "h x speed x 0.125";
        Stick("X", 0.0f);
        engine::Destroy(p->gameObject());
        Step();
    }
}

// Dividing by a share of zero would give infinity or NaN, which would spread from the velocity
// into the position.
TEST_F(PlayerWorld, ALaunchShareOfZeroSkipsItsCorrectionAndStaysFinite) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    p->inWallJump = p->wallJumpLeftContact = true;
    p->stepsSinceContact = 10.0f;
    p->wallJumpLaunch = Vector3(0, 0, -1);  // straight back: a forward share of exactly 0
    p->wallJumpVelocity = Vector3(0, 5, 3);
    p->UpdateWallJumpAndAnimation();
    // Stops the test if the share is not exactly zero, because the finite results below would then
    // prove nothing.
    ASSERT_EQ(p->launchForwardFactor, 0.0f);
    p->WallJumpAirMovement();
    for (const float v : {p->wallJumpVelocity.x, p->wallJumpVelocity.y, p->wallJumpVelocity.z}) {
        EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_TRUE(std::isfinite(p->transform()->position().z));
}

TEST_F(PlayerWorld, TheChimneyIsClimbedByThreeWallJumps) {
    Floor();
    // The two faces are at z = 1.25 and -1.25, leaving a gap of 2.5 to cross with each jump.
    Box("Front", {0, 5, 1.75f}, {6, 10, 1});
    Box("Back", {0, 5, -1.75f}, {6, 10, 1});
    PlayerController* p = Spawn(Body::Mover, {0, 2, 0});
    Stick("Y", 1.0f);
    std::vector<float> latchHeights;
    bool wasOnWall = false;
    for (int step = 0; step < 600 && latchHeights.size() < 4; ++step) {
        // Jump once turned away from the wall and steer toward the other one, as a player would.
        p->jumpBuffered = p->currentlyOnWall && !p->turningToWall;
        // The states before and after the step are compared, so a launch or a latch is noticed
        // once, in the step where it happens.
        const bool wasInWallJump = p->inWallJump;
        Step();
        // The stick follows the launch direction, so the body pushes toward the opposite wall and
        // meets the latch's need for input there.
        if (p->inWallJump && !wasInWallJump) Stick("Y", p->wallJumpLaunch.z > 0.0f ? 1.0f : -1.0f);
        if (p->currentlyOnWall && !wasOnWall) latchHeights.push_back(p->transform()->position().y);
        wasOnWall = p->currentlyOnWall;
    }
    ASSERT_EQ(latchHeights.size(), 4u) << "a latch and three wall jumps onto the opposite wall";
    for (std::size_t i = 1; i < latchHeights.size(); ++i) {
        // Each latch must be at least half a metre above the last, so bouncing between the walls
        // without climbing fails.
        EXPECT_GT(latchHeights[i], latchHeights[i - 1] + 0.5f) << "jump " << i;
    }
}
