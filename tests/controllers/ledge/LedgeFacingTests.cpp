#include "tests/controllers/ledge/LedgeFixture.h"

namespace controllers::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A body hanging at the platform's face (z = 0.6), at x.
class Facing : public LedgeWorld {
protected:
    LedgeClimbController* HangAt(float x, float yaw = 0.0f) {
        LedgeClimbController* ledge = Spawn(Body::Mover, {x, 0.006f, 0.09f}, yaw);
        ledge->grabbedOn = true;
        ledge->canGrabBackOn = false;
        return ledge;
    }
    static float Yaw(const LedgeClimbController* ledge) { return ledge->transform()->eulerAngles().y; }
    static float YawOff(float yaw, float expected) { return std::fabs(std::remainder(yaw - expected, 360.0f)); }
};

// Hanging askew at a straight wall, the facing turns the body square to it.
TEST_F(Facing, SquareToAStraightWall) {
    for (float yaw : {20.0f, -20.0f}) {
        SCOPED_TRACE(yaw);
        engine::BoxCollider* platform = Platform();
        LedgeClimbController* ledge = HangAt(0.0f, yaw);
        ledge->facingProbeRequested = true;  // as after any step off the ledge
        Step(60);
        EXPECT_TRUE(ledge->grabbedOn);
        EXPECT_LT(YawOff(Yaw(ledge), 0.0f), 1.0f);
        engine::Destroy(ledge->gameObject());
        engine::Destroy(platform->gameObject());
        Step();
    }
}

// Shimmying round corners: past the platform's end the body turns to face its side (outer
// corner); into a wing that meets the face it turns to face the wing (inner corner); where the
// ledge goes on bent by 30 degrees it turns with the bend. It keeps hanging all the way.
TEST_F(Facing, ShimmyingTurnsRoundCorners) {
    enum class Next { Air, Wing, Bend };
    const struct {
        const char* name;
        Next next;
        float startX;
        int frames;
        float yaw;  // degrees the body faces at the end
    } cases[] = {{"outer", Next::Air, 1.2f, 120, 270.0f},
                 {"inner", Next::Wing, 0.0f, 120, 90.0f},
                 {"30 degree bend", Next::Bend, 1.2f, 130, 330.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::BoxCollider* platform = Platform();
        engine::BoxCollider* next = nullptr;
        if (c.next == Next::Wing) next = Box("Wing", {2.0f, 1.0f, -1.0f}, {1.0f, 2.0f, 3.2f});
        if (c.next == Next::Bend) {
            // Its face starts where the platform's ends (x = 2, z = 0.6) and turns 30 degrees away.
            next = Box("Bend", {2.982f, 1.0f, 2.899f}, {4.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, -30.0f, 0.0f));
        }
        LedgeClimbController* ledge = HangAt(c.startX);
        Step(2);
        Stick(1.0f, 0.0f);
        bool held = true;
        for (int i = 0; i < c.frames; ++i) {
            Step();
            held = held && ledge->grabbedOn;
        }
        EXPECT_TRUE(held);
        EXPECT_LT(YawOff(Yaw(ledge), c.yaw), 3.0f);
        Stick(0.0f, 0.0f);
        engine::Destroy(ledge->gameObject());
        engine::Destroy(platform->gameObject());
        if (next != nullptr) engine::Destroy(next->gameObject());
        Step();
    }
}

// While the body turns the rules wait (the last target stands), unless the stick reverses: then
// they run on the next step although the turn has not settled.
TEST_F(Facing, RulesWaitWhileTurningUnlessTheStickReverses) {
    Platform();
    LedgeClimbController* ledge = HangAt(0.0f);
    Step(2);
    Stick(1.0f, 0.0f);
    Step(5);
    constexpr int kSentinel = 99;  // no rule has this number
    ledge->rotationCase = kSentinel;
    const auto nudge = [&] {
        ledge->transform()->SetRotation(ledge->transform()->rotation() * Quaternion::Euler(0.0f, 2.0f, 0.0f));
    };
    for (int i = 0; i < 5; ++i) {
        nudge();
        Step();
        EXPECT_EQ(ledge->rotationCase, kSentinel) << "step " << i;
    }
    Stick(-1.0f, 0.0f);
    bool flipped = false;
    for (int i = 0; i < 20 && ledge->rotationCase == kSentinel; ++i) {
        nudge();
        Step();
        flipped = flipped || ledge->horizontalFlipped;
    }
    EXPECT_TRUE(flipped);
    EXPECT_NE(ledge->rotationCase, kSentinel);
}

// No rule finds a wall and ground blocks both sides: the body lets go, without a push-off.
TEST_F(Facing, NoWallAndNoSideLetsGoWithoutPushOff) {
    Box("Ground", {0.0f, -0.5f, 0.0f}, {4.0f, 0.8f, 4.0f});  // top 0.1 under the feet
    LedgeClimbController* ledge = HangAt(0.0f);
    ledge->facingProbeRequested = true;
    Step();
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_EQ(ledge->rotationCase, 23);
    EXPECT_GE(ledge->pushOffTime, 0.3f);
    EXPECT_TRUE(ledge->GetComponent<PlayerController>()->enabled());
}

// "Nothing in front" now applies on its own: once the facing finds no rule while a side may still
// be moved to, the body hangs free and drops without a push-off.
TEST_F(Facing, NothingInFrontLetsGoOnceNoRuleApplies) {
    LedgeClimbController* ledge = HangAt(0.0f);
    ledge->facingProbeRequested = true;
    ledge->canMoveLeft = true;
    Step();
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_TRUE(ledge->hangingFree);
    EXPECT_EQ(ledge->rotationCase, 0);
    EXPECT_GE(ledge->pushOffTime, 0.3f);
}

// A low post in front, turned 30 degrees: rule 2 finds it at arm height while its follow-up casts
// higher up both miss. The target then comes from the post's own face (a miss has no normal to
// look along).
TEST_F(Facing, AFollowUpMissKeepsTheMatchedWall) {
    Box("Post", {0.0f, 0.8f, 0.8f}, {0.4f, 0.4f, 0.4f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    LedgeClimbController* ledge = HangAt(0.0f);
    ledge->facingProbeRequested = true;
    Step();
    EXPECT_EQ(ledge->rotationCase, 2);
    EXPECT_LT(YawOff(ledge->rotationTarget.eulerAngles().y, 30.0f), 0.5f);
}

}  // namespace
}  // namespace controllers::test
