/*
 * Drives ClimbMovement one step at a time and checks the speed bursts, the glide to rest, the
 * directions that edges and movement locks block, the let-go at the floor and the facing under a
 * side-scrolling lock. The fixture prepares a climber that already holds a surface. A test then
 * changes profile settings where it needs to, reloads the profile so that the core works with
 * them, and feeds stick values through Move. Results are read from the core's own fields and from
 * the host fields that the core writes.
 */
#include "ClimbFixture.h"

#include <tuple>

namespace climbtest {
namespace {

// ClimbMovement on a climber that holds a surface but has no body to move: the state and
// climbVelocity still update. The untagged wall keeps AlignToClimbingSurface from letting go.
class MovementTest : public ClimbTest {
protected:
    // The order matters: the profile is loaded before the first step, and the holding flags are
    // set after it, so that step still runs as a climber that holds nothing.
    void SetUp() override {
        MakeClimber(Vector3(0.0f, 1.0f, -0.4f), false);
        climber->runPipeline = false;
        climber->hasBody = false;
        climber->core.LoadClimbingProfile(*climber);
        InStep([&] { climber->core.ClimbMovement(*climber); });  // at rest before the grab
        climber->core.currentlyClimbingWall = true;
        climber->core.wallIsClimbable = true;
    }
    // Both axis pairs get the same values, so raw and smoothed input agree. The input stays set
    // after the call, until the next Move replaces it.
    void Move(float h, float v, int steps = 1) {
        climber->input = {h, v, h, v, false};
        for (int i = 0; i < steps; ++i) InStep([&] { climber->core.ClimbMovement(*climber); });
    }
    ClimbingCore& c() { return climber->core; }
};

TEST_F(MovementTest, BurstsRiseToTheClimbingSpeedAndFallBackToRest) {
    float peak = 0.0f;
    // Starts above the climbing speed, so the trough check fails if the fall never begins.
    float trough = 10.0f;
    bool fell = false;
    for (int i = 0; i < 200; ++i) {
        Move(0.0f, 1.0f);
        peak = std::max(peak, c().currentClimbSpeed);
        // Sampling for the trough waits until the speed has been near 4 and the burst has turned
        // downward; otherwise the slow first steps of the rise would pass as the fall.
        if (peak > 3.9f && !c().burstRising) fell = true;
        if (fell) trough = std::min(trough, c().currentClimbSpeed);
    }
    EXPECT_GT(peak, 3.9f);
    EXPECT_LT(trough, 0.1f);
    EXPECT_NEAR(c().climbVelocity.magnitude(), c().currentClimbSpeed, 1e-4f);
}

// One step covers the fraction t = 0.08 of the way from 0 to the speed 2, which gives 0.16.
TEST_F(MovementTest, FirstBurstStepFollowsTheBurstFactor) {
    climber->climbing[0].climbMovementSpeed = 2.0f;
    c().LoadClimbingProfile(*climber);
    Move(0.0f, 1.0f);
    EXPECT_NEAR(c().currentClimbSpeed, 0.16f, 1e-6f);  // t = 0.02 × (4 × 1 ÷ 1)
}

// Without a length there is no ramp. The first step lands on 4, and the second, whose target is
// rest, lands on 0.
TEST_F(MovementTest, ZeroBurstLengthJumpsToTheTargetEachStep) {
    climber->climbing[0].burstLength = 0.0f;
    c().LoadClimbingProfile(*climber);
    Move(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(c().currentClimbSpeed, 4.0f);
    Move(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(c().currentClimbSpeed, 0.0f);
}

// With bursts off the first step reaches the full speed of 4. A step without input then takes away
// 0.02 × 15 = 0.3 of the velocity, so 4 becomes 2.8 and still points up.
TEST_F(MovementTest, ReleasedStickGlidesToRest) {
    climber->climbing[0].moveInBursts = false;
    c().LoadClimbingProfile(*climber);
    Move(0.0f, 1.0f);
    const float moving = c().climbVelocity.magnitude();
    ASSERT_FLOAT_EQ(moving, 4.0f);
    Move(0.0f, 0.0f);
    EXPECT_NEAR(c().climbVelocity.magnitude(), moving * (1.0f - 0.02f * 15.0f), 1e-4f);
    EXPECT_GT(c().climbVelocity.y, 0.0f);
}

// The velocity table: which directions survive the side and end flags.
TEST_F(MovementTest, SideAndEndFlagsBlockTheirDirections) {
    climber->climbing[0].moveInBursts = false;
    climber->climbing[0].climbHorizontally = true;
    struct Case {
        bool horizontalOnly, verticalOnly, noRight, atTop, lockX;
        float h, v;
        Vector3 expected;  // in units of the climbing speed
    };
    const std::vector<Case> cases{
        {false, false, true, false, false, 1.0f, 1.0f, {0, 1, 0}},   // right edge, up and right: up
        {false, false, true, true, false, 1.0f, 1.0f, {0, 0, 0}},    // right edge and top: stop
        {false, false, false, true, false, 1.0f, 1.0f, {1, 0, 0}},   // top only: sideways
        {false, false, false, false, false, 1.0f, 1.0f, {1, 1, 0}},  // free: both
        {true, false, true, false, false, 0.0f, 1.0f, {0, 0, 0}},    // sideways only, at the right edge, H = 0
        {true, false, false, false, false, -1.0f, 1.0f, {-1, 0, 0}},
        {false, true, false, false, false, 1.0f, 1.0f, {0, 1, 0}},  // vertical only
        {false, false, false, false, true, 1.0f, 1.0f, {0, 1, 0}},  // a side-scrolling lock: vertical
        {false, true, false, true, false, 0.0f, 1.0f, {0, 0, 0}},
    };
    // All cases run on the same climber, so each one rewrites the flags it depends on. That
    // includes verticalClimbAllowed, which a step can clear.
    for (const Case& k : cases) {
        climber->climbing[0].climbVertically = !k.horizontalOnly;
        climber->climbing[0].climbHorizontally = !k.verticalOnly;
        c().LoadClimbingProfile(*climber);
        climber->locks.lockMovementOnXAxis = k.lockX;
        c().noSurfaceRight = k.noRight;
        c().atTopOfSurface = k.atTop;
        c().verticalClimbAllowed = true;
        Move(k.h, k.v);
        // Dividing by the profile's speed of 4 gives the units of the table.
        const Vector3 got = c().climbVelocity / 4.0f;
        EXPECT_NEAR(got.x, k.expected.x, 1e-4f) << k.h << " " << k.v;
        EXPECT_NEAR(got.y, k.expected.y, 1e-4f) << k.h << " " << k.v;
    }
}

// The climber faces +z, so the push of 0.5 points along -z. Letting go also sets the push timer to
// 0, which starts the push.
TEST_F(MovementTest, PressingDownOnTheFloorLetsGoWithAPushBack) {
    climber->grounded = true;
    c().verticalClimbAllowed = true;
    Move(0.0f, -1.0f);
    EXPECT_FALSE(c().currentlyClimbingWall);
    EXPECT_EQ(climber->letGoCount, 1);
    EXPECT_FLOAT_EQ(c().letGoPushTimer, 0.0f);
    EXPECT_NEAR(c().letGoPushVelocity.z, -0.5f, 1e-6f);
    int pushes = 0;
    // Runs longer than the push lasts: 0.3 s at 0.02 s a step makes 15 steps, and the remaining 5
    // must not count.
    for (int i = 0; i < 20; ++i) {
        InStep([&] { c().ApplyJumpOffPush(*climber); });
        pushes += c().letGoPushTimer < 0.3f;
    }
    EXPECT_EQ(pushes, 15);
}

TEST_F(MovementTest, PressingDownOnTheFloorWithoutDropOffStops) {
    climber->climbing[0].dropOffAtFloor = false;
    c().LoadClimbingProfile(*climber);
    climber->grounded = true;
    c().verticalClimbAllowed = true;
    // A nonzero value, so the check below proves that the stop clears the host's movement as well
    // as the climbing velocity.
    climber->moveDirection = Vector3(1.0f, 2.0f, 3.0f);
    Move(0.0f, -1.0f);
    EXPECT_TRUE(c().currentlyClimbingWall);
    EXPECT_FALSE(c().verticalClimbAllowed);
    EXPECT_TRUE(c().atBottomOfSurface);
    EXPECT_EQ(c().climbVelocity, Vector3::zero());
    EXPECT_EQ(climber->moveDirection, Vector3::zero());
    Move(0.0f, 1.0f);  // up allows vertical climbing again at once
    EXPECT_TRUE(c().verticalClimbAllowed);
}

// The stick is the same 0.5 in each case while the facing takes both signs, so the sign must come
// from the yaw. The body rotation stops 0.001 degrees beside the exact heading, and the inwards
// flag selects the side: at yaw 120 it is 179.999 without the flag and 180.001 with it.
TEST_F(MovementTest, SideScrollingFacingComesFromTheYaw) {
    // yaw, lock x, lock z, rotate inwards → facing, body rotation
    const std::vector<std::tuple<float, bool, bool, bool, float, float>> cases{
        {120.0f, true, false, false, -1.0f, 179.999f}, {120.0f, true, false, true, -1.0f, 180.001f},
        {200.0f, true, false, false, 1.0f, 0.001f},    {45.0f, true, false, true, 1.0f, -0.001f},
        {30.0f, false, true, false, 1.0f, 89.999f},    {300.0f, false, true, true, -1.0f, -90.001f},
    };
    for (const auto& [yaw, x, z, inwards, facing, rotation] : cases) {
        climber->transform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        climber->locks = {x, z, inwards};
        climber->horizontalValue = 0.0f;
        c().currentlyClimbingWall = false;  // the facing follows input, climbing or not
        Move(0.5f, 0.0f);
        EXPECT_FLOAT_EQ(climber->horizontalValue, facing) << yaw;
        EXPECT_FLOAT_EQ(climber->bodyRotation, rotation) << yaw;
    }
    // With both axes locked there is no single side-scrolling direction, so the body rotation
    // keeps the value set here.
    climber->locks = {true, true, false};
    climber->bodyRotation = 7.0f;
    Move(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(climber->bodyRotation, 7.0f);
}

}  // namespace
}  // namespace climbtest
