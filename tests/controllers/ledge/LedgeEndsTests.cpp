#include "tests/controllers/ledge/LedgeFixture.h"

namespace controllers::test {
namespace {

using engine::Vector3;

class LedgeEnds : public LedgeWorld {
protected:
    // Hanging at the face, the player off, the climber's own step left out: each test calls
    // CheckClimbSides itself on the flags it sets.
    LedgeClimbController* Hang() {
        Platform();
        LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
        ledge->grabbedOn = true;
        Step(2);
        ledge->SetEnabled(false);
        ledge->stepsSinceContact = 10.0f;
        ledge->shimmySpeed = 1.0f;
        ledge->surfaceLevelDetected = ledge->surfaceLevelDetectedLeft = ledge->surfaceLevelDetectedRight = true;
        ledge->ledgeDetected = ledge->ledgeDetectedLeft = ledge->ledgeDetectedRight = false;
        ledge->leftSideOpen = ledge->rightSideOpen = false;
        ledge->currentStatesOfVariables.leftMovementPossible = true;
        ledge->currentStatesOfVariables.rightMovementPossible = true;
        return ledge;
    }
};

// A shimmy that sticks (moved 0.0001 to 0.01 at the same height) while the ledge goes on ends
// there, until the stick pushes the other way.
TEST_F(LedgeEnds, AStuckShimmySetsTheEndFlag) {
    LedgeClimbController* ledge = Hang();
    Stick(1.0f, 0.0f);
    Step();
    for (auto [moved, ends] : {std::pair{0.0f, false}, {0.02f, false}, {0.005f, true}}) {
        ledge->rightEndReached = false;
        ledge->stuckPushArmed = false;
        ledge->rotationAfterClimbStep = ledge->transform()->rotation();
        ledge->lastClimbCheckPosition = ledge->transform()->position() - Vector3(moved, 0.0f, 0.0f);
        ledge->CheckClimbSides();
        EXPECT_EQ(ledge->rightEndReached, ends) << moved;
    }
    ledge->CheckClimbSides();
    EXPECT_TRUE(ledge->rightEndReached) << "kept while the stick still pushes right";
    Stick(-1.0f, 0.0f);
    Step();
    ledge->CheckClimbSides();
    EXPECT_FALSE(ledge->rightEndReached);
}

// Armed, with the surface found on all three lines: the body is put back at the distance it was
// measured at, a 0.3 measurement giving about 0.31 off the wall.
TEST_F(LedgeEnds, TheArmedPlacementKeepsTheWallDistance) {
    LedgeClimbController* ledge = Hang();
    ledge->stuckPushArmed = true;
    ledge->wallDistance = 0.3f;
    ledge->lastClimbCheckPosition = ledge->transform()->position();
    ledge->rotationAfterClimbStep = ledge->transform()->rotation();
    ledge->CheckClimbSides();
    EXPECT_NEAR(0.6f - ledge->transform()->position().z, 0.3f * 0.07f / (0.2601f * 0.2601f), 1e-4f);
    EXPECT_NEAR(ledge->transform()->position().z, 0.6f - 0.31f, 0.01f);
}

}  // namespace
}  // namespace controllers::test
