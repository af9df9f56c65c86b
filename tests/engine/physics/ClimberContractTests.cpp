// Engine facts the climbing controllers lean on.
#include "PhysicsFixtures.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(ClimberContract, ContactsReachSwitchedOffScripts) {
    Runtime runtime;
    MakeFloor();
    Rigidbody* body = MakeCapsuleBody("Body", {0.0f, 1.2f, 0.0f});
    std::vector<std::string> journal;
    // The listener is switched off before the first step, so whatever it logs arrived while it was
    // disabled.
    Listen(body->gameObject(), journal, "off")->SetEnabled(false);
    // A fall of 0.2 takes about 0.2 s, so half a second is enough to land.
    runtime.RunFor(0.5);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "off.CollisionEnter(Floor)");
}

TEST(ClimberContract, LastMovePositionOfAStepWins) {
    Runtime runtime;
    Rigidbody* body = MakeCapsuleBody("Body", {0.0f, 5.0f, 0.0f});
    body->SetUseGravity(false);
    body->MovePosition({1.0f, 5.0f, 0.0f});
    // The three targets differ on separate axes, so adding or blending them would show up as a
    // wrong x or y.
    body->MovePosition({0.0f, 6.0f, 0.0f});
    body->MovePosition({0.0f, 5.0f, 2.0f});
    runtime.RunFrameWithFixedSteps(1);
    for (const Vector3& p : {body->position(), body->transform()->position()}) {
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.y, 5.0f, 1e-4f);
        EXPECT_NEAR(p.z, 2.0f, 1e-4f);
    }
}

// A body at rest moved a little each step, with its rotation written through the transform in
// between (as a climber turning to its wall does), follows every move.
TEST(ClimberContract, RestingBodyFollowsEachMovePosition) {
    Runtime runtime;
    Rigidbody* body = MakeCapsuleBody("Body", {0.0f, 5.0f, 0.0f});
    body->SetUseGravity(false);
    for (int i = 1; i <= 10; ++i) {
        // Each target builds on the position the last step reached, so one lost move would leave
        // every later height 0.05 short; ten moves end at 5.5.
        body->MovePosition(body->position() + Vector3(0.0f, 0.05f, 0.0f));
        // Writes back the rotation just read: the pose does not change, but the write itself must
        // not cancel the move still waiting for the step.
        body->transform()->SetRotation(body->transform()->rotation());
        runtime.RunFrameWithFixedSteps(1);
        ASSERT_NEAR(body->transform()->position().y, 5.0f + 0.05f * static_cast<float>(i), 1e-4f) << i;
    }
}

TEST(ClimberContract, MissedLinecastLeavesAnEmptyHit) {
    Runtime runtime;
    MakeFloor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    // Shows that the hit was really filled, since the same variable is reused below and the miss
    // has to clear it.
    ASSERT_NE(hit.normal, Vector3::zero());
    EXPECT_FALSE(Physics::Linecast({0.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, hit));
    EXPECT_EQ(hit.normal, Vector3::zero());
    EXPECT_EQ(hit.point, Vector3::zero());
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace engine::test
