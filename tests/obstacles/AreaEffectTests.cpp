#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/Teleport.h"
#include "game/runner/Controller.h"
#include "tests/support/ObstacleFixtures.h"
#include "tests/support/ObstacleRunner.h"

#include <gtest/gtest.h>

using namespace engine;
using game::BreakForce;
using game::Controller;
using game::FlipPlatform;
using game::ForceArea;
using game::PlayerState;
using game::Teleport;
using obstacle_test::MakeWith;
using obstacle_test::Marker;
namespace ot = obstacle_test;

namespace {

// Gives the object a box collider: a trigger on the obstacle layer or solid ground.
void AddBox(GameObject& object, const Vector3& size, bool trigger) {
    object.SetLayer(trigger ? ot::kObstacleLayer : ot::kGroundLayer);
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
}

ForceArea* MakeArea(const Vector3& position, const Vector3& size, float speed, float jump) {
    return MakeWith<ForceArea>("ForceArea", position, [&](ForceArea& area, GameObject& o) {
        AddBox(o, size, true);
        area.speedMultiplier = speed;
        area.jumpMultiplier = jump;
    });
}

}  // namespace

// A teleport moves the runner and turns it to the exit direction; its velocity is kept.
TEST(Teleport, MovesTheRunnerAndKeepsItsVelocity) {
    Runtime runtime;
    Transform* target = Marker("Target", {40, 6, 0});
    MakeWith<Teleport>("Teleport", {0, 3, 0}, [&](Teleport& t, GameObject& o) {
        AddBox(o, {1, 2, 2}, true);
        t.teleportPosition = target;
        t.exitDirection = {-1, 0, 0};
    });
    Controller* runner = ot::Runner({-1.5f, 3, 0});
    ot::Body(*runner).SetVelocity({12, 0, 0});

    ASSERT_TRUE(ot::RunUntil(
        runtime, [&] { return ot::Position(*runner).x > 30.0f; }, 30));
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::left());
    EXPECT_NEAR(ot::Position(*runner).y, 6.0f, 0.1f);
    EXPECT_GT(ot::Body(*runner).velocity().x, 10.0f) << "still moving the way it came";
}

// A teleport without a target is refused when it wakes and leaves runners alone.
TEST(Teleport, WithoutTargetIsRefused) {
    Runtime runtime;
    LogCapture log;
    Teleport* teleport = MakeWith<Teleport>("Teleport", Vector3::zero(), [](Teleport&, GameObject&) {});
    EXPECT_TRUE(log.Contains("component 'Teleport': field 'teleportPosition'"));
    Controller* runner = ot::Runner({5, 5, 0});
    teleport->TeleportPlayer(*runner);
    EXPECT_EQ(ot::Position(*runner), (Vector3{5, 5, 0}));
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
}

// Running across a speed surface multiplies the speed factor while in contact and divides it back
// out on leaving (× 2, then × 0.5); standing on it sets "isFlipPlatform".
TEST(SpeedSurface, MultipliesWhileInContactAndRestores) {
    Runtime runtime;
    ot::Ground({-10, -0.5f, 0}, {20, 1, 4});
    ot::Ground({20, -0.5f, 0}, {20, 1, 4});
    MakeWith<FlipPlatform>("SpeedSurface", {5, -0.5f, 0}, [](FlipPlatform& f, GameObject& o) {
        AddBox(o, {10, 1, 4}, false);
        f.speedMultiplier = 2.0f;
    });
    Controller* runner = ot::Runner({-3, 0.95f, 0});
    runner->UpdateSpeedMultiplier(1.5f);

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetSpeedMultiplier() > 2.0f; }));
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 3.0f);
    ASSERT_TRUE(ot::RunUntil(
        runtime, [&] { return runner->GetAnimBool("isFlipPlatform"); }, 60));
    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return ot::Position(*runner).x > 14.0f; }));
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.5f);
    EXPECT_FALSE(runner->GetAnimBool("isFlipPlatform"));
}

// A surface with factor 0 could never be divided back out: refused at load, it changes no speed.
TEST(SpeedSurface, ZeroFactorIsRefusedAndInert) {
    Runtime runtime;
    LogCapture log;
    ot::Ground({20, -0.5f, 0}, {20, 1, 4});
    MakeWith<FlipPlatform>("SpeedSurface", {0, -0.5f, 0}, [](FlipPlatform&, GameObject& o) {
        AddBox(o, {20, 1, 4}, false);
    });
    EXPECT_TRUE(log.Contains("object 'SpeedSurface': component 'FlipPlatform': field 'speedMultiplier'"));
    Controller* runner = ot::Runner({0, 0.95f, 0});
    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return ot::Position(*runner).x > 14.0f; }));
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
}

