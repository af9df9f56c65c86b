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
