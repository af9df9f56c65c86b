// Ball joints between bodies that nothing collides with are solved as whole chains: they must
// swing as rigid pendulums do, keep their joints closed, hold their swing limits, sleep and wake
// as one, and survive a body leaving the middle of a chain.

#include "PhysicsFixtures.h"

#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BallJoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

constexpr float kStep = 0.02f;

// A body with only a trigger on it (so nothing collides with it) at `position`, hanging from
// `parent` (null: the world) by a joint 1 above its centre, free to move in the x-y plane only.
Rigidbody* HangSegment(const std::string& name, const Vector3& position, Rigidbody* parent, float swingLimit = 180.0f,
                       float twistLimit = 180.0f) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* trigger = object->AddComponent<BoxCollider>();
    trigger->SetSize({0.3f, 2.0f, 0.3f});
    trigger->SetIsTrigger(true);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionZ);
    auto* joint = object->AddComponent<BallJoint>();
    joint->SetAnchor({0.0f, 1.0f, 0.0f});
    joint->SetConnectedBody(parent);
    joint->SetSwingLimit(swingLimit);
    joint->SetTwistLimit(twistLimit);
    return body;
}

// `count` segments 2 apart hanging from the world point (0, 10, 0).
std::vector<Rigidbody*> HangChain(int count, float swingLimit = 180.0f, float twistLimit = 180.0f) {
    std::vector<Rigidbody*> chain;
    for (int i = 0; i < count; ++i) {
        chain.push_back(HangSegment(fmt::format("Segment{}", i), {0.0f, 9.0f - 2.0f * static_cast<float>(i), 0.0f},
                                    chain.empty() ? nullptr : chain.back(), swingLimit, twistLimit));
    }
    return chain;
}

// The largest distance between a joint's point on its body and the same point on its parent.
float WidestJoint(const std::vector<Rigidbody*>& chain) {
    float widest = Vector3::Distance(chain[0]->transform()->TransformPoint({0.0f, 1.0f, 0.0f}), {0.0f, 10.0f, 0.0f});
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Vector3 top = chain[i]->transform()->TransformPoint({0.0f, 1.0f, 0.0f});
        const Vector3 bottom = chain[i - 1]->transform()->TransformPoint({0.0f, -1.0f, 0.0f});
        widest = std::max(widest, Vector3::Distance(top, bottom));
    }
    return widest;
}

// Steps between the first two passes of `body` through x = 0 going left.
int SwingSteps(Runtime& runtime, const Rigidbody& body, int limit) {
    std::vector<int> passes;
    float lastX = body.transform()->position().x;
    for (int step = 1; step <= limit && passes.size() < 2; ++step) {
        runtime.RunFrameWithFixedSteps(1);
        const float x = body.transform()->position().x;
        if (lastX > 0.0f && x <= 0.0f) passes.push_back(step);
        lastX = x;
    }
    return passes.size() == 2 ? passes[1] - passes[0] : -1;
}

}  // namespace

// One body on a joint 1 above its centre is a physical pendulum: with the 0.1 x mass moment of
// inertia a body without solid colliders has, a small swing takes 2 pi sqrt(1.1 / g) = 2.104 s.
TEST(JointChain, SingleLinkSwingsWithThePendulumPeriod) {
    Runtime runtime;
    std::vector<Rigidbody*> chain = HangChain(1);
    runtime.RunFrameWithFixedSteps(1);
    chain[0]->AddForce({15.0f, 0.0f, 0.0f});  // 0.3 m/s: about 6 degrees of swing
    const int steps = SwingSteps(runtime, *chain[0], 400);
    const float period = 2.0f * Mathf::PI * std::sqrt(1.1f / 9.81f);
    EXPECT_NEAR(static_cast<float>(steps) * kStep, period, 0.03f);
    EXPECT_LT(WidestJoint(chain), 1e-3f);
}

