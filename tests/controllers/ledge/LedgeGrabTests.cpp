#include "tests/controllers/ledge/LedgeFixture.h"

namespace controllers::test {
namespace {

using engine::Vector3;

class LedgeGrab : public LedgeWorld, public ::testing::WithParamInterface<Body> {};

// Falling past the face with the stick held: armed once, grabbed on contact, placed at the
// hold point on the next step with the player controller switched off.
TEST_P(LedgeGrab, FallingPastAFaceWithTheStickHeldHangs) {
    Platform();
    LedgeClimbController* ledge = Spawn(GetParam(), {0.0f, 1.4f, 0.0f});
    auto* player = ledge->GetComponent<PlayerController>();
    Stick(0.0f, 1.0f);
    int armings = 0;
    bool wasArmed = false;
    const bool hung = StepUntil([&] {
        if (ledge->grabArmed && !wasArmed) ++armings;
        wasArmed = ledge->grabArmed;
        return ledge->grabbedOn && !ledge->grabArmed;
    });
    ASSERT_TRUE(hung);
    EXPECT_EQ(armings, 1);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(ledge->canGrabBackOn);
    EXPECT_FALSE(FindLedgeClimbState(*ledge->gameObject())->canGrabBackOn());
    const Vector3 p = ledge->transform()->position();
    EXPECT_FLOAT_EQ(p.x, ledge->grabPosition.x);
    EXPECT_FLOAT_EQ(p.z, ledge->grabPosition.z);
    EXPECT_NEAR(p.y, ledge->holdHeight + ledge->adjustedOnLedgeHeight / 10.0f, 1e-5f);
    // The grip is the platform's top, 1.25 detector heights above the hold height.
    EXPECT_NEAR(ledge->holdHeight + 1.25f * ledge->detectorHeightScale, 2.0f, 1e-3f);

    // Hanging holds: the body stays, the status says so, the player stays off.
    Step(30);
    EXPECT_TRUE(ledge->grabbedOn);
    EXPECT_TRUE(ledge->currentStatesOfVariables.currentlyOnLedge);
    EXPECT_TRUE(ledge->currentStatesOfVariables.ledgeGrabPossible);
    EXPECT_FALSE(player->enabled());
    EXPECT_NEAR(ledge->transform()->position().y, p.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, LedgeGrab, ::testing::Values(Body::Mover, Body::Rigidbody),
                         [](const auto& info) { return info.param == Body::Mover ? "Mover" : "Rigidbody"; });

}  // namespace
}  // namespace controllers::test

namespace controllers::test {
namespace {

using engine::Vector3;

// Moves the mover up each step, so that the body rises beside the ledge.
class Lift : public engine::Script {
    ENGINE_COMPONENT(Lift)
public:
    void FixedUpdate() override { GetComponent<engine::CharacterMover>()->Move(Vector3(0.0f, 2.0f, 0.0f) * 0.02f); }
};

class GrabArming : public LedgeWorld {
protected:
    // Beside the face, the player switched off, the stick held forward.
    LedgeClimbController* Beside() {
        Platform();
        LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.5f, 0.0f});
        ledge->GetComponent<PlayerController>()->SetEnabled(false);
        ledge->climbingDetectors.allowClimbingOverLedgesIfOnGround = false;  // no climb from here
        Stick(0.0f, 1.0f);
        return ledge;
    }
};

TEST_F(GrabArming, ArmsOnlyWhileFallingAndWithoutAClimbableWallInFront) {
    {
        LedgeClimbController* ledge = Beside();
        Step(2);
        EXPECT_TRUE(ledge->grabArmed);
        EXPECT_NEAR(Vector3::Distance(ledge->grabPosition, ledge->transform()->position() + ledge->grabDetectorOrigin),
                    0.0f, 1e-5f);
        engine::Destroy(ledge->gameObject());
        Step();
    }
    {
        LedgeClimbController* ledge = Beside();
        ledge->gameObject()->AddComponent<Lift>();
        Stick(0.0f, 0.0f);
        Step();
        Stick(0.0f, 1.0f);
        Step(3);
        EXPECT_FALSE(ledge->grabArmed);
        engine::Destroy(ledge->gameObject());
        Step();
    }
    {
        LedgeClimbController* ledge = Beside();
        ledge->GetComponent<PlayerController>()->climbableWallInFront = true;
        Step(3);
        EXPECT_FALSE(ledge->grabArmed);
        engine::Destroy(ledge->gameObject());
        Step();
    }
    {
        LedgeClimbController* ledge = Beside();
        Stick(0.0f, 0.0f);
        Step(3);
        EXPECT_FALSE(ledge->grabArmed);
    }
}

TEST_F(GrabArming, AContactGrabsOnlyAnArmedGrabWithALedgeAtHand) {
    LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 5.0f, 0.0f});
    struct Case {
        bool armed, ledge, surface, grabs;
    };
    for (const Case& c : {Case{false, true, true, false}, Case{true, false, false, false},
                          Case{true, true, false, true}, Case{true, false, true, true}}) {
        ledge->grabbedOn = false;
        ledge->canGrabBackOn = true;
        ledge->stepsSinceContact = 7.0f;
        ledge->grabArmed = c.armed;
        ledge->ledgeDetected = c.ledge;
        ledge->surfaceLevelDetected = c.surface;
        ledge->ContactGrab();
        EXPECT_EQ(ledge->grabbedOn, c.grabs);
        EXPECT_EQ(ledge->canGrabBackOn, !c.grabs);
        EXPECT_EQ(ledge->stepsSinceContact, 0.0f);
    }
}

