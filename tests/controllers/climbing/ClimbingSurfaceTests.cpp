/*
 * Checks how the core finds a surface, turns to it, stays against it, and notices where it ends.
 * Some tests run whole steps with input, from touch to grab, while most set the core's state by
 * hand and call a single stage, so that one decision can be seen alone. Much of that state is
 * memory from the step before: the rotation after the last climb step, the blocked front, the last
 * position and the last distance. A test that wants a climber which is not turning must therefore
 * set the stored rotation equal to the current one.
 */
#include "ClimbFixture.h"

#include "engine/physics/BoxCollider.h"

namespace climbtest {
namespace {

using engine::BoxCollider;

// The position is the centre of the box. The tag decides whether the detectors may take it as
// climbable, and the object belongs to the scene, not to the caller.
BoxCollider* MakeBox(const std::string& name, const std::string& tag, const Vector3& position, const Vector3& size,
                     const Quaternion& rotation = Quaternion::identity()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->transform()->SetPositionAndRotation(position, rotation);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

TEST_F(ClimbTest, TouchGrabsOnlyWithAnAxisHeld) {
    Load("wall.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.6f));
    // Smoothed input walks the body into the wall, but the raw axes are still at rest.
    climber->input = {0.0f, 0.0f, 0.0f, 1.0f, false};
    Steps(30);
    EXPECT_TRUE(climber->core.wallIsClimbable);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
    // The same contact now leads to a grab, because GrabWall supplies the axis input that was
    // missing.
    ASSERT_TRUE(GrabWall());
    EXPECT_TRUE(climber->core.firstTest);
    EXPECT_TRUE(climber->core.climbableWallInFront);
    // The body turned to face the wall and climbs it.
    const float start = climber->transform()->position().y;
    Steps(40);
    EXPECT_GT(climber->transform()->position().y, start + 0.3f);
}

TEST_F(ClimbTest, NoGrabRightAfterLettingGo) {
    Load("wall.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.6f));
    // A timer at 0 means that the push has just begun. Five steps bring it to about 0.1, well
    // short of the limit, although the stick is held the whole time.
    climber->core.letGoPushTimer = 0.0f;
    climber->input = {0.0f, 1.0f, 0.0f, 1.0f, false};
    // The push runs 15 steps and the grab waits until the timer reaches 0.3.
    Steps(5);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
    EXPECT_TRUE(GrabWall());
}

// The plinth is hit by lower rows but has no climbable tag, so the first row that counts is on the
// leaning wall. Its normal is tilted by 20 degrees, and so is the target. The plinth's upright
// face would give a target with no tilt at all.
TEST_F(ClimbTest, LowestTaggedRowGivesTheTurnTarget) {
    // An untagged plinth below a tagged wall that leans back by 20 degrees.
    MakeBox("Plinth", "Untagged", Vector3(0.0f, 0.25f, 0.25f), Vector3(4.0f, 0.5f, 0.5f));
    const Quaternion lean = Quaternion::Euler(-20.0f, 0.0f, 0.0f);
    MakeBox("Upper", "Ladder", Vector3(0.0f, 1.5f, 0.45f), Vector3(4.0f, 2.0f, 0.5f), lean);
    MakeClimber(Vector3(0.0f, 0.0f, -0.15f), false);
    InStep([&] {
        climber->core.LoadClimbingProfile(*climber);
        climber->core.FindClimbableSurfaceInFront(*climber);
    });
    ASSERT_TRUE(climber->core.firstTest);
    EXPECT_FLOAT_EQ(climber->core.surfaceTurnSource, 1.0f);
    const Vector3 normal = lean * Vector3::back();
    EXPECT_TRUE(climber->core.surfaceTurnTarget == Quaternion::LookRotation(-normal));
}

// The wall is still seen in front, but a climber marked as being at either end must not count it
// as climbable. The flags are tested one at a time and cleared again, so the second case does not
// pass because of the first.
TEST_F(ClimbTest, BlockedTopOrBottomArmsNoGrab) {
    Load("wall.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.4f), false);
    for (bool* flag : {&climber->core.atTopOfSurface, &climber->core.atBottomOfSurface}) {
        *flag = true;
        InStep([&] { climber->core.FindClimbableSurfaceInFront(*climber); });
        EXPECT_TRUE(climber->core.climbableWallInFront);
        EXPECT_FALSE(climber->core.wallIsClimbable);
        *flag = false;
    }
}

// Letting go in front of an untagged wall needs all three: no tag, no turn, a blocked front last step.
TEST_F(ClimbTest, LettingGoOfAnUntaggedWallNeedsAllThreeConditions) {
    Load("untagged-wall.json");
    MakeClimber(Vector3(0.0f, 0.5f, -0.4f), false);
    ClimbingCore& c = climber->core;
    // Sets two of the three conditions and returns whether the climber still holds on; the missing
    // tag comes from the scene. A turn is simulated by storing a rotation 10 degrees away from the
    // current one.
    const auto Run = [&](bool blockedBefore, bool turned) {
        c.currentlyClimbingWall = true;
        c.blockedInFront = blockedBefore;
        c.rotationAfterClimbStep = turned ? Quaternion::Euler(0.0f, 10.0f, 0.0f) : climber->transform()->rotation();
        InStep([&] { c.FindClimbableSurfaceInFront(*climber); });
        return c.currentlyClimbingWall;
    };
    // The front was not blocked in the last step, so the climber stays, but the call itself
    // records the block for the next one.
    EXPECT_TRUE(Run(false, false));
    EXPECT_TRUE(c.blockedInFront);  // measured for the next step
    EXPECT_TRUE(Run(true, true));
    EXPECT_FALSE(Run(true, false));
}

class AlignTest : public ClimbTest {
protected:
    void Align(float h, int steps = 1) {
        climber->input = {h, 0.0f, h, 0.0f, false};
        for (int i = 0; i < steps; ++i) InStep([&] { climber->core.AlignToClimbingSurface(*climber); });
    }
    // Puts the core in the state after a finished grab: holding, turned to the wall, and with both
    // stored rotations equal to the present one, so the first pass sees no turn in progress.
    void Hold() {
        ClimbingCore& c = climber->core;
        c.LoadClimbingProfile(*climber);
        c.currentlyClimbingWall = c.wallIsClimbable = c.finishedRotatingToWall = true;
        c.rotationAfterClimbStep = c.rotationBeforeAlign = climber->transform()->rotation();
        c.currentClimbSpeed = 1.0f;
    }
};

// The climber faces +z and the side face lies toward +x, a quarter turn away. One step covers a
// fifth of it, 18 degrees.
TEST_F(AlignTest, InsideCornerTurnsTowardTheSideFaceAtTheClimbingRate) {
    Load("inside-corner.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.3f), false);
    Hold();
    const Quaternion start = climber->transform()->rotation();
    Align(1.0f);
    ASSERT_FLOAT_EQ(climber->core.surfaceTurnSource, 4.0f);
    const Quaternion target = Quaternion::LookRotation(Vector3::right());
    EXPECT_TRUE(climber->core.surfaceTurnTarget == target);
    EXPECT_TRUE(climber->transform()->rotation() == Quaternion::Slerp(start, target, 0.2f));
}

TEST_F(AlignTest, LeftwardInputNeverTakesTheRightSideFace) {
    Load("inside-corner.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.3f), false);
    Hold();
    Align(-1.0f);
    EXPECT_FLOAT_EQ(climber->core.surfaceTurnSource, 0.0f);  // only the left side was scanned
}

TEST_F(AlignTest, OutsideCornerIsFoundByTheCrossingRows) {
    Load("outside-corner.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.3f), false);
    Hold();
    // Must follow Hold, which sets the flag to true. Without a climbable front, and without stick
    // input to pick a side, the crossing rows have to find the corner.
    climber->core.wallIsClimbable = false;
    Align(0.0f);
    EXPECT_FLOAT_EQ(climber->core.surfaceTurnSource, 2.0f);
    EXPECT_TRUE(climber->core.surfaceTurnTarget == Quaternion::LookRotation(Vector3::left()));
    EXPECT_TRUE(climber->core.currentlyClimbingWall);
}

// Four steps without contact are still tolerated and the fifth is the limit. The stored rotation
// is renewed before the second pass, so that the pass does not take the climber for one that is
// turning.
TEST_F(AlignTest, NoSurfaceAndNoContactForFiveStepsLetsGo) {
    MakeClimber(Vector3(0.0f, 0.0f, -0.3f), false);
    Hold();
    climber->core.wallIsClimbable = false;
    climber->stepsSinceContact = 4.0f;
    Align(0.0f);
    EXPECT_TRUE(climber->core.currentlyClimbingWall);
    climber->stepsSinceContact = 5.0f;
    climber->core.rotationBeforeAlign = climber->transform()->rotation();
    Align(0.0f);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
}

TEST_F(ClimbTest, ClimberDriftingOffIsPulledBackWithoutContact) {
    Load("untagged-wall.json");
    MakeClimber(Vector3(0.0f, 0.5f, -0.4f), false);
    ClimbingCore& c = climber->core;
    c.LoadClimbingProfile(*climber);
    c.currentlyClimbingWall = true;
    // With no reference yet, the first pass stores the distance it measures, 0.4. Later passes
    // compare with that value and do not replace it.
    c.stuckReferenceDistance = 0.0f;
    climber->stepsSinceContact = 5.0f;
    std::vector<float> distances;
    for (int i = 0; i < 6; ++i) {
        InStep([&] { c.PushAgainstSurfaceIfStuck(*climber); });
        distances.push_back(-climber->transform()->position().z);
    }
    // Each pull is 1/30: 0.4 becomes about 0.367, which is above 0.35 and allows another, and then
    // about 0.333, which ends the pulls.
    EXPECT_NEAR(distances[0], 0.4f - 1.0f / 30.0f, 1e-5f);
    EXPECT_NEAR(distances[1], 0.4f - 2.0f / 30.0f, 1e-5f);
    EXPECT_NEAR(distances.back(), distances[1], 1e-6f);  // below 0.35: no more pulls
    EXPECT_NEAR(c.stuckReferenceDistance, 0.4f, 1e-5f);
}

TEST_F(ClimbTest, StuckClimberIsPlacedAgainstTheSurface) {
    Load("untagged-wall.json");
    MakeClimber(Vector3(0.0f, 0.5f, -0.35f));
    ClimbingCore& c = climber->core;
    c.LoadClimbingProfile(*climber);
    c.currentlyClimbingWall = c.climbedOffFloor = true;
    c.currentClimbSpeed = 1.0f;
    // The last checked position equals the current one although the stick is held and the climbing
    // speed is 1. That is what counts as stuck.
    c.lastClimbCheckPosition = climber->transform()->position();
    c.rotationAfterClimbStep = climber->transform()->rotation();
    c.surfaceDistance = 0.3f;
    climber->input = {1.0f, 0.0f, 1.0f, 0.0f, false};
    InStep([&] { c.PushAgainstSurfaceIfStuck(*climber); });
    EXPECT_TRUE(c.stuckPushArmed);
    // Read after the step, so the expected value uses the distance the core holds then. For d =
    // 0.3 the formula gives about 0.310.
    const float d = c.surfaceDistance;
    const float expected = (1.0f / (d / (d / 0.2601f * 0.07f))) * (d / 0.2601f);  // about 1.0347 d
    EXPECT_NEAR(-climber->transform()->position().z, expected, 1e-5f);
    EXPECT_FLOAT_EQ(climber->transform()->position().y, 0.5f);
}

// There is a rigid body but no collider to measure, so the earlier points must survive the edge
// check and not be overwritten.
TEST_F(ClimbTest, RigidBodyWithoutColliderKeepsItsMeasuredPoints) {
    MakeClimber(Vector3::zero(), false);
    climber->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    climber->core.bodyColliderCenter = Vector3(1.0f, 2.0f, 3.0f);
    climber->core.bodyColliderTop = Vector3(4.0f, 5.0f, 6.0f);
    InStep([&] { climber->core.CheckClimbingSurfaceEdges(*climber); });
    EXPECT_EQ(climber->core.bodyColliderCenter, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(climber->core.bodyColliderTop, Vector3(4.0f, 5.0f, 6.0f));
}

// Places the climber in the middle of the wall, holding on and not turning. The tests move it past
// an end and call only the edge check.
class EdgeTest : public ClimbTest {
protected:
    void SetUp() override {
        Load("wall.json");
        MakeClimber(Vector3(0.0f, 1.0f, -0.35f), false, true);
        ClimbingCore& c = climber->core;
        c.LoadClimbingProfile(*climber);
        c.currentlyClimbingWall = c.wallIsClimbable = true;
        c.rotationAfterClimbStep = climber->transform()->rotation();
    }
    void Check(float v) {
        climber->input = {0.0f, v, 0.0f, v, false};
        InStep([&] { climber->core.CheckClimbingSurfaceEdges(*climber); });
    }
};

TEST_F(EdgeTest, MidWallNothingEnds) {
    Check(1.0f);
    const ClimbingCore& c = climber->core;
    EXPECT_FALSE(c.atTopOfSurface);
    EXPECT_FALSE(c.atBottomOfSurface);
    EXPECT_FALSE(c.noSurfaceRight);
    EXPECT_FALSE(c.noSurfaceLeft);
    EXPECT_TRUE(c.thirdTest);
    EXPECT_TRUE(c.fourthTest);
}

TEST_F(EdgeTest, BottomDropOffLetsGoWhenPressingDown) {
    climber->transform()->SetPosition(Vector3(0.0f, -0.5f, -0.35f));  // the bottom row is below the wall
    climber->climbing[0].dropOffAtBottom = true;
    climber->core.LoadClimbingProfile(*climber);
    // Being at the bottom is not enough to let go. The climber must also press down, and must not
    // be turning, which the next two checks separate.
    Check(0.0f);
    EXPECT_TRUE(climber->core.atBottomOfSurface);
    EXPECT_TRUE(climber->core.currentlyClimbingWall);
    climber->transform()->SetRotation(Quaternion::Euler(0.0f, 5.0f, 0.0f));  // turning: no drop-off
    Check(-1.0f);
    EXPECT_TRUE(climber->core.currentlyClimbingWall);
    // Makes the stored rotation match the turned body, so the same input now lets go.
    climber->core.rotationAfterClimbStep = climber->transform()->rotation();
    Check(-1.0f);
    EXPECT_FALSE(climber->core.currentlyClimbingWall);
    EXPECT_FLOAT_EQ(climber->GetComponent<engine::Animator>()->GetFloat("climbState"), 0.0f);
    EXPECT_NEAR(climber->core.letGoPushVelocity.magnitude(), 0.5f, 1e-5f);
}

TEST_F(EdgeTest, ClimbUpStartsOnlyWithAClearTopAndSomethingToClimbOnto) {
    climber->transform()->SetPosition(Vector3(0.0f, 2.0f, -0.35f));  // top row above the wall
    Check(1.0f);
    EXPECT_TRUE(climber->core.surfaceEndsAbove);
    EXPECT_TRUE(climber->core.climbingUp);
    EXPECT_TRUE(climber->core.pullUpTargetPending);

    // Turning: none.
    climber->core.climbingUp = climber->core.pullUpTargetPending = climber->core.pullUpRising = false;
    climber->transform()->SetRotation(Quaternion::Euler(0.0f, 5.0f, 0.0f));
    Check(1.0f);
    EXPECT_FALSE(climber->core.climbingUp);

    // High above the wall the climb-up detector finds nothing.
    climber->transform()->SetPositionAndRotation(Vector3(0.0f, 3.5f, -0.35f), Quaternion::identity());
    // Without this the climber would count as turning, and the refusal would say nothing about the
    // detector.
    climber->core.rotationAfterClimbStep = Quaternion::identity();
    Check(1.0f);
    EXPECT_TRUE(climber->core.atTopOfSurface);
    EXPECT_FALSE(climber->core.climbingUp);
}

// The crossing diagonals meet in front of the body, so a post narrower than the side columns
// still counts at both sides.
TEST_F(ClimbTest, NarrowPostCountsAtBothSides) {
    Load("post.json");
    MakeClimber(Vector3(0.0f, 1.0f, -0.35f), false);
    climber->core.LoadClimbingProfile(*climber);
    InStep([&] { climber->core.CheckClimbingSurfaceEdges(*climber); });
    EXPECT_TRUE(climber->core.thirdTest);
    EXPECT_TRUE(climber->core.fourthTest);
    EXPECT_FALSE(climber->core.noSurfaceRight);
    EXPECT_FALSE(climber->core.noSurfaceLeft);
}

}  // namespace
}  // namespace climbtest