// A longer chain kicked hard at its lower end bends and whips; its joints stay closed and it does
// not grow longer than its links, with or without a swing limit (the limit only bends it less).
TEST(JointChain, PushedChainKeepsItsJointsAndLengthAndItsSwingLimit) {
    struct Case {
        float swingLimit;
        float allowedBend;  // degrees between neighbours: a kick turns a link 14 degrees in one step
    };
    for (const Case c : {Case{180.0f, 180.0f}, Case{20.0f, 26.0f}}) {
        SCOPED_TRACE(c.swingLimit);
        Runtime runtime;
        std::vector<Rigidbody*> chain = HangChain(6, c.swingLimit);
        runtime.RunFrameWithFixedSteps(1);
        float widest = 0.0f;
        float lowest = 10.0f;
        float bend = 0.0f;
        for (int step = 0; step < 300; ++step) {
            if (step % 50 == 0) chain.back()->AddForce({600.0f, 0.0f, 0.0f});
            runtime.RunFrameWithFixedSteps(1);
            widest = std::max(widest, WidestJoint(chain));
            lowest = std::min(lowest, chain.back()->transform()->TransformPoint({0.0f, -1.0f, 0.0f}).y);
            for (std::size_t i = 1; i < chain.size(); ++i) {
                bend = std::max(bend, Vector3::Angle(chain[i]->transform()->up(), chain[i - 1]->transform()->up()));
            }
            ASSERT_TRUE(std::isfinite(chain.back()->transform()->position().x));
        }
        // A joint opens within a step at 12 rad/s (the step's rotation is not a straight line) and is
        // closed again over the next steps; general joints open by 14 cm in this case.
        EXPECT_LT(widest, 0.1f) << "joints stay closed under 12 m/s kicks";
        EXPECT_GE(lowest, -2.03f) << "no longer than its six links of 2";
        EXPECT_LT(bend, c.allowedBend);
        EXPECT_GT(bend, 15.0f) << "the kicks do bend it";
    }
}

// Joints that Bullet keeps (a twist limit) beside chained ones, anywhere along the chain: every
// joint stays closed.
TEST(JointChain, ChainsMixedWithOtherJointsKeepEveryJointClosed) {
    for (const std::size_t limited : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(limited);
        Runtime runtime;
        std::vector<Rigidbody*> chain = HangChain(5);
        chain[limited]->GetComponent<BallJoint>()->SetTwistLimit(90.0f);
        runtime.RunFrameWithFixedSteps(1);
        chain.back()->AddForce({100.0f, 0.0f, 0.0f});
        float widest = 0.0f;
        for (int step = 0; step < 200; ++step) {
            runtime.RunFrameWithFixedSteps(1);
            widest = std::max(widest, WidestJoint(chain));
        }
        EXPECT_LT(widest, 0.05f);
    }
}

// A chain at rest falls asleep as a whole and a push on one body wakes all of them.
TEST(JointChain, SleepsAndWakesAsOne) {
    Runtime runtime;
    std::vector<Rigidbody*> chain = HangChain(4);
    for (int step = 0; step < 400; ++step) runtime.RunFrameWithFixedSteps(1);
    for (Rigidbody* body : chain) EXPECT_TRUE(body->IsSleeping()) << body->gameObject()->name();
    chain.back()->AddForce({50.0f, 0.0f, 0.0f});
    runtime.RunFrameWithFixedSteps(1);
    runtime.RunFrameWithFixedSteps(1);
    for (Rigidbody* body : chain) EXPECT_FALSE(body->IsSleeping()) << body->gameObject()->name();
    EXPECT_GT(chain[0]->transform()->position().x, 0.0f) << "the top moves with the kicked end";
}

// A body taken out of the middle of a swinging chain: the part above still hangs, joined, and the
// part below, whose joint lost its body, hangs from the world point where that joint was made.
TEST(JointChain, BodyLeavingTheMiddleLeavesTwoWorkingParts) {
    Runtime runtime;
    std::vector<Rigidbody*> chain = HangChain(5);
    runtime.RunFrameWithFixedSteps(1);
    chain.back()->AddForce({100.0f, 0.0f, 0.0f});
    for (int step = 0; step < 20; ++step) runtime.RunFrameWithFixedSteps(1);
    DestroyImmediate(chain[2]->gameObject());
    for (int step = 0; step < 200; ++step) runtime.RunFrameWithFixedSteps(1);
    const std::vector<Rigidbody*> top = {chain[0], chain[1]};
    EXPECT_LT(WidestJoint(top), 1e-2f);
    for (Rigidbody* body : {chain[0], chain[1], chain[3], chain[4]}) {
        EXPECT_GT(body->transform()->position().y, -2.0f) << body->gameObject()->name() << " did not fall away";
    }
    const Vector3 joined3 = chain[3]->transform()->TransformPoint({0.0f, -1.0f, 0.0f});
    const Vector3 joined4 = chain[4]->transform()->TransformPoint({0.0f, 1.0f, 0.0f});
    EXPECT_LT(Vector3::Distance(joined3, joined4), 1e-2f);
}
