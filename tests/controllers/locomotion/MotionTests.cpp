/*
 * Walks and drops a player through small worlds of boxes and checks where its body ends up and
 * what its motion state becomes. Some tests hold a key, run frames with Step and read the
 * transform or Grounded afterwards. Others call one motion method directly, once earlier frames
 * have set the controller up, so that a single result can be read before another frame changes it.
 * The parameterized tests run for both the mover and the rigid body. Where a test uses several
 * players they share one scene and one input source, so each is destroyed before the next is
 * spawned.
 */
#include "LocomotionFixture.h"

#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::KeyCode;
using engine::Vector3;

namespace {

class MovingBody : public PlayerWorld, public ::testing::WithParamInterface<Body> {};

// GoogleTest puts this at the end of the test names, so each result must be unique and hold only
// letters, digits and underscores.
std::string Name(const ::testing::TestParamInfo<Body>& info) {
    return BodyName(info.param);
}

}  // namespace

TEST_P(MovingBody, StaysGroundedAtFullSpeedOverTheCrestAndDownTheRamp) {
    // A ramp 10 m long at 20 degrees drops 10 * sin(20), about 3.42 m, so it starts level with the
    // plateau and its foot comes out level with the floor at 0.
    const float height = 10.0f * std::sin(20.0f * engine::Mathf::Deg2Rad);
    engine::Collider* plateau = Box("Plateau", {-10.0f, height - 0.5f, 0.0f}, {20.0f, 1.0f, 8.0f});
    engine::Collider* ramp = Slab("Ramp", {0.0f, height, 0.0f}, 10.0f, -20.0f);
    // The ramp's foot is at x = 10 * cos(20), about 9.40, and this floor begins at 25 - 16 = 9, so
    // the two overlap and leave no hole between them.
    engine::Collider* floor = Box("Floor", {25.0f, -0.5f, 0.0f}, {32.0f, 1.0f, 8.0f});
    PlayerController* p = Spawn(GetParam(), {-8.0f, height, 0.0f}, 90.0f);
    Camera(*p, 90.0f);
    Step(10);
    Hold(KeyCode::W);
    Step(60);
    ASSERT_NEAR(p->moveSpeed, 6.0f, 0.01f) << "full speed before the crest";
    // The crest is at x 0. The body must still be short of it here, or the loop below would miss
    // the crossing.
    ASSERT_LT(p->transform()->position().x, -0.6f);
    float highest = -1.0f, lowest = 1.0f;
    for (int step = 0; p->transform()->position().x < 14.0f && step < 200; ++step) {
        Step();
        const Vector3 at = p->transform()->position();
        const float gap = Gap(*p, {plateau, ramp, floor});
        highest = std::max(highest, gap);
        lowest = std::min(lowest, gap);
        EXPECT_TRUE(p->Grounded()) << fmt::format("at ({:.3f}, {:.3f}), {:.4f} off the ground", at.x, at.y, gap);
    }
    EXPECT_GT(p->transform()->position().x, 14.0f);
    EXPECT_LT(highest, 0.02f) << "lifts off the ground";
    EXPECT_GT(lowest, -0.02f) << "sinks into it";
}

TEST_P(MovingBody, LevelWalkingAppliesTheMotionUnchanged) {
    Floor();
    PlayerController* p = Spawn(GetParam(), {0, 0, 0}, 90.0f);
    Camera(*p, 90.0f);
    Hold(KeyCode::W);
    Step(60);
    ASSERT_TRUE(p->Grounded());
    const Vector3 before = p->transform()->position();
    // Called outside a frame to see one application alone. A mover's transform changes at once, by
    // moveDirection times deltaTime, while a rigid body only takes the velocity and is moved
    // later, in the physics step.
    p->MoveCharacter();
    if (GetParam() == Body::Rigidbody) {
        EXPECT_EQ(p->playerRigidbody->velocity(), p->moveDirection);
    } else {
        const Vector3 moved = p->transform()->position() - before;
        EXPECT_NEAR(moved.x, p->moveDirection.x * engine::Time::deltaTime(), 1e-5f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-6f);
    }
}

