#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/animation/Animator.h"
#include "game/controllers/climbing/WalkOffSearch.h"

#include <tuple>

namespace controllers::test {
namespace {

using engine::Vector3;

// A block 4 m tall whose top is at y = 4 and whose edge face, toward +z, is at z = 0; the body
// stands on it 1 m short of the edge, facing the edge. `floorBelow`: ground 1.5 m under the top,
// too close for a hang.
class WalkOff : public LedgeWorld {
protected:
    LedgeClimbController* OnTheBlock(Body body, bool floorBelow = false, const std::string& tag = "", float x = 0.0f) {
        engine::BoxCollider* block = Box("Block", {x, 2.0f, -1.5f}, {4.0f, 4.0f, 3.0f});
        if (!tag.empty()) block->gameObject()->SetTag(tag);
        if (floorBelow) Box("Floor", {x, 2.0f, 3.0f}, {4.0f, 1.0f, 6.0f});
        return Spawn(body, {x, 4.0f, -1.0f});
    }

    struct Walk {
        int glideSteps = 0;
        bool sawBack2 = false;
    };
    // Walks forward with the stick held until the body hangs (or `frames` pass).
    Walk WalkOffEdge(LedgeClimbController* ledge, int frames = 90) {
        Walk walk;
        Stick(0.0f, 1.0f);
        for (int i = 0; i < frames && !ledge->grabbedOn; ++i) {
            Step();
            walk.glideSteps += ledge->turnBack ? 1 : 0;
            walk.sawBack2 = walk.sawBack2 || ledge->back2 || ledge->grabbedOn;
        }
        return walk;
    }
};

class WalkOffBodies : public WalkOff, public ::testing::WithParamInterface<std::tuple<Body, bool>> {};

// Straight off the edge with the stick held: the body turns about to face the edge, glides down to
// the hold height and hangs. With `stayUpright` the glide is cut at 25 steps; without it the glide
// runs until the body has arrived and turned.
TEST_P(WalkOffBodies, StraightOffAnEdgeTurnsBackAndHangs) {
    const auto [body, upright] = GetParam();
    LedgeClimbController* ledge = OnTheBlock(body);
    ledge->stayUpright = upright;
    const Walk walk = WalkOffEdge(ledge);
    ASSERT_TRUE(ledge->grabbedOn);
    EXPECT_TRUE(walk.sawBack2);
    EXPECT_TRUE(ledge->grabBackOnStraight);
    EXPECT_FALSE(ledge->canGrabBackOn);
    if (upright) {
        EXPECT_LE(walk.glideSteps, 25);
    } else {
        EXPECT_GT(walk.glideSteps, 25) << "no step limit: the half turn needs more than 25 steps";
    }
    const Vector3 p = ledge->transform()->position();
    EXPECT_NEAR(p.y, 2.0f + ledge->adjustedOnLedgeHeight / 10.0f, 0.02f) << "hangs 2 m under the top";
    EXPECT_GT(p.z, 0.0f) << "in front of the face";
    EXPECT_LT(p.z, 0.6f);
    EXPECT_NEAR(ledge->transform()->eulerAngles().y, 180.0f, 1.0f) << "facing the face";
    // A face square to the walk: 90 degrees from the right axis, the second turn animation.
    EXPECT_NEAR(ledge->grabBackOnTurnAngle, 90.0f, 0.5f);
    Step(10);
    EXPECT_TRUE(ledge->grabbedOn) << "the hang holds";
}

INSTANTIATE_TEST_SUITE_P(Bodies, WalkOffBodies,
                         ::testing::Combine(::testing::Values(Body::Mover, Body::Rigidbody), ::testing::Bool()));

// The turn animation: "ledgeState" 1 below 90 degrees between the right axis and the face, else 2.
TEST_F(WalkOff, TheTurnAnimationFollowsTheFaceAngle) {
    const struct {
        float blockYaw;  // degrees; the face turns with the block
        float ledgeState;
    } cases[] = {{0.0f, 2.0f}, {30.0f, 1.0f}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockYaw);
        x += 20.0f;
        Box("Block", {x, 2.0f, -1.5f}, {4.0f, 4.0f, 3.0f}, engine::Quaternion::Euler(0.0f, c.blockYaw, 0.0f));
        LedgeClimbController* ledge = Spawn(Body::Mover, {x, 4.0f, -1.0f});
        auto* animator = ledge->GetComponent<engine::Animator>();
        Stick(0.0f, 1.0f);
        ASSERT_TRUE(StepUntil([&] { return ledge->turnBack; }, 60));
        EXPECT_EQ(animator->GetFloat("ledgeState"), c.ledgeState);
        Stick(0.0f, 0.0f);
        Step();
        engine::Destroy(ledge->gameObject());
    }
}

// Walk-offs that must not turn back: the space below the edge is taken, the edge is claimed by
// surface climbing, or grabbing back on is switched off.
TEST_F(WalkOff, NoTurnBackWhereTheEdgeCannotBeHung) {
    struct Case {
        const char* name;
        bool floorBelow;
        std::string tag;
        bool allowGrabbingBack;
    };
    const Case cases[] = {
        {"floor 1.5 m below", true, "", true},
        {"claimed by surface climbing", false, "Ladder", true},
        {"grabbing back on off", false, "", false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgeClimbController* ledge = OnTheBlock(Body::Mover, c.floorBelow, c.tag, x += 20.0f);
        ledge->walkingOffLedgeDetectors.allowGrabbingBackOnToLedges = c.allowGrabbingBack;
        const Walk walk = WalkOffEdge(ledge, 60);
        EXPECT_EQ(walk.glideSteps, 0);
        EXPECT_FALSE(walk.sawBack2);
        EXPECT_LT(ledge->transform()->position().y, 3.9f) << "walked off";
    }
}

// "Jump" during the glide lets go with the push-off away from the wall.
TEST_F(WalkOff, JumpDuringTheGlideLetsGo) {
    LedgeClimbController* ledge = OnTheBlock(Body::Mover);
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return ledge->turnBack; }, 60));
    Step(3);
    input->TapKey(Now(), engine::KeyCode::Space);
    Step();
    EXPECT_FALSE(ledge->turnBack);
    EXPECT_FALSE(ledge->grabbedOn);
    EXPECT_LT(ledge->pushOffTime, 0.3f);
    EXPECT_TRUE(ledge->GetComponent<PlayerController>()->enabled()) << "the grab scripts are restored";
}

