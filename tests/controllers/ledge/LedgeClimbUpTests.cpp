#include "tests/controllers/ledge/LedgeFixture.h"

namespace controllers::test {
namespace {

using engine::Vector3;

using ClimbUp = LedgeWorld;

// From the hang with the stick pushed up: onto the top, the player back on, dust at the feet.
TEST_F(ClimbUp, FromTheHangOntoTheTop) {
    Platform();
    LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
    engine::GameObject* dust = engine::GameObject::Create("Dust");
    dust->SetActive(false);
    ledge->dustEffect = dust;
    ledge->grabbedOn = true;
    Step(2);
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return ledge->climbingUp; }, 5));
    EXPECT_FALSE(ledge->grabbedOn);
    ledge->transform()->SetRotation(engine::Quaternion::Euler(10.0f, 0.0f, 5.0f));
    int steps = 0;
    bool uprightForward = true;
    while (ledge->climbingUp && steps < 60) {
        Step();
        ++steps;
        if (ledge->climbingUp && !ledge->climbOverRequested) {
            const Vector3 e = ledge->transform()->eulerAngles();
            uprightForward = uprightForward && e.x == 0.0f && e.z == 0.0f;
        }
    }
    EXPECT_FALSE(ledge->climbingUp);
    EXPECT_LE(steps, 50);
    EXPECT_TRUE(uprightForward);
    const Vector3 p = ledge->transform()->position();
    EXPECT_GT(p.y, 1.9f);
    EXPECT_GT(p.z, 0.6f);
    EXPECT_TRUE(ledge->GetComponent<PlayerController>()->enabled());
    int copies = 0;
    engine::VisitObjectsOfType<engine::Transform>(true, [&](engine::Transform* t) {
        if (t->gameObject() != dust && t->gameObject()->name().starts_with("Dust")) {
            ++copies;
            EXPECT_NEAR(t->position().y, p.y + 0.05f, 0.05f);
        }
        return false;
    });
    EXPECT_EQ(copies, 1);
}

// Nothing to move: the climb ends by its time limit, 50 steps with the defaults, and a climb
// from the ground casts nothing for the hang.
TEST_F(ClimbUp, TheTimeLimitEndsAClimbThatCannotMove) {
    engine::GameObject* object = engine::GameObject::Create("Body");
    auto* ledge = object->AddComponent<LedgeClimbController>();
    ledge->scriptsToDisableOnGrab.clear();
    Step();
    ledge->climbOverRequested = true;
    ledge->ledgeTopPoint = {0.0f, 5.0f, 5.0f};
    auto& seen = Observe();
    int steps = 0;
    do {
        ledge->ClimbUpOverLedge();
        ++steps;
    } while (ledge->climbingUp && steps < 100);
    EXPECT_EQ(steps, 50);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ledge->climbOverRequested);
    ledge->ClimbUpOverLedge();
    EXPECT_EQ(ledge->climbUpTime, 0.0f);
}

}  // namespace
}  // namespace controllers::test
