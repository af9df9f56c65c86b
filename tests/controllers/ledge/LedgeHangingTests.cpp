#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/physics/CharacterMover.h"

namespace controllers::test {
namespace {

using engine::Vector3;

class Hanging : public LedgeWorld {
protected:
    // A body hanging at the platform's face: the grab as a contact leaves it.
    LedgeClimbController* Hang() {
        Platform();
        LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
        ledge->grabbedOn = true;
        ledge->canGrabBackOn = false;
        return ledge;
    }
    static int Count(const engine::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const engine::LogEntry& entry : log.entries()) n += entry.message == text ? 1 : 0;
        return n;
    }
};

const std::string kMissingGrapple =
    "<color=red>The script to disable on grab named: </color>\"Grapple\"<color=red> was not found on the "
    "player</color>";
const std::string kMissingMover =
    "<color=red>The script to enable on grab named: </color>\"CharacterMover\"<color=red> was not found on the "
    "player</color>";

// A missing name is reported once per hang, at the step after the hang begins; a component that
// is not a script counts as missing and is not switched.
TEST_F(Hanging, MissingGrabScriptsAreReportedOncePerHang) {
    LedgeClimbController* ledge = Hang();
    ledge->scriptsToDisableOnGrab = {"PlayerController", "Grapple"};
    ledge->scriptsToEnableOnGrab = {"CharacterMover"};
    auto* mover = ledge->GetComponent<engine::CharacterMover>();
    engine::LogCapture log;
    Step(5);
    EXPECT_EQ(Count(log, kMissingGrapple), 1);
    EXPECT_EQ(Count(log, kMissingMover), 1);
    EXPECT_FALSE(ledge->GetComponent<PlayerController>()->enabled());
    EXPECT_TRUE(mover->enabled());

    ledge->grabbedOn = false;
    Step(2);
    ledge->grabbedOn = true;
    Step(3);
    EXPECT_EQ(Count(log, kMissingGrapple), 2);
}

TEST_F(Hanging, EmptyListsSwitchAndLogNothing) {
    LedgeClimbController* ledge = Hang();
    ledge->scriptsToDisableOnGrab.clear();
    engine::LogCapture log;
    Step(3);
    EXPECT_TRUE(ledge->GetComponent<PlayerController>()->enabled());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(Hanging, TheStickShimmiesAlongTheLedgeAndALockPinsIt) {
    LedgeClimbController* ledge = Hang();
    Step(2);
    const Vector3 hung = ledge->transform()->position();
    Stick(1.0f, 0.0f);
    Step();
    EXPECT_NEAR(ledge->shimmySpeed, 0.3f, 1e-6f) << "the first step of a burst";
    EXPECT_TRUE(ledge->canMoveLeft);
    EXPECT_TRUE(ledge->canMoveRight);
    Step(10);
    const Vector3 moved = ledge->transform()->position();
    EXPECT_GT(moved.x, hung.x + 0.05f);
    EXPECT_NEAR(moved.y, hung.y, 1e-4f) << "pinned to the hold height";
    Stick(0.0f, 0.0f);
    Step();
    EXPECT_EQ(ledge->shimmySpeed, 0.0f);

    ledge->movingDetectors.sideScrolling.lockMovementOnXAxis = true;
    ledge->movingDetectors.sideScrolling.xValue = 0.3f;
    ledge->shimmySpeed = 2.0f;
    ledge->ledgeVelocity = {1.0f, 0.0f, 1.0f};
    Step();
    EXPECT_FLOAT_EQ(ledge->transform()->position().x, 0.3f);
    EXPECT_EQ(ledge->shimmySpeed, 0.0f);
    EXPECT_EQ(ledge->ledgeVelocity.x, 0.0f);
    EXPECT_EQ(ledge->ledgeVelocity.z, 1.0f);
}

// Without bursts a half push moves at a quarter of the speed; no ledge point, no move.
TEST_F(Hanging, ShimmySpeeds) {
    LedgeClimbController* ledge = Hang();
    ledge->movingDetectors.moveInBursts = false;
    Step(2);
    Stick(0.6f, 0.0f);
    Step();
    const float h = engine::Input::GetAxis("Horizontal");
    EXPECT_FLOAT_EQ(ledge->shimmySpeed, 3.0f);
    EXPECT_NEAR(ledge->ledgeVelocity.magnitude(), 3.0f * h * h, 1e-4f);

    ledge->rightLedgePoint = Vector3::zero();
    ledge->canMoveRight = true;
    ledge->ledgeVelocity = Vector3::zero();
    const Vector3 before = ledge->transform()->position();
    ledge->ShimmyRight();
    EXPECT_EQ(ledge->ledgeVelocity, Vector3::zero());
    EXPECT_EQ(ledge->transform()->position(), before);
}

// Nothing under the ground probes: both sides open; ground rising under the trailing side only
// pushes the body a tenth of a unit away each step.
TEST_F(Hanging, GroundUnderTheSides) {
    LedgeClimbController* ledge = Hang();
    Step(2);
    EXPECT_TRUE(ledge->canMoveLeft && ledge->canMoveRight);
    EXPECT_FALSE(ledge->leftGroundBlocked || ledge->rightGroundBlocked);
    const float x = ledge->transform()->position().x;
    // The last push went right; a block then rises under the left side, within the short probe.
    ledge->lastPushRight = true;
    Box("Rise", {-0.4f, -0.3f, 0.09f}, {0.5f, 0.6f, 0.4f});
    Step();
    EXPECT_FALSE(ledge->canMoveLeft || ledge->canMoveRight);
    EXPECT_FALSE(ledge->leftGroundBlocked);
    EXPECT_NEAR(ledge->transform()->position().x, x + 0.1f, 1e-4f);
}

// The player's side-scrolling facing follows the hanging body's yaw.
TEST_F(Hanging, HangingSetsThePlayersSideScrollingFacing) {
    LedgeClimbController* ledge = Hang();
    auto* player = ledge->GetComponent<PlayerController>();
    struct Case {
        bool lockX, lockZ;
        float yaw, facing, rotation;
    };
    for (const Case& c : {Case{true, false, 180.0f, -1.0f, 180.0f}, Case{true, false, 0.0f, 1.0f, 0.0f},
                          Case{false, true, 90.0f, 1.0f, 90.0f}, Case{false, true, 270.0f, -1.0f, -90.0f},
                          Case{true, true, 90.0f, 7.0f, 7.0f}, Case{false, false, 90.0f, 7.0f, 7.0f}}) {
        player->movement.sideScrolling.lockMovementOnXAxis = c.lockX;
        player->movement.sideScrolling.lockMovementOnZAxis = c.lockZ;
        player->horizontalValue = 7.0f;
        player->bodyRotation = 7.0f;
        ledge->transform()->SetRotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        ledge->HangOnLedge();
        EXPECT_EQ(player->horizontalValue, c.facing) << c.yaw;
        EXPECT_EQ(player->bodyRotation, c.rotation) << c.yaw;
    }
}

// Each probe pass runs every step; with the gate open it casts the 810 path and 198 target
// segments of an empty neighbourhood, with it closed none, and the rotation timer counts on.
TEST_F(Hanging, TheSwitchProbesRunBehindTheirGate) {
    engine::GameObject* object = engine::GameObject::Create("Body");
    auto* ledge = object->AddComponent<LedgeClimbController>();
    Step();
    ledge->grabbedOn = true;
    ledge->scriptsToDisableOnGrab.clear();
    auto& seen = Observe();
    ledge->RunLedgeSwitchProbes();
    EXPECT_EQ(seen.size(), 810u + 198u);
    EXPECT_FLOAT_EQ(ledge->rotationStillTime, 0.01f);
    for (auto close : {+[](LedgeClimbController& c) { c.grabbedOn = false; },
                       +[](LedgeClimbController& c) { c.switchingLedge = true; },
                       +[](LedgeClimbController& c) { c.ledgeSwitchingDetectors.allowLedgeSwitching = false; }}) {
        close(*ledge);
        seen.clear();
        ledge->RunLedgeSwitchProbes();
        EXPECT_TRUE(seen.empty());
        ledge->grabbedOn = true;
        ledge->switchingLedge = false;
        ledge->ledgeSwitchingDetectors.allowLedgeSwitching = true;
    }
    object->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 10.0f, 0.0f));
    ledge->RunLedgeSwitchProbes();
    EXPECT_EQ(ledge->rotationStillTime, 0.0f);
}

