#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/Trampoline.h"
#include "game/runner/Controller.h"
#include "tests/support/ObstacleFixtures.h"
#include "tests/support/ObstacleRunner.h"

#include <gtest/gtest.h>

using namespace engine;
using game::Controller;
using game::PlayerState;
using game::Trampoline;
using obstacle_test::MakeWith;
namespace ot = obstacle_test;

namespace {

Trampoline* MakePad(const Vector3& position, const Vector3& direction, int power, bool disabledXVelocity) {
    return MakeWith<Trampoline>("Trampoline", position, [&](Trampoline& pad, GameObject& o) {
        o.SetLayer(ot::kObstacleLayer);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2, 0.5f, 2});
        pad.jumpDirection = direction;
        pad.jumpPower = power;
        pad.disabledXVelocity = disabledXVelocity;
    });
}

}  // namespace

// The bounce is the direction times the power; the runner is sent left only for a leftward bounce.
TEST(Trampoline, BounceAndMoveDirection) {
    Runtime runtime;
    struct Case {
        Vector3 direction;
        Vector3 bounce, move;
    };
    const Case cases[] = {
        {{-0.5f, 1, 0}, {-6, 12, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, 12, 0}, {1, 0, 0}},
        {{0.25f, 1, 0}, {3, 12, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Trampoline* pad = MakePad(Vector3::zero(), c.direction, 12, false);
        EXPECT_EQ(pad->GetJumpDirection(), c.bounce);
        EXPECT_EQ(pad->GetMoveDirection(), c.move);
    }
}

// The design-time paths start at the pad's top centre and its right and left edges, scaled by the
// pad's and its parent's scales.
TEST(Trampoline, PathStartPointsAcrossTheTop) {
    Runtime runtime;
    GameObject* group = GameObject::Create("Pads");
    group->transform()->SetLocalScale({2, 2, 1});
    auto* pad = MakeWith<Trampoline>(
        "Trampoline", Vector3::zero(),
        [](Trampoline&, GameObject& o) {
            o.transform()->SetLocalPosition({1, 0, 0});
            auto* box = o.AddComponent<BoxCollider>();
            box->SetSize({2, 0.5f, 2});
            box->SetCenter({0, 0.25f, 0});
        },
        group->transform());
    const auto points = pad->GetPathStartPoints();
    // Position (2, 0, 0) + centre (0, 0.25, 0) + half height 0.25 × 2: top at y 0.75; half width 2.
    EXPECT_EQ(points[0], (Vector3{2, 0.75f, 0}));
    EXPECT_EQ(points[1], (Vector3{4, 0.75f, 0}));
    EXPECT_EQ(points[2], (Vector3{0, 0.75f, 0}));
}

// A runner running onto a pad with disabledXVelocity is thrown by the bounce alone: (-6, 12) for
// direction (-0.5, 1) and power 12, turned left, without horizontal drive.
TEST(Trampoline, LaunchesARunnerThatRunsOntoIt) {
    Runtime runtime;
    ot::Ground();
    MakePad({2, 0.25f, 0}, {-0.5f, 1, 0}, 12, true);
    Controller* runner = ot::Runner({-2, 0.95f, 0});
    runtime.RunFor(0.2);  // the start-up jump time is left behind

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->moveForceDisabled; }));
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::left());
    EXPECT_FLOAT_EQ(runner->GetLastJumpTime(), Time::time());
    runtime.RunFrameWithFixedSteps(1);
    const Vector3 velocity = ot::Body(*runner).velocity();
    EXPECT_NEAR(velocity.x, -6.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, 12.0f - ot::kGravity * 0.02f, 1e-3f);
}

// Within 0.1 s of a jump the pad is ignored.
TEST(Trampoline, IgnoresARunnerThatJustJumped) {
    Runtime runtime;
    Controller* runner = ot::Runner({0, 3, 0});
    MakePad({0, 3, 0}, {0, 1, 0}, 12, true);
    runner->UpdateLastJumpTime();
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_FALSE(runner->moveForceDisabled);
    EXPECT_LT(ot::Body(*runner).velocity().y, 0.0f);
}
