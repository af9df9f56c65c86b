/*
 * Steps ball joints through the physics simulation: a ten-segment rope that hangs, is pushed once
 * and swings back, and a single body tied to a fixed point in the world. BuildChain joins each
 * body to the one made just before it, so the kinematic top segment has to come first. Both tests
 * create the Runtime before their bodies and advance it one fixed step at a time.
 */
#include "PhysicsFixtures.h"

#include "engine/core/Objects.h"
#include "engine/physics/BallJoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::test;

namespace {

// A rope of `count` segments one metre apart hanging from a kinematic top segment at y = 10; each
// segment hangs from the one above by its top end.
std::vector<Rigidbody*> BuildChain(int count) {
    std::vector<Rigidbody*> segments;
    for (int i = 0; i < count; ++i) {
        Rigidbody* segment =
            MakeBoxBody(fmt::format("Segment{}", i), {0.0f, 10.0f - static_cast<float>(i), 0.0f}, {0.2f, 0.9f, 0.2f});
        // Keeps the swing in the x-y plane, on which the exact z == 0 check in the rope test
        // relies.
        segment->SetConstraints(RigidbodyConstraints::FreezePositionZ);
        segment->SetDrag(0.1f);
        if (i == 0) {
            segment->SetIsKinematic(true);
        } else {
            auto* joint = segment->gameObject()->AddComponent<BallJoint>();
            // The joint sits midway between two centres: for segment 1 at y = 9 that is 9.5, half
            // a metre below segment 0. The boxes are 0.9 m tall, so neighbours start with a 0.1 m
            // gap.
            joint->SetAnchor({0.0f, 0.5f, 0.0f});
            joint->SetConnectedBody(segments.back());
            joint->SetSwingLimit(60.0f);
        }
        segments.push_back(segment);
    }
    // The lowest segments lose drag, below zero for the last ones.
    for (int i = 7; i < count; ++i) segments[static_cast<std::size_t>(i)]->SetDrag(0.1f - 0.1f * static_cast<float>(i));
    return segments;
}

}  // namespace

TEST(BallJoint, AnchoredChainSwingsAfterOnePush) {
    Runtime runtime;
    std::vector<Rigidbody*> chain = BuildChain(10);
    Rigidbody* last = chain.back();
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(last->transform()->position().y, 1.0f, 0.02f) << "hangs still before the push";
    last->AddForce({60.0f, 0.0f, 0.0f});

    float maxX = 0.0f;
    int turnStep = -1;
    float previousX = last->transform()->position().x;
    for (int step = 0; step < 250; ++step) {
        runtime.RunFrameWithFixedSteps(1);
        const float x = last->transform()->position().x;
        maxX = std::max(maxX, x);
        // Records only the first step that moves back, and only once the rope has passed 0.1 m, so
        // jitter near rest does not count as a swing.
        if (turnStep < 0 && maxX > 0.1f && x < previousX) turnStep = step;
        previousX = x;
        // Still a chain: neighbours stay joined (anchors within a few centimetres).
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const Vector3 top = chain[i]->GetComponent<BallJoint>()->WorldAnchor();
            const Vector3 bottom = chain[i - 1]->transform()->TransformPoint({0.0f, -0.5f, 0.0f});
            ASSERT_LT(Vector3::Distance(top, bottom), 0.05f) << "segment " << i << " at step " << step;
        }
        ASSERT_TRUE(std::isfinite(x));
        EXPECT_EQ(last->transform()->position().z, 0.0f);
    }
    EXPECT_GT(maxX, 0.3f) << "the push swings the rope";
    EXPECT_GT(turnStep, 0) << "and it swings back";
    EXPECT_LT(previousX, maxX - 0.1f);
    EXPECT_TRUE(chain.front()->transform()->position() == Vector3(0.0f, 10.0f, 0.0f)) << "the anchor stays";
}

TEST(BallJoint, JoinsToTheWorldAndBreaksOffWithItsBody) {
    Runtime runtime;
    // Without gravity the joint is what bends the body's path, so the body must fly straight once
    // the joint is gone.
    Physics::SetGravity(Vector3::zero());
    Rigidbody* body = MakeBoxBody("Bob", {0.0f, 5.0f, 0.0f}, Vector3::one());
    auto* joint = body->gameObject()->AddComponent<BallJoint>();
    joint->SetAnchor({0.0f, 2.0f, 0.0f});  // a fixed point 2 m above
    joint->SetSwingLimit(180.0f);
    body->SetVelocity({2.0f, 0.0f, 0.0f});
    for (int i = 0; i < 50; ++i) runtime.RunFrameWithFixedSteps(1);
    // It circles the world point (0, 7, 0) instead of flying off.
    EXPECT_NEAR(Vector3::Distance(body->worldCenterOfMass(), {0.0f, 7.0f, 0.0f}), 2.0f, 0.05f);
    EXPECT_GT(body->transform()->position().y, 5.1f);

    DestroyImmediate(joint);
    // Read after the joint is destroyed; a joint still pulling would change this x within the ten
    // steps.
    const Vector3 velocity = body->velocity();
    for (int i = 0; i < 10; ++i) runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(body->velocity().x, velocity.x, 1e-4f) << "free again: straight on";
}
