#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/physics/Rigidbody.h"

namespace controllers::test {
namespace {

using engine::Vector3;

// The walk-off block (top y = 4, edge face toward +z at z = 0) over a floor at y = 0, the body on
// the block facing the edge with jumping off allowed.
class JumpOff : public LedgeWorld {
protected:
    LedgeClimbController* AtTheEdge(Body body = Body::Mover) {
        Box("Block", {0.0f, 2.0f, -1.5f}, {4.0f, 4.0f, 3.0f});
        Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        LedgeClimbController* ledge = Spawn(body, {0.0f, 4.0f, -1.0f});
        ledge->walkingOffLedgeDetectors.allowJumpingOffLedges = true;
        return ledge;
    }
    static int LandingCopies() {
        int copies = 0;
        engine::VisitObjectsOfType<engine::Transform>(true, [&](engine::Transform* t) {
            const engine::GameObject* object = t->gameObject();
            if (object->name().starts_with("LedgeLanding") && object->activeSelf()) ++copies;
            return false;
        });
        return copies;
    }
};

// A full push off the edge jumps: the velocity is armed at the edge and re-armed while the feet are
// still on it, the body glides out and up, and lands with one landing effect. Below the stick's
// threshold the same walk-off turns back and hangs instead.
TEST_F(JumpOff, AFullPushJumpsOffAndLandsWithOneEffect) {
    LedgeClimbController* ledge = AtTheEdge();
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return ledge->jumpOffVelocity != Vector3::zero(); }, 40));
    EXPECT_EQ(ledge->jumpOffVelocity, Vector3(0.0f, 7.0f, 2.0f)) << "forward × 2 + up × 7";
    EXPECT_FALSE(ledge->turnBack);
    int armedSteps = 0;
    while (!ledge->jumpingOffLedge && armedSteps < 20) {
        EXPECT_EQ(ledge->jumpOffVelocity, Vector3(0.0f, 7.0f, 2.0f)) << "re-armed at the edge";
        Step();
        ++armedSteps;
    }
    ASSERT_TRUE(ledge->jumpingOffLedge);
    float top = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            top = std::max(top, ledge->transform()->position().y);
            return !ledge->jumpingOffLedge;
        },
        120));
    EXPECT_GT(top, 4.8f) << "rose off the edge";
    EXPECT_GT(ledge->transform()->position().z, 5.0f) << "carried forward";
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_EQ(LandingCopies(), 1);
    EXPECT_FALSE(ledge->landingEffectPending);
    Step(10);
    EXPECT_EQ(LandingCopies(), 1) << "once";
}

TEST_F(JumpOff, BelowTheStickThresholdTheWalkOffTurnsBack) {
    LedgeClimbController* ledge = AtTheEdge();
    Stick(0.0f, 0.9f);  // shaped to 0.81 of full, under 95 %
    ASSERT_TRUE(StepUntil([&] { return ledge->grabbedOn; }, 90));
    EXPECT_EQ(ledge->jumpOffVelocity, Vector3::zero());
    EXPECT_EQ(LandingCopies(), 0);
}

// The glide runs while the body rises less than 0.2 per step; a faster rise drops it.
TEST_F(JumpOff, TheGlideStopsWhileTheBodyRisesFast) {
    const struct {
        float rise;  // m lifted before the step
        bool gliding;
    } cases[] = {{0.1f, true}, {0.3f, false}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rise);
        LedgeClimbController* ledge = Spawn(Body::Mover, {x += 20.0f, 20.0f, 0.0f});
        Step();  // the height bookkeeping starts
        ledge->jumpOffVelocity = {0.0f, 0.0f, 2.0f};
        ledge->jumpingOffLedge = true;
        Step(3);
        ASSERT_TRUE(ledge->jumpingOffLedge);
        const Vector3 before = ledge->transform()->position() + Vector3(0.0f, c.rise, 0.0f);
        ledge->transform()->SetPosition(before);
        Step();
        EXPECT_EQ(ledge->jumpingOffLedge, c.gliding);
        EXPECT_EQ(ledge->transform()->position().z > before.z + 0.02f, c.gliding) << "carried forward";
    }
}

// A rigid body's gravity is off while it hangs and comes back after, when it had it while free;
// one that had none keeps none.
TEST_F(JumpOff, ARigidBodysGravityIsOffOnTheLedgeAndRestoredAfter) {
    for (bool gravityWhileFree : {true, false}) {
        SCOPED_TRACE(gravityWhileFree);
        LedgeClimbController* ledge = Spawn(Body::Rigidbody, {gravityWhileFree ? 20.0f : 40.0f, 20.0f, 0.0f});
        auto* body = ledge->GetComponent<engine::Rigidbody>();
        body->SetUseGravity(gravityWhileFree);
        Step();
        ledge->grabbedOn = true;
        Step();
        EXPECT_FALSE(body->useGravity());
        ledge->grabbedOn = false;
        Step();
        EXPECT_EQ(body->useGravity(), gravityWhileFree);
    }
}

}  // namespace
}  // namespace controllers::test
