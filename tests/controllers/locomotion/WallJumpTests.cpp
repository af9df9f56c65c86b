/*
 * Checks how a body finds a wall in front of it and when it latches on. DetectWallJumpSurface
 * casts a grid of lines and writes the wall flags, CheckSpaceBelowForWallJump uses its result, and
 * CheckWallLatch decides on the hold. The tests call these directly on a body that has been
 * stepped once, after writing the contact, ground and input state they depend on. A later Step can
 * overwrite that state, so it is written again before the next check.
 */
#include "LedgeStandIn.h"
#include "LocomotionFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::KeyCode;
using engine::Vector3;

namespace {

// A wall across +z whose face is at `face`, `width` wide along x, from `bottom` to `top`.
engine::BoxCollider* WallAhead(float face, float width = 6.0f, float bottom = -10.0f, float top = 40.0f) {
    // The face is given directly, so the box's centre lies half its depth of 1 behind it. The
    // defaults give a height of 50 around y = 15.
    return Box("Wall", {0.0f, (bottom + top) * 0.5f, face + 0.5f}, {width, top - bottom, 1.0f});
}

// With the four sizes at zero the detectors sit at fixed offsets that the tests can state as
// numbers. The refresh comes after the writes so that the controller takes up the new sizes.
void ZeroDetectorSizes(PlayerController& p) {
    auto& wall = p.wallJumping;
    wall.spaceOnWallNeededToWallJumpUpAmount = wall.spaceOnWallNeededToWallJumpHeight = 0.0f;
    wall.spaceOnWallNeededToWallJumpLength = wall.spaceOnWallNeededToWallJumpWidth = 0.0f;
    p.RefreshSettingsCopies();
}

// Airborne, touching something and pushing the stick: everything the latch asks of the body.
void ReadyToLatch(PlayerController& p, const Vector3& input = {0, 0, 0.5f}) {
    // Needed after each Step that precedes a latch check. The default input has a length of 0.5,
    // which is just enough.
    p.stepsSinceContact = 0.0f;
    p.grounded.currentlyGrounded = false;
    p.inputVector = input;
}

}  // namespace

// Three columns of seven lines make the 21 queries. Heights go up by 0.1875, so the last is 6 x
// 0.1875 = 1.125, and the side columns spread outward by a third of a metre at their far end.
TEST_F(PlayerWorld, WithSizesZeroTheGridStartsAtTheBodyAndReachesHalfAMetre) {
    PlayerController* p = Spawn(Body::Mover, {0, 10, 0});
    Step();
    ZeroDetectorSizes(*p);
    // Recording starts after the step, so the list holds the queries of this one call.
    Observe();
    p->DetectWallJumpSurface();
    ASSERT_EQ(queries.size(), 21u) << "a mover casts only the grid: no penetration lines";
    const Vector3 at = p->transform()->position();
    const float heights[] = {0.0f, 0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
    const float sides[] = {0.0f, -1.0f / 3.0f, 1.0f / 3.0f};  // centre, left, right
    for (int column = 0; column < 3; ++column) {
        for (int i = 0; i < 7; ++i) {
            const engine::QueryRecord& q = queries[static_cast<std::size_t>(column * 7 + i)];
            EXPECT_EQ(q.kind, engine::QueryKind::Linecast);
            EXPECT_NEAR(q.origin.y - at.y, heights[i], 1e-5f);
            EXPECT_NEAR(q.end.z - q.origin.z, 0.5f, 1e-5f);
            EXPECT_NEAR(q.end.x - q.origin.x, sides[column], 1e-5f);
            EXPECT_EQ(q.layerMask & (1 << 4), 0) << "water is no wall";
        }
    }
}

// An angle above 90 counts as its mirror below it: 100 is treated as 80 and passes, 110 as 70 and
// fails. The boundary lies somewhere between 70 and 80.
TEST_F(PlayerWorld, TheWallAngleFoldsOverhangsOntoSlopes) {
    PlayerController* p = Spawn(Body::Mover, {0, 10, 0});
    // Builds a normal in the y-z plane: 0 degrees points up like a floor, 90 points to -z like a
    // wall, and 180 points down like a ceiling.
    auto tilted = [](float degrees) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        return Vector3(0.0f, std::cos(r), -std::sin(r));
    };
    struct Case {
        float degrees;
        bool wall;
    };
    for (const Case c : {Case{0, false}, Case{70, false}, Case{80, true}, Case{90, true}, Case{100, true},
                         Case{110, false}, Case{180, false}}) {
        EXPECT_EQ(p->IsWallSurface(tilted(c.degrees)), c.wall) << c.degrees;
    }
}