// Inside a force area the speed and jump power carry its factors once (a second area changes
// nothing), the double jump is used up and a jump in the air is refused; landing on plain ground
// ends it.
TEST(ForceArea, ScalesOnceAndRefusesJumpsInTheAir) {
    Runtime runtime;
    ot::Ground();
    MakeArea({0, 4, 0}, {6, 4, 2}, 0.5f, 1.5f);
    MakeArea({0, 4, 0}, {6, 4, 2}, 0.25f, 3.0f);
    Controller* runner = ot::Runner({0, 4, 0});
    runner->SetDoubleJump(true);

    ASSERT_TRUE(ot::RunUntil(
        runtime, [&] { return runner->IsAreaForceApplyed(); }, 5));
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), ot::kJumpPower * 1.5f);
    EXPECT_TRUE(runner->IsDoubleJumped());
    ASSERT_EQ(runner->GetState(), PlayerState::OnAir);
    EXPECT_FALSE(runner->Jump()) << "no jump while airborne in a force area";

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() == PlayerState::OnGround; }));
    EXPECT_FALSE(runner->IsAreaForceApplyed());
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), ot::kJumpPower);
}

// On ground that carries the force area the factors stay; a jump there is allowed, and the next
// one only once 1.1 s have passed (the area puts the last jump time 1 s ahead).
TEST(ForceArea, GroundAreaKeepsFactorsAndDelaysTheNextJump) {
    Runtime runtime;
    MakeWith<ForceArea>("AreaGround", {0, -0.5f, 0}, [](ForceArea& area, GameObject& o) {
        AddBox(o, {200, 1, 4}, false);
        area.speedMultiplier = 0.5f;
        area.jumpMultiplier = 1.5f;
    });
    MakeArea({0, 1, 0}, {200, 2, 2}, 0.5f, 1.5f);
    Controller* runner = ot::Runner({0, 0.95f, 0});
    runner->jumpPower = 5.0f;  // a short hop: back on the ground well within the second
    ASSERT_TRUE(ot::RunUntil(runtime, [&] {
        return runner->IsAreaForceApplyed() && runner->GetState() == PlayerState::OnGround && runner->IsJumped();
    }));
    runtime.RunFor(0.2);
    EXPECT_TRUE(runner->IsAreaForceApplyed()) << "the area's own ground keeps it";
    EXPECT_TRUE(runner->Jump());
    const float jumped = Time::time();
    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() == PlayerState::OnAir; }));
    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() == PlayerState::OnGround; }));
    EXPECT_LT(Time::time() - jumped, 1.0f);
    EXPECT_FALSE(runner->Jump()) << "on the ground, but the last jump is set a second ahead";
    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return Time::time() - jumped > 1.12f; }));
    ASSERT_EQ(runner->GetState(), PlayerState::OnGround);
    EXPECT_TRUE(runner->Jump());
}

// Factors of 0 could never be divided back out: such an area is refused at load and applies nothing.
TEST(ForceArea, ZeroFactorIsRefusedAndInert) {
    Runtime runtime;
    LogCapture log;
    ForceArea* area = MakeArea({0, 4, 0}, {6, 4, 2}, 1.0f, 0.0f);
    EXPECT_TRUE(log.Contains("component 'ForceArea': field 'jumpMultiplier': must not be 0"));
    Controller* runner = ot::Runner({0, 4, 0});
    area->ApplyAreaForce(*runner);
    runtime.RunFrameWithFixedSteps(2);
    EXPECT_FALSE(runner->IsAreaForceApplyed());
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), ot::kJumpPower);
}

// A break force adds its direction times its power to the runner's velocity at once.
TEST(BreakForce, PushesTheRunnerByAVelocityChange) {
    Runtime runtime;
    MakeWith<BreakForce>("BreakForce", {0, 5, 0}, [](BreakForce& b, GameObject& o) {
        AddBox(o, {1, 3, 2}, true);
        b.breakPower = 6.0f;
        b.breakDirection = {-1, 0.5f, 0};
    });
    EXPECT_EQ(MakeWith<BreakForce>("Spare", {50, 50, 0},
                                   [](BreakForce& b, GameObject&) {
                                       b.breakPower = 2;
                                       b.breakDirection = {0, 1, 0};
                                   })
                  ->GetBreakDirection(),
              (Vector3{0, 2, 0}));
    Controller* runner = ot::Runner({0, 5, 0});
    runtime.RunFrameWithFixedSteps(1);  // the trigger is entered
    const Vector3 before = ot::Body(*runner).velocity();
    runtime.RunFrameWithFixedSteps(1);  // the push is taken up
    const Vector3 after = ot::Body(*runner).velocity();
    EXPECT_NEAR(after.y - before.y, 3.0f - ot::kGravity * 0.02f, 1e-3f);
    EXPECT_LT(after.x, before.x - 5.0f);
}