// A climber switched off (by a held surface, say) still hears its body's contacts.
TEST_F(GrabArming, ADisabledClimberStillCountsContacts) {
    Box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.0f, 0.0f});
    Step(3);
    ledge->SetEnabled(false);
    ledge->stepsSinceContact = 9.0f;
    Step();
    EXPECT_EQ(ledge->stepsSinceContact, 0.0f);
}

// The stick must be let go between a grab and a climb-over: |h| under 0.25 and the strength 0.2
// under the grab's (or, after a weak grab, "Vertical" under 0.5).
TEST_F(GrabArming, TheStickLatch) {
    LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 50.0f, 0.0f});
    ledge->GetComponent<PlayerController>()->SetEnabled(false);
    struct Case {
        float h, v, input, grab;
        bool withoutLettingGo, waiting;
    };
    for (const Case& c : {Case{0, 1, 1.0f, 1.0f, false, true}, Case{1, 0, 0.0f, 1.0f, false, true},
                          Case{0, 1, 0.7f, 1.0f, false, false}, Case{0, 0, 0.1f, 0.2f, false, false},
                          Case{0, 1, 0.1f, 0.2f, false, true}, Case{0, 1, 1.0f, 1.0f, true, false},
                          Case{1, 1, 1.0f, 1.0f, true, true}}) {
        Stick(c.h, c.v);
        Step();
        ledge->climbingDetectors.climbOverLedgesWithoutLettingGoOfJoystickFirst = c.withoutLettingGo;
        ledge->inputVector = {0.0f, 0.0f, c.input};
        ledge->freeInputMagnitude = c.grab;
        ledge->UpdateGrabRequests();
        EXPECT_EQ(ledge->waitingForStickRelease, c.waiting) << c.h << " " << c.v << " " << c.input << " " << c.grab;
    }
}

TEST_F(GrabArming, HangingWithTheStickUpAndHeadRoomAsksForAClimbOver) {
    Platform();
    LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
    ledge->grabbedOn = true;
    Step(2);
    Stick(0.0f, 0.0f);
    Step();
    EXPECT_FALSE(ledge->climbOverRequested);
    Stick(0.0f, 1.0f);
    Step();
    EXPECT_TRUE(ledge->climbOverRequested);
    EXPECT_FALSE(ledge->jumpOffPossible);
}

}  // namespace
}  // namespace controllers::test
