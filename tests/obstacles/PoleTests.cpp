#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/obstacles/PolePlatform.h"
#include "game/runner/Controller.h"
#include "game/runner/PoleControl.h"
#include "tests/support/ObstacleFixtures.h"
#include "tests/support/ObstacleRunner.h"

#include <gtest/gtest.h>

using namespace engine;
using game::Controller;
using game::PlayerState;
using game::PoleControl;
using game::PolePlatform;
using game::PoleType;
using obstacle_test::MakeWith;
namespace ot = obstacle_test;

namespace {

// A pole trigger standing on the ground at x, 6 high.
PolePlatform* MakePole(float x, const Vector3& exitForce, bool disabledXVelocity = false) {
    return MakeWith<PolePlatform>("Pole", {x, 0, 0}, [&](PolePlatform& pole, GameObject& o) {
        o.SetLayer(ot::kObstacleLayer);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({0, 3, 0});
        box->SetSize({0.6f, 6, 2});
        pole.poleType = PoleType::Dance;
        pole.downGravity = 30.0f;
        pole.exitForce = exitForce;
        pole.exitDirection = {1, 0, 0};
        pole.disabledXVelocity = disabledXVelocity;
    });
}

PoleControl& Control(Controller& runner) {
    return *runner.GetComponent<PoleControl>();
}

}  // namespace

// The pole's height is its box's height times its own scale; the design-time jump starts at the
// jump range between bottom and top.
TEST(PolePlatform, TopAndJumpStartFollowTheBox) {
    Runtime runtime;
    GameObject* stand = GameObject::Create("Stand");
    stand->transform()->SetPosition({10, 1, 0});
    auto* pole = MakeWith<PolePlatform>(
        "Pole", {10, 1, 0},
        [](PolePlatform& p, GameObject& o) {
            o.transform()->SetLocalPosition(Vector3::zero());
            o.transform()->SetLocalScale({1, 2, 1});
            o.AddComponent<BoxCollider>()->SetSize({0.5f, 3, 1});
            p.jumpRange = 0.25f;
        },
        stand->transform());
    EXPECT_EQ(pole->GetPoleBottom(), (Vector3{10, 1, 0}));
    EXPECT_EQ(pole->GetPoleTop(), (Vector3{10, 7, 0}));
    EXPECT_EQ(pole->GetJumpStartPoint(), (Vector3{10, 2.5f, 0}));
    EXPECT_EQ(pole->Coll.get(), pole->GetComponent<BoxCollider>()) << "the box is found on first use";
}

// A runner falling into a pole is snapped to its x, pulled down without the controller's movement,
// and at the foot runs on in the exit direction; the same pole is not grabbed again.
TEST(PoleControl, SlidesDownToTheFootThenRunsOn) {
    Runtime runtime;
    ot::Ground();
    PolePlatform* pole = MakePole(3.0f, {4, 8, 0});
    Controller* runner = ot::Runner({2.6f, 5, 1});
    runner->SetMoveDirection({0.2f, 0, 0});  // drifting slowly into the pole

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() == PlayerState::OnPole; }));
    EXPECT_FLOAT_EQ(ot::Position(*runner).x, 3.0f);
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::down());
    EXPECT_TRUE(runner->GetAnimBool("OnPole"));
    EXPECT_EQ(runner->GetCurrentAnim()->GetInteger("PoleType"), 1);
    EXPECT_EQ(runner->GetLastPlatform(), pole);

    ASSERT_TRUE(ot::RunUntil(runtime, [&] { return runner->GetState() != PlayerState::OnPole; }));
    EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
    EXPECT_FALSE(runner->GetAnimBool("OnPole"));
    EXPECT_EQ(ot::Position(*runner).z, 0.0f);
    EXPECT_NEAR(ot::Position(*runner).x, 3.0f, 1e-4f) << "the controller did not move it while sliding";
    EXPECT_LT(ot::Position(*runner).y, 1.0f);
}

// Grabbed while already standing on the ground, the runner is at the foot at once.
TEST(PoleControl, GrabOnTheGroundEndsAtOnce) {
    Runtime runtime;
    ot::Ground();
    PolePlatform* pole = MakePole(0.0f, {4, 8, 0});
    Controller* runner = ot::Runner({0.2f, 0.95f, 0});
    runtime.RunFrameWithFixedSteps(1);
    runner->SetMoveDirection(Vector3::left());
    Control(*runner).StartPole(*pole);
    EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
    EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
    EXPECT_FALSE(runner->GetAnimBool("OnPole"));
}

// Jumping off zeroes the velocity, turns the runner to the exit direction and applies the exit
// force alone (no jump power); a pole with disabledXVelocity also switches the move force off.
TEST(PoleControl, JumpOffUsesOnlyTheExitForce) {
    for (const bool disabled : {false, true}) {
        Runtime runtime;
        PolePlatform* pole = MakePole(0.0f, {4, 8, 0}, disabled);
        Controller* runner = ot::Runner({0, 5, 0});
        Control(*runner).StartPole(*pole);
        runtime.RunFrameWithFixedSteps(1);
        ASSERT_EQ(runner->GetState(), PlayerState::OnPole);

        EXPECT_TRUE(runner->Jump());
        EXPECT_EQ(runner->GetState(), PlayerState::OnAir);
        EXPECT_EQ(runner->GetMoveDirection(), Vector3::right());
        EXPECT_TRUE(runner->GetAnimBool("isJumped"));
        EXPECT_FALSE(runner->GetAnimBool("OnPole"));
        EXPECT_EQ(runner->moveForceDisabled, disabled);

        runtime.RunFrameWithFixedSteps(1);
        const Vector3 velocity = ot::Body(*runner).velocity();
        SCOPED_TRACE(testing::Message() << "disabledXVelocity " << disabled);
        // The slide's last pull, added at the end of the previous frame, is taken up with gravity.
        EXPECT_NEAR(velocity.y, 8.0f - (ot::kGravity + 30.0f) * 0.02f, 1e-3f);
        if (disabled)
            EXPECT_NEAR(velocity.x, 4.0f, 1e-4f) << "no horizontal drive";
        else
            EXPECT_GT(velocity.x, 4.0f) << "the move force pulls toward run speed";

        // The slide routine was stopped by the jump.
        runtime.RunFor(0.5);
        EXPECT_NE(runner->GetState(), PlayerState::OnPole);
    }
}
