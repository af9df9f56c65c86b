/*
 * Checks how stick and key input becomes an input vector, a speed and a heading. Most tests hold
 * an input for long enough that the speed or the turn has settled, and then compare it with its
 * final value. The camera gives the steering its reference direction, so it is attached before any
 * input, except where its absence is the point. One test calls ReadMovementInput and RotateBody
 * directly, because a full step would undo the state it sets.
 */
#include "LocomotionFixture.h"

#include "engine/core/Debug.h"

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::KeyCode;
using engine::Vector3;

namespace {

// The vertical part is left out, so gravity does not count as walking speed.
float HorizontalSpeed(const PlayerController& p) {
    return std::hypot(p.moveDirection.x, p.moveDirection.z);
}

}  // namespace

// Half deflection gives 0.5 x 0.5 = 0.25. Both keys together would give 1 + 1 = 2, which the cap
// brings down to 1.
TEST_F(PlayerWorld, InputLengthIsTheSquareOfTheDeflectionCappedAtFull) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    Camera(*p, 0.0f);
    struct Case {
        float x, y;
        bool diagonalKeys;
        float length;
    };
    // The case with keys comes last because D and W are not released afterwards and would add to a
    // stick case.
    for (const Case& c :
         {Case{0.5f, 0.0f, false, 0.25f}, Case{1.0f, 0.0f, false, 1.0f}, Case{0.0f, -0.5f, false, 0.25f},
          Case{0.6f, 0.8f, false, 1.0f}, Case{0.0f, 0.0f, true, 1.0f}}) {
        if (c.diagonalKeys) {
            Stick("X", 0.0f);
            Stick("Y", 0.0f);
            Hold(KeyCode::D);
            Hold(KeyCode::W);
        } else {
            Stick("X", c.x);
            Stick("Y", c.y);
        }
        Step(40);
        EXPECT_NEAR(p->inputVector.magnitude(), c.length, 1e-5f) << c.x << ", " << c.y;
    }
}

// The Rigidbody's target speed and the horizontal part of its motion are both compared, so a speed
// that is computed but not applied would fail.
TEST_F(PlayerWorld, SpeedsTendToForwardBackAndSideSpeeds) {
    Floor();
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    Camera(*p, 0.0f);
    Step(5);
    struct Case {
        KeyCode key;
        float speed;
    };
    for (const Case& c : {Case{KeyCode::W, 6.0f}, Case{KeyCode::S, 5.0f}, Case{KeyCode::D, 4.0f}}) {
        Hold(c.key);
        Step(150);
        EXPECT_NEAR(p->moveSpeed, c.speed, 0.01f) << engine::KeyCodeName(c.key);
        EXPECT_NEAR(HorizontalSpeed(*p), c.speed, 0.02f) << engine::KeyCodeName(c.key);
        // Letting go and waiting 40 steps keeps the previous direction's speed out of the next
        // case.
        Release(c.key);
        Step(40);
    }
}

// With the lock on, D no longer means +x: the body is held at x = 1, turns to 180 degrees and
// walks along z.
TEST_F(PlayerWorld, WithTheXAxisLockedTheBodyFacesInwardsAndMovesAtTheLockedSpeed) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    p->movement.sideScrolling.lockMovementOnXAxis = true;
    p->movement.sideScrolling.xValue = 1.0f;
    Step(5);
    Hold(KeyCode::D);
    Step(120);
    EXPECT_EQ(p->horizontalValue, 1.0f);
    // The heading is compared exactly, and the extra 0.001 is part of the value. The rotation read
    // back from the transform is allowed a small error.
    EXPECT_EQ(p->bodyRotation, 180.001f);
    EXPECT_NEAR(p->transform()->eulerAngles().y, 180.001f, 0.01f);
    EXPECT_NEAR(p->moveSpeed, 6.0f, 0.01f) << "6 × |raw Horizontal| with full input";
    EXPECT_EQ(p->moveDirection.x, 0.0f);
    EXPECT_EQ(p->transform()->position().x, 1.0f);
    EXPECT_LT(p->transform()->position().z, -5.0f) << "facing 180 walks toward -z";
}

TEST_F(PlayerWorld, AReleasedStickStopsTheBodyWithinTenSteps) {
    Floor();
    for (Body body : {Body::Mover, Body::Rigidbody}) {
        PlayerController* p = Spawn(body, {body == Body::Mover ? 0.0f : 10.0f, 0, 0});
        Camera(*p, 0.0f);
        Stick("Y", 1.0f);
        Step(60);
        ASSERT_NEAR(p->moveSpeed, 6.0f, 0.01f);
        Stick("Y", 0.0f);
        int steps = 0;
        // The cap of 20 ends the loop even if the speed never reaches zero, and the count then
        // fails the limit of 10.
        while (p->moveSpeed > 0.0f && steps < 20) {
            Step();
            ++steps;
        }
        EXPECT_LE(steps, 10) << BodyName(body);
        // The motion gets one more step after the speed has reached zero before it is compared
        // with exactly zero.
        Step();
        EXPECT_EQ(HorizontalSpeed(*p), 0.0f) << BodyName(body);
        engine::Destroy(p->gameObject());
        Step();
    }
}

// The body starts at 30 degrees with D held, which would otherwise turn it toward +x.
TEST_F(PlayerWorld, OnAWallTheBodyDoesNotTurnAndTheRampKeepsItsValue) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0}, 30.0f);
    Camera(*p, 0.0f);
    Hold(KeyCode::D);
    Step(2);
    // The rotation step alone: on the ground the wall steps would let go of the wall at once.
    const float yaw = p->transform()->eulerAngles().y;
    p->currentlyOnWall = true;
    p->accelerationRamp = 0.3f;
    p->ReadMovementInput();
    // Thirty calls would show even a small turn per call, and the ramp must still hold the value
    // written above.
    for (int i = 0; i < 30; ++i) p->RotateBody();
    EXPECT_NEAR(p->transform()->eulerAngles().y, yaw, 1e-3f);
    EXPECT_EQ(p->accelerationRamp, 0.3f);
}

TEST_F(PlayerWorld, WithoutACameraTheBodySteersAlongTheWorldAxesAfterOneWarning) {
    Floor();
    // The capture has to exist before the body is spawned, or a warning given early would be
    // missed.
    engine::LogCapture log;
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    Hold(KeyCode::D);
    Step(120);
    EXPECT_NEAR(p->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_GT(p->transform()->position().x, 5.0f);
    EXPECT_NEAR(p->transform()->position().z, 0.0f, 1e-3f);
    int warnings = 0;
    for (const engine::LogEntry& entry : log.entries()) {
        // Matching the text as well as the type keeps unrelated warnings out of the count.
        if (entry.type == engine::LogType::Warning && entry.message.find("no playerCamera") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}