// Both side searches would match: the left-hand detectors are tried first and give the case right.
// Thin fins under the edge, ahead-left and ahead-right of the feet, are what the side tiers meet.
TEST_F(WalkOff, LeftHandDetectorsFirstGiveTheCaseRight) {
    LedgeClimbController* ledge = OnTheBlock(Body::Mover);
    Box("FinLeft", {-0.125f, 3.85f, 0.45f}, {0.02f, 0.3f, 0.9f});
    Box("FinRight", {0.125f, 3.85f, 0.45f}, {0.02f, 0.3f, 0.9f});
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return ledge->turnBack; }, 60));
    EXPECT_TRUE(ledge->grabBackOnRight);
    EXPECT_FALSE(ledge->grabBackOnLeft);
    EXPECT_FALSE(ledge->grabBackOnStraight);
}

// The shared side search: tier order, the backward cast from tier 2 on, tier 1's confirmation.
TEST(WalkOffSideSearch, TiersAndConfirmation) {
    // Points tell the casts apart: x is the tier, y the cast (0 forward, 1 backward).
    std::array<WalkOffTier, 3> tiers;
    for (int k = 0; k < 3; ++k) {
        const float x = static_cast<float>(k + 1);
        tiers[k] = {{x, 0.0f, 0.0f}, {x, 0.0f, 1.0f}, {x, 1.0f, 0.0f}, {x, 1.0f, 1.0f}};
    }
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> misses;  // (tier, 0 forward / 1 backward / 2 reverse)
        bool found;
    };
    const Case cases[] = {
        {"tier 1 with its confirmation", {}, true},
        {"the confirmation is tier 1's backward cast", {{1, 1}}, false},
        {"tier 1 reverse misses, tier 2 matches", {{1, 2}}, true},
        {"tier 3 when tier 2's backward cast misses", {{1, 0}, {2, 1}}, true},
        {"tiers 2 and 3 need their backward casts", {{1, 0}, {2, 1}, {3, 1}}, false},
        {"no tier", {{1, 0}, {2, 0}, {3, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto counts = [&](const Vector3& from, const Vector3& to) {
            const int tier = static_cast<int>(from.x);
            const int cast = from.y == 1.0f ? 1 : from.z == 1.0f ? 2 : 0;
            (void)to;
            for (const auto& [t, k] : c.misses) {
                if (t == tier && k == cast) return false;
            }
            return true;
        };
        EXPECT_EQ(WalkOffSideSearch(tiers, counts), c.found);
    }
}

}  // namespace
}  // namespace controllers::test
