/*
 * Checks what the climbing core writes to the animator and what it draws for debugging. The
 * animation tests put the core straight into a climbing state, without a wall or mover, and run
 * only the animation update in single steps. The drawing tests keep the pipeline off and count the
 * lines that the climber's Update records in a frame. As the pipeline is bypassed, an animation
 * test that edits a profile must load it into the core by hand.
 */
#include "ClimbFixture.h"

#include "engine/math/Color.h"

#include <cmath>
#include <map>

namespace climbtest {
namespace {

class AnimationTest : public ClimbTest {
protected:
    void SetUp() override {
        MakeClimber(Vector3::zero(), false, true);
        animator = climber->GetComponent<engine::Animator>();
        climber->core.LoadClimbingProfile(*climber);
        climber->core.currentlyClimbingWall = true;
        // Set by hand because no detector runs here to work them out.
        climber->core.climbedOffFloor = climber->core.verticalClimbAllowed = true;
    }
    void Animate(float h, float v) {
        climber->input = {h, v, h, v, false};
        InStep([&] { climber->core.UpdateClimbingAnimation(*climber); });
    }
    bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
    engine::Animator* animator = nullptr;
};

TEST_F(AnimationTest, GrabEntersClimbingAndReleaseReturnsToMovement) {
    Animate(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("climbState"), 1.0f);
    runtime.RunFrameWithFixedSteps(0);  // the cross-fade shows at the animator's next update
    EXPECT_TRUE(InState("Climbing"));
    climber->core.currentlyClimbingWall = false;
    climber->isJumping = true;  // a jump keeps its own state
    Animate(0.0f, 0.0f);
    runtime.RunFrameWithFixedSteps(0);
    EXPECT_TRUE(InState("Climbing"));
    EXPECT_FLOAT_EQ(animator->GetFloat("climbState"), 0.0f);
    climber->isJumping = false;
    Animate(0.0f, 0.0f);
    runtime.RunFrameWithFixedSteps(0);
    EXPECT_TRUE(InState("Movement"));
}

TEST_F(AnimationTest, CycleSpeedFollowsClimbingSpeedAndBurstLength) {
    // With the climbing speed fixed at 3, halving the burst length from 1 to 0.5 doubles the
    // playback speed from 1 to 2.
    const std::vector<std::pair<float, float>> cases{{1.0f, 1.0f}, {0.5f, 2.0f}};
    for (const auto& [burst, speed] : cases) {
        climber->climbing[0].climbMovementSpeed = 3.0f;
        climber->climbing[0].burstLength = burst;
        climber->core.LoadClimbingProfile(*climber);
        Animate(0.0f, 1.0f);
        EXPECT_NEAR(animator->speed, speed, 1e-5f) << burst;
    }
}

TEST_F(AnimationTest, ZeroBurstLengthNeverWritesAnEndlessSpeed) {
    // A value that differs from the usual 1 shows that the speed was left alone, not written
    // again.
    animator->speed = 1.25f;
    climber->climbing[0].burstLength = 0.0f;
    climber->core.LoadClimbingProfile(*climber);
    Animate(1.0f, 1.0f);
    EXPECT_TRUE(std::isfinite(animator->speed));
    EXPECT_FLOAT_EQ(animator->speed, 1.25f);
}

TEST_F(AnimationTest, VerticalRestartsSwapTheLeadingArm) {
    climber->core.currentClimbSpeed = 1.0f;
    Animate(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(climber->core.climbArm, 1.0f);
    // Forty steps also give the animator's armToClimbWith time to settle within 0.001 of climbArm.
    for (int i = 0; i < 40; ++i) Animate(1.0f, 0.0f);  // sideways: the arm stays
    EXPECT_FLOAT_EQ(climber->core.climbArm, 1.0f);
    EXPECT_NEAR(animator->GetFloat("armToClimbWith"), 1.0f, 1e-3f);
    climber->core.currentClimbSpeed = 0.0f;  // a fresh start from a near stop restarts the cycle
    Animate(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(climber->core.climbArm, 2.0f);
}

TEST_F(AnimationTest, ClimbUpSetsItsPlaybackSpeedOnceAndRestoresIt) {
    climber->core.climbingUp = true;
    // Update refreshes this after each step from Held, which stays true because
    // currentlyClimbingWall is set.
    climber->heldLastFrame = true;
    Animate(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);  // |4 × 0.25|
    // By the same product the new profile would give 8 × 0.25 = 2, so a speed still at 1 shows
    // that it was not set again during this climb-up.
    climber->climbing[0].pullUpSpeed = 8.0f;
    climber->core.LoadClimbingProfile(*climber);
    Animate(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);  // once per climb-up
    climber->core.climbingUp = false;
    // Moved off 1 so that the return to normal speed after the climb-up can be seen.
    animator->speed = 3.0f;
    Animate(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    EXPECT_FALSE(climber->core.climbUpAnimationStarted);
}

// Lines by colour for one frame of drawing.
std::map<std::string, int> DrawnLines(engine::Runtime& runtime) {
    // A frame without fixed steps still runs Update, which does the drawing. Colours other than
    // the three named count only towards the total, and a colour with no lines reads as 0 through
    // the map's operator[].
    runtime.RunFrameWithFixedSteps(0);
    std::map<std::string, int> count;
    for (const auto& shape : engine::DebugDrawRecorder::Current().lastFrame()) {
        if (shape.color == engine::Color::red()) ++count["red"];
        if (shape.color == engine::Color::cyan()) ++count["cyan"];
        if (shape.color == engine::Color::yellow()) ++count["yellow"];
        ++count["all"];
    }
    return count;
}

TEST_F(ClimbTest, DrawingFollowsEachProfilesShowFlags) {
    engine::DebugDrawRecorder::Current();
    MakeClimber(Vector3::zero(), false);
    climber->runPipeline = false;
    // Two default profiles, with no flag set, draw nothing; each flag below is then switched on
    // for one profile.
    climber->climbing.resize(2);
    EXPECT_EQ(DrawnLines(runtime)["all"], 0);

    climber->climbing[1].showEdgeOfObjectDetctors = true;
    auto lines = DrawnLines(runtime);
    EXPECT_EQ(lines["all"], 16);
    EXPECT_EQ(lines["cyan"], 16);

    controllers::Climbing& all = climber->climbing[0];
    all.showClimbingDetectors = all.showEdgeOfObjectDetctors = all.showPullUpDetector = true;
    all.walkingOffOfClimbableSurface.showWalkingOffLedgeRays = true;
    // Turned off so that the 16 cyan edge lines come from the first profile alone. The total is
    // then 22 red, 16 cyan and 3 yellow, which makes 41.
    climber->climbing[1].showEdgeOfObjectDetctors = false;
    lines = DrawnLines(runtime);
    EXPECT_EQ(lines["all"], 41);
    EXPECT_EQ(lines["red"], 6 + 15 + 1);
    EXPECT_EQ(lines["yellow"], 3);

    // Update still calls the drawing with an empty list, which has to yield no lines.
    climber->climbing.clear();
    EXPECT_EQ(DrawnLines(runtime)["all"], 0);
}

TEST_F(ClimbTest, DrawnSurfaceRowsUseTheirOwnProfile) {
    engine::DebugDrawRecorder::Current();
    MakeClimber(Vector3::zero(), false);
    climber->runPipeline = false;
    climber->climbing.resize(2);
    // Only the second profile is shown, so the six lines must use its length and not that of the
    // first.
    climber->climbing[1].showClimbingDetectors = true;
    climber->climbing[1].climbingSurfaceDetectorsLength = 1.5f;
    runtime.RunFrameWithFixedSteps(0);
    const auto& shapes = engine::DebugDrawRecorder::Current().lastFrame();
    ASSERT_EQ(shapes.size(), 6u);
    // The first row starts at 0.2 + 0.82 × 0.1875, about 0.354 m above the feet. The climber faces
    // +z, so the line's length can be read from z alone: a detector length of 1.5 is drawn as 2.0.
    EXPECT_NEAR(shapes[0].start.y, 0.2f + 0.82f * 0.1875f, 1e-5f);
    EXPECT_NEAR(shapes[0].end.z - shapes[0].start.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace climbtest
