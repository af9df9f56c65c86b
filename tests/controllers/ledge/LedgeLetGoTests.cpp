#include "tests/controllers/ledge/LedgeFixture.h"

namespace controllers::test {
namespace {

using engine::Vector3;

class LetGo : public LedgeWorld {
protected:
    LedgeClimbController* Hang() {
        platform = Platform();
        LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
        ledge->grabbedOn = true;
        ledge->canGrabBackOn = false;
        Step(2);
        EXPECT_TRUE(ledge->grabbedOn);
        EXPECT_FALSE(ledge->GetComponent<PlayerController>()->enabled());
        return ledge;
    }
    void Jump() { input->TapKey(Now(), engine::KeyCode::Space); }
    engine::BoxCollider* platform = nullptr;
};

// "Jump" lets go even during a switch jump: the player back on, a push-off armed.
TEST_F(LetGo, JumpLetsGoEvenMidSwitch) {
    LedgeClimbController* ledge = Hang();
    ledge->switchingLedge = true;
    ledge->grabArmed = true;
    ledge->climbOverRequested = true;
    Jump();
    Step();
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_FALSE(ledge->grabArmed);
    EXPECT_FALSE(ledge->climbOverRequested);
    EXPECT_TRUE(ledge->GetComponent<PlayerController>()->enabled());
    EXPECT_LT(ledge->pushOffTime, 0.3f);
}

// The ledge lost (the face now rises past the grip, closing both sides): let go once still.
TEST_F(LetGo, ALostLedgeLetsGoOnlyWhileTheBodyIsStill) {
    LedgeClimbController* ledge = Hang();
    platform->transform()->SetPosition({0.0f, 3.0f, 2.1f});
    platform->SetSize({4.0f, 6.0f, 3.0f});
    ledge->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 5.0f, 0.0f));
    Step();
    EXPECT_TRUE(ledge->grabbedOn) << "turning: the lost detectors are not trusted";
    // The facing turns the body back square to the wall; once it has settled the body lets go.
    EXPECT_TRUE(StepUntil([&] { return !ledge->grabbedOn; }, 40));
    EXPECT_LT(ledge->pushOffTime, 0.3f);
}

// Something between the head and the hold point: let go, unless a switch jump runs.
TEST_F(LetGo, NoHeadSpaceLetsGo) {
    LedgeClimbController* ledge = Hang();
    ledge->switchingLedge = true;
    Box("Beam", {0.0f, 0.9f, 0.09f}, {0.2f, 0.2f, 0.2f});
    Step();
    EXPECT_TRUE(ledge->grabbedOn);
    ledge->switchingLedge = false;
    Step();
    EXPECT_FALSE(ledge->grabbedOn);
}

// With nothing in front (and no facing target set) the body drops without a push-off.
TEST_F(LetGo, NothingInFrontDropsWithoutAPushOff) {
    LedgeClimbController* ledge = Hang();
    ledge->canMoveLeft = true;  // the lost-ledge rule stays out of it
    engine::Destroy(platform->gameObject());
    Step();
    EXPECT_TRUE(ledge->grabbedOn) << "a facing target is set";
    ledge->rotationCase = 0;
    Step();
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_TRUE(ledge->hangingFree);
    EXPECT_GE(ledge->pushOffTime, 0.3f);
}

// The glide after a let-go lasts exactly 15 steps, away from the wall.
TEST_F(LetGo, ThePushOffLastsFifteenSteps) {
    LedgeClimbController* ledge = Hang();
    Jump();
    Step();
    ASSERT_FALSE(ledge->grabbedOn);
    ledge->GetComponent<PlayerController>()->SetEnabled(false);  // only the glide moves the body
    int gliding = ledge->pushOffTime < 0.3f ? 1 : 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        gliding += ledge->pushOffTime < 0.3f ? 1 : 0;
    }
    EXPECT_EQ(gliding, 15);
    const float z = ledge->transform()->position().z;
    EXPECT_LT(z, 0.09f);
}

}  // namespace
}  // namespace controllers::test