// The strip spans 9.9 to 10.1 and the plain wall starts at 10.15, so detector 0 meets the strip
// and detector 1, at about 10.19, the wall.
TEST_F(PlayerWorld, TheLowestQualifyingDetectorDecidesAndAClimbableWallSetsNoFlag) {
    PlayerController* p = Spawn(Body::Mover, {0, 10, 0});
    Step();
    ZeroDetectorSizes(*p);
    // A climbable strip at detector 0 only, a plain wall above it.
    engine::BoxCollider* strip = Box("Strip", {0, 10.0f, 0.8f}, {6, 0.2f, 1});
    Box("Plain", {0, 15.15f, 0.8f}, {6, 10, 1});
    strip->gameObject()->SetTag("Climbable");
    p->climbableTag2 = "Climbable";
    p->stepsSinceContact = 0.0f;
    p->DetectWallJumpSurface();
    EXPECT_FALSE(p->wallAhead) << "the scan stops at the climbable strip";
    // The geometry is unchanged, so the tag alone decides between no flag and all three.
    strip->gameObject()->SetTag("Untagged");
    p->DetectWallJumpSurface();
    EXPECT_TRUE(p->wallAhead && p->wallAheadLeft && p->wallAheadRight);
    p->stepsSinceContact = 5.0f;
    p->DetectWallJumpSurface();
    EXPECT_FALSE(p->wallAhead || p->wallAheadLeft || p->wallAheadRight) << "five steps without contact";
}

// Each plate is 0.1 thick and stands upright through the middle of its body, yet only the
// Rigidbody reports it.
TEST_F(PlayerWorld, AMoverGetsFourProbePointsAndARigidBodyItsPenetrationFlags) {
    PlayerController* mover = Spawn(Body::Mover, {0, 10, 0});
    PlayerController* rigid = Spawn(Body::Rigidbody, {10, 10, 0});
    Step();
    Box("ThroughMover", {0, 11, 0}, {0.1f, 4, 4});
    Box("ThroughBody", {10, 11, 0}, {0.1f, 4, 4});
    // A value the probe code would not produce, so it is clear afterwards whether the point was
    // written.
    mover->probeLeftOuter = Vector3(7, 7, 7);
    mover->DetectWallJumpSurface();
    rigid->DetectWallJumpSurface();
    EXPECT_NEAR(Vector3::Distance(mover->probeLeft, mover->probeRight), 1.0f, 1e-5f);
    EXPECT_EQ(mover->probeLeftOuter, Vector3(7, 7, 7)) << "a mover's outer points keep their values";
    EXPECT_FALSE(mover->bodyPenetrated || mover->bodyWedged || mover->wallContactWithoutGround);
    EXPECT_NEAR(Vector3::Distance(rigid->probeLeftFar, rigid->probeRightFar), 2.0f, 1e-5f);
    EXPECT_NEAR(rigid->colliderTop.y - rigid->colliderBottom.y, 2.0f, 1e-5f);
    EXPECT_TRUE(rigid->bodyPenetrated) << "a plate through the middle";
    EXPECT_TRUE(rigid->wallContactWithoutGround) << "and no ground below";
}

// The wall is detected once, and then the same check runs twice with only the setting changed
// between the runs.
TEST_F(PlayerWorld, ARigidBodyFacesAWallOnlyWhileWallJumpingIsOff) {
    PlayerController* p = Spawn(Body::Rigidbody, {0, 10, 0});
    Step();
    WallAhead(0.7f);
    p->stepsSinceContact = 0.0f;
    p->DetectWallJumpSurface();
    p->CheckSpaceBelowForWallJump();
    EXPECT_FALSE(p->rigidBodyFacingWall) << "wall jumping is on";
    p->wallJumping.allowWallJumping = false;
    p->CheckSpaceBelowForWallJump();
    EXPECT_TRUE(p->rigidBodyFacingWall);
    EXPECT_EQ(p->wallNormal, Vector3(0, 0, -1));
}