TEST_P(MovingBody, TheHardStickTakesASmallStepDownAtOnceButNeverInAJump) {
    Floor();
    Box("Upper", {-5.0f, 0.08f - 0.5f, 0.0f}, {10.0f, 1.0f, 8.0f});
    for (const bool jumping : {false, true}) {
        PlayerController* p = Spawn(GetParam(), {-1.5f, 0.08f, jumping ? 3.0f : -3.0f}, 90.0f);
        p->movement.hardStickToGround = true;
        Camera(*p, 90.0f);
        Step(5);
        Hold(KeyCode::W);
        // A mover is put down in the step its origin passes the edge. A rigid body is put down in
        // the next (it is moved after the step), and its round bottom then rests on the edge a little.
        const int settled = GetParam() == Body::Mover ? 1 : 2;
        const float margin = GetParam() == Body::Mover ? 1e-5f : 0.02f;
        int past = 0;
        for (int step = 0; step < 60 && past < 3; ++step) {
            // Set again before every step, so that a step which clears the flag cannot let the
            // stick act in the next one.
            if (jumping) p->inJump = true;
            Step();
            const Vector3 at = p->transform()->position();
            if (at.x < 0.0f) {
                // Standing on the upper level, the body does not sink into it.
                if (!jumping) {
                    EXPECT_NEAR(at.y, 0.08f, 1e-4f);
                }
                continue;
            }
            ++past;
            if (jumping) {
                EXPECT_GT(at.y, 0.02f) << "in a jump the body is not stuck down";
            } else if (past >= settled) {
                EXPECT_NEAR(at.y, 0.0f, margin) << fmt::format("{} step(s) past the edge", past);
            }
        }
        EXPECT_EQ(past, 3);
        // Both passes share the input source, so a key still held would set the second player
        // walking during its settling steps.
        Release(KeyCode::W);
        engine::Destroy(p->gameObject());
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, MovingBody, ::testing::Values(Body::Mover, Body::Rigidbody), Name);

TEST_F(PlayerWorld, TheXLockPinsAMoverEvenOnAWallButARigidBodyNotThen) {
    for (Body body : {Body::Mover, Body::Rigidbody}) {
        PlayerController* p = Spawn(body, {0, 5, 0});
        p->movement.sideScrolling.lockMovementOnXAxis = true;
        p->movement.sideScrolling.xValue = 2.0f;
        Step();
        // The frame above already ran with the lock on. Back at x 0, the body shows what the
        // direct call does: 2 means pinned, 0 means left alone.
        p->transform()->SetPosition({0, 5, 0});
        p->currentlyOnWall = true;
        p->moveDirection = {3, 0, 1};
        p->LockAxesAndClampVelocity();
        EXPECT_EQ(p->moveDirection.x, 0.0f) << BodyName(body);
        EXPECT_EQ(p->transform()->position().x, body == Body::Mover ? 2.0f : 0.0f) << BodyName(body);
        p->currentlyOnWall = false;
        p->LockAxesAndClampVelocity();
        EXPECT_EQ(p->transform()->position().x, 2.0f) << BodyName(body);
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(PlayerWorld, AFallAlongASteepContactIsHeldToGravity) {
    PlayerController* p = Spawn(Body::Mover, {0, 5, 0});
    Step();
    p->slopeRayHit = false;
    p->stepsSinceContact = 0.0f;
    p->slidingDownSlope = true;
    // A unit normal about 37 degrees from upright (its y is 0.8), steeper than the default slope
    // limit of 25.
    p->steepContactNormal = Vector3(0.6f, 0.8f, 0.0f);
    p->moveDirection = {0, -30, 0};
    p->LockAxesAndClampVelocity();
    EXPECT_EQ(p->moveDirection.y, -20.0f);
    // Not sliding: the contact normal is forgotten and the fall goes on.
    p->slidingDownSlope = false;
    p->moveDirection = {0, -30, 0};
    p->LockAxesAndClampVelocity();
    EXPECT_EQ(p->steepContactNormal, Vector3::zero());
    EXPECT_EQ(p->moveDirection.y, -30.0f);
}

TEST_F(PlayerWorld, RigidBodyGravityIsSuspendedOnWallsClimbsAndWaterAndADesignersChoiceStays) {
    for (const bool designerGravity : {true, false}) {
        PlayerController* p = Spawn(Body::Rigidbody, {0, 5, designerGravity ? 0.0f : 5.0f});
        engine::Rigidbody& body = *p->gameObject()->GetComponent<engine::Rigidbody>();
        // Set before the first frame, because that is when the controller remembers the body's own
        // gravity setting to restore later.
        body.SetUseGravity(designerGravity);
        Step();
        // One flag at a time, each cleared again before the next, so every one of them must
        // suspend gravity without help from the others.
        for (bool* flag : {&p->currentlyClimbingWall, &p->inWater, &p->currentlyOnWall}) {
            *flag = true;
            p->UpdateRigidbodyGravity();
            EXPECT_FALSE(body.useGravity());
            *flag = false;
            p->UpdateRigidbodyGravity();
            EXPECT_EQ(body.useGravity(), designerGravity);
        }
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(PlayerWorld, AFallingRigidBodyLandsOnThinGroundInsteadOfSinkingThroughIt) {
    Box("Slab", {0.0f, -0.1f, 0.0f}, {8.0f, 0.2f, 8.0f});
    // Under a gravity of 20, a fall of 8 m ends at sqrt(2 * 20 * 8), about 17.9 m/s. At 50 steps a
    // second that would be 0.36 m a step, more than the slab's 0.2 m.
    PlayerController* p = Spawn(Body::Rigidbody, {0, 8, 0});
    Step(120);
    EXPECT_NEAR(p->transform()->position().y, 0.0f, 0.03f);
    EXPECT_TRUE(p->Grounded());
}