// The detector lines per group and show flag (the switch tiers draw nothing by default).
TEST_F(Hanging, DetectorLinesPerShowFlag) {
    engine::GameObject* object = engine::GameObject::Create("Body");
    auto* ledge = object->AddComponent<LedgeClimbController>();
    engine::DebugDrawRecorder& recorder = engine::DebugDrawRecorder::Current();
    const auto lines = [&] {
        Step();
        return recorder.LastFrameLines().size();
    };
    EXPECT_EQ(lines(), 41u);
    ledge->leftGroundBlocked = true;
    EXPECT_EQ(lines(), 42u);
    ledge->rightGroundBlocked = true;
    EXPECT_EQ(lines(), 43u);
    ledge->leftGroundBlocked = ledge->rightGroundBlocked = false;

    ledge->climbingDetectors.showSurfaceLevelRays = true;
    ledge->climbingDetectors.showNonLedgeSurfaceDetectionRays = true;
    ledge->blockingDetectors.showRotationBlockingRays = true;
    ledge->blockingDetectors.showMovementBlockingRays = true;
    ledge->blockingDetectors.showAngleDetectionRays = true;
    ledge->walkingOffLedgeDetectors.showJumpOffLedgesRays = true;
    EXPECT_EQ(lines(), 73u);
    ledge->leftGroundBlocked = ledge->rightGroundBlocked = true;
    EXPECT_EQ(lines(), 75u);
    ledge->leftGroundBlocked = ledge->rightGroundBlocked = false;

    // The main groups alone, whatever their own flags say, and no switch tier.
    ledge->showMainRaysOnly = true;
    ledge->climbingDetectors.showClimbDetectionRays = false;
    ledge->movingDetectors.showMovingRays = false;
    ledge->movingDetectors.showGroundRays = false;
    ledge->walkingOffLedgeDetectors.showGrabBackOnToLedgesRays = false;
    ledge->ledgeSwitchingDetectors.showFirstLedgeSwitchingRays = true;
    EXPECT_EQ(lines(), 41u);

    ledge->showMainRaysOnly = false;
    EXPECT_EQ(lines(), 32u + 204u);
}

}  // namespace
}  // namespace controllers::test