// The refused inputs and walls lie close to the accepted ones: (0.35, 0, 0.35) has a length of
// about 0.495 against 0.5, and a wall that ends at 11.9 stops just under a top detector at about
// 12. The direction of the input does not matter, as pulling away shows.
TEST_F(PlayerWorld, TheLatchNeedsAWholeWallInputContactAndAirBelow) {
    struct Case {
        const char* what;
        float width, top;
        Vector3 input;
        float steps;
        bool latches;
    };
    const Case cases[] = {
        {"a whole wall, half input", 6, 40, {0, 0, 0.5f}, 0, true},
        {"pulling away latches too", 6, 40, {0, 0, -0.5f}, 0, true},
        {"too little input", 6, 40, {0.35f, 0, 0.35f}, 0, false},
        {"no contact for five steps", 6, 40, {0, 0, 1}, 5, false},
        {"as wide as the centre column", 0.3f, 40, {0, 0, 1}, 0, false},
        {"below the top detector", 6, 11.9f, {0, 0, 1}, 0, false},
    };
    for (const Case& c : cases) {
        PlayerController* p = Spawn(Body::Mover, {0, 10, 0});
        Step();
        engine::BoxCollider* wall = WallAhead(0.7f, c.width, 0.0f, c.top);
        p->wallJumping.distanceToKeepFromWallWhenOnWall = 1.0f;  // the default; the prefab keeps 2
        ReadyToLatch(*p, c.input);
        // Written after ReadyToLatch, which sets this field to zero and would otherwise undo the
        // case's value.
        p->stepsSinceContact = c.steps;
        p->CheckWallLatch();
        EXPECT_EQ(p->currentlyOnWall, c.latches) << c.what;
        EXPECT_EQ(p->turningToWall, c.latches) << c.what;
        if (c.latches) {
            // The hold point is at 0.7 - 0.267 = 0.433 on z: the distance setting is divided by
            // 3.75 before it is taken off the wall's face.
            EXPECT_NEAR(p->wallHoldPoint.z, 0.7f - 1.0f / 3.75f, 1e-4f) << "0.267 in front of the wall";
            EXPECT_EQ(p->wallNormal, Vector3(0, 0, -1));
            EXPECT_EQ(p->timeOnWall, 0.0f);
        }
        engine::Destroy(p->gameObject());
        engine::Destroy(wall->gameObject());
        Step();
    }
}

// One body and one wall go through the refusals in turn, each lifted before the next is tried. The
// latch that succeeds at the end shows that nothing else was holding it back.
TEST_F(PlayerWorld, NoLatchOntoAClimbableWallNearTheGroundOrWhileTheLedgeControllerHolds) {
    PlayerController* p = Spawn(Body::Mover, {0, 10, 0});
    Step();
    engine::BoxCollider* wall = WallAhead(0.7f);
    ReadyToLatch(*p);
    p->climbableTag2 = "Climbable";
    wall->gameObject()->SetTag("Climbable");
    p->CheckWallLatch();
    EXPECT_FALSE(p->currentlyOnWall) << "left to climbing";
    EXPECT_FALSE(p->fullWallAhead);
    wall->gameObject()->SetTag("Untagged");

    auto* ledge = p->gameObject()->AddComponent<LedgeClimbController>();
    // The two refusals differ in what they leave behind: a climbable wall clears fullWallAhead,
    // while the ledge controller blocks the hold after the flag has been written.
    ledge->grabBackOn = false;
    p->CheckWallLatch();
    EXPECT_FALSE(p->currentlyOnWall) << "the ledge controller refuses grab-back";
    EXPECT_TRUE(p->fullWallAhead) << "the flags are written all the same";
    ledge->grabBackOn = true;

    // The top of this box is at 9.9, about 0.1 under the body and so well inside the 0.3.
    engine::BoxCollider* ground = Box("Ground", {0, 9.8f, 0}, {4, 0.2f, 4});
    p->CheckWallLatch();
    EXPECT_FALSE(p->currentlyOnWall) << "ground within 0.3 below";
    engine::Destroy(ground->gameObject());
    Step();
    // The step that followed the ground's removal may have changed contact and input, so they are
    // set again.
    ReadyToLatch(*p);
    p->CheckWallLatch();
    EXPECT_TRUE(p->currentlyOnWall);
}
