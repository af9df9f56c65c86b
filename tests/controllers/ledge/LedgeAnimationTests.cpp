/*
 * Checks the animator state, parameters and playback speed that follow from hanging, shimmying,
 * climbing up and letting go. The tests start from Hang, then move the stick, tap a key or write
 * climber fields directly, and step frames before reading the animator, since a written field
 * shows there only once a step has run.
 */
#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/animation/Animator.h"

#include <cmath>

namespace controllers::test {
namespace {

using engine::Vector3;

class LedgeAnimation : public LedgeWorld {
protected:
    // Skips the fall and the contact by setting the flag on a body already placed at the face. In
    // dereferences the animator stored here, so Hang has to run first.
    LedgeClimbController* Hang() {
        Platform();
        LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
        ledge->grabbedOn = true;
        Step(2);
        animator = ledge->GetComponent<engine::Animator>();
        return ledge;
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    engine::Animator* animator = nullptr;
};

TEST_F(LedgeAnimation, HangingAndShimmying) {
    LedgeClimbController* ledge = Hang();
    EXPECT_TRUE(In("LedgeMovement"));
    EXPECT_TRUE(animator->GetBool("onLedge"));
    Stick(1.0f, 0.0f);
    Step(3);
    EXPECT_EQ(animator->GetFloat("ledgeSpeed"), 1.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    ledge->movingDetectors.moveSpeed = 6.0f;
    Step();
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);

    // Ground under the right side after a push right blocks it: the shimmy's speed parameter
    // eases toward 0.
    ledge->movingDetectors.moveSpeed = 3.0f;
    const Vector3 p = ledge->transform()->position();
    // Spans p.x + 0.15 to p.x + 0.65 with its top at p.y, so it lies wholly to the right and
    // leaves the left side free.
    Box("Rise", {p.x + 0.4f, p.y - 0.3f, p.z}, {0.5f, 0.6f, 0.4f});
    Step();
    EXPECT_TRUE(ledge->rightGroundBlocked);
    EXPECT_FALSE(ledge->canMoveRight);
    EXPECT_TRUE(ledge->canMoveLeft);
    float last = animator->GetFloat("ledgeSpeed");
    for (int i = 0; i < 5; ++i) {
        Step();
        // Strictly less on each of five steps: a jump straight to 0 would fail on the second.
        EXPECT_LT(animator->GetFloat("ledgeSpeed"), last);
        last = animator->GetFloat("ledgeSpeed");
    }
    EXPECT_EQ(ledge->shimmySpeed, 0.0f);
}

// Mended: a zero burst length makes the shimmy's playback speed infinite; it is not written.
TEST_F(LedgeAnimation, NoNonFiniteSpeedIsWritten) {
    LedgeClimbController* ledge = Hang();
    ledge->movingDetectors.burstLength = 0.0f;
    ledge->movingDetectors.moveInBursts = false;
    Stick(1.0f, 0.0f);
    Step(3);
    EXPECT_TRUE(std::isfinite(animator->speed));
    // The same check for a ledge switch, with a distance of zero.
    ledge->switchingLedge = true;
    ledge->switchDistance = 0.0f;
    Step();
    EXPECT_TRUE(std::isfinite(animator->speed));
}

TEST_F(LedgeAnimation, AClimbFromAHighHangPlaysFaster) {
    LedgeClimbController* ledge = Hang();
    ledge->onLedgeHeight = 1.84f;
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return ledge->climbingUp; }, 5));
    EXPECT_EQ(animator->GetFloat("ledgeState"), 3.0f);
    EXPECT_NEAR(animator->speed, 1.1f * 4.0f * 0.25f, 1e-5f);
    ASSERT_TRUE(StepUntil([&] { return !ledge->climbingUp; }, 60));
    Step();
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

TEST_F(LedgeAnimation, LettingGoReturnsToTheStartState) {
    LedgeClimbController* ledge = Hang();
    ASSERT_TRUE(In("LedgeMovement"));
    input->TapKey(Now(), engine::KeyCode::Space);
    Step(3);
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_FALSE(animator->GetBool("onLedge"));
    // Without this, two hashes of 0 would satisfy the comparison below.
    EXPECT_NE(ledge->startStateHash, 0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, ledge->startStateHash);
}

}  // namespace
}  // namespace controllers::test
