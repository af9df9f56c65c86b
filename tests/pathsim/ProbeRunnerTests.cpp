// The test runner's probes: the state decision after a step, the wall strip, the break-force
// overlap, the ground below and the capsule's world ends.

#include "SimCourse.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/pathsim/PhysicsExtensions.h"

#include <gtest/gtest.h>

using engine::Vector3;
using game::PlayerState;
using pathsim_test::SimCourse;

namespace {

// The box is 1 wide, so areas centred at x = 0 and x = 0.6 cover -0.5 to 0.5 and 0.1 to 1.1, and a
// runner at 0.3 is in both. With a break power of 1 the push equals the given direction.
engine::GameObject* BreakArea(const char* name, const Vector3& at, const Vector3& push) {
    engine::GameObject* area = engine::GameObject::Create(name);
    area->SetLayer(10);
    area->transform()->SetPosition(at);
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 3.0f, 2.0f});
    box->SetIsTrigger(true);
    auto* force = area->AddComponent<game::BreakForce>();
    force->breakPower = 1.0f;
    force->breakDirection = push;
    return area;
}

// Compares whole messages, so a longer line that merely contains the text is not counted.
int Count(const engine::LogCapture& log, const std::string& message) {
    int count = 0;
    for (const engine::LogEntry& entry : log.entries()) count += entry.message == message ? 1 : 0;
    return count;
}

}  // namespace

TEST(ProbeRunner, TheWallProbeIsAStripCastAlongTheMoveDirection) {
    SimCourse course;
    game::CollisionCheck* runner = course.AwakeRunner({0.0f, 5.0f, 0.0f});
    runner->SetDirection(Vector3::left());
    std::vector<engine::QueryRecord> boxes;
    // The observer sees each physics query; keeping the box casts alone leaves the wall probe
    // apart from the ground and overlap queries.
    engine::Physics::SetQueryObserver([&](const engine::QueryRecord& q) {
        if (q.kind == engine::QueryKind::BoxCast) boxes.push_back(q);
    });
    runner->UpdatePlayerState();
    // The observer holds a reference to the local vector, so it has to be removed before the test
    // returns.
    engine::Physics::SetQueryObserver(nullptr);

    ASSERT_EQ(boxes.size(), 1u);
    // Half of the strip is 0.72 high, so for a runner at y = 5 it covers 4.28 to 5.72. The top and
    // bottom tenth of the 1.8 high body are left out.
    EXPECT_EQ(boxes[0].halfExtents, Vector3(0.0f, 1.8f * 0.4f, 0.0f));  // no width, no depth
    EXPECT_EQ(boxes[0].origin, Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(boxes[0].direction, Vector3::left());
    EXPECT_FLOAT_EQ(boxes[0].maxDistance, 0.6f);
    EXPECT_EQ(boxes[0].layerMask, 256);
}

TEST(ProbeRunner, DecidesTheStateFromTheCastsAfterAStep) {
    SimCourse course;
    course.runtime().RunFrames(10);
    course.Ground(-20.0f, 20.0f);
    course.Wall(0.5f, 10.0f, 0.0f);  // face at x = 0.5, beside a runner at x = 0
    // The box spans x -1.4 to -0.4 and y 5 to 7. A runner at (0, 5) facing left has its side 0.4
    // away, inside the probe's 0.6, while one on the floor passes below it.
    engine::GameObject* slide = course.Box("SlideSide", {-0.9f, 6.0f, 0.0f}, {1.0f, 2.0f, 2.0f});
    slide->AddComponent<game::SlidePlatform>();
    game::CollisionCheck* runner = course.AwakeRunner({0.0f, 0.95f, 0.0f});
    game::Controller* control = course.controller();
    engine::Rigidbody* body = runner->GetRigid();

    // Rising through the floor: not grounded (the wall ahead takes it up instead).
    control->UpdateState(PlayerState::OnAir);
    body->SetVelocity({0.0f, 5.0f, 0.0f});
    runner->SetDirection(Vector3::left());
    runner->UpdatePlayerState();
    EXPECT_EQ(control->GetState(), PlayerState::OnAir);

    // Settling on the floor: grounded, the double jump back, off a slide the speed factor is 1.
    control->SetDoubleJumpState(true);
    // Set to something other than 1, so that the reset on landing can be seen.
    control->speedMultiplier = 1.5f;
    body->SetVelocity({0.0f, -1.0f, 0.0f});
    runner->UpdatePlayerState();
    EXPECT_EQ(control->GetState(), PlayerState::OnGround);
    EXPECT_FALSE(control->IsDoubleJumped());
    EXPECT_EQ(control->GetSpeedMultiplier(), 1.0f);

    // Falling along the wall into it: ClimbingDown, the climb time taken only on the change.
    runner->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    runner->SetDirection(Vector3::right());
    control->UpdateState(PlayerState::OnAir);
    // The game clock does not give -1, so a changed value proves that the climb start was written.
    control->climbStartTime = -1.0f;
    body->SetVelocity({0.0f, -2.0f, 0.0f});
    runner->UpdatePlayerState();
    EXPECT_EQ(control->GetState(), PlayerState::ClimbingDown);
    EXPECT_EQ(control->climbStartTime, engine::Time::time());
    // Landing had left this flag false; it is true again once the runner is on the wall.
    EXPECT_TRUE(control->IsDoubleJumped());
    control->climbStartTime = -1.0f;
    // The runner is already ClimbingDown, so this second decision must leave the marker alone.
    // Otherwise the climb would seem to begin anew after each step.
    runner->UpdatePlayerState();
    EXPECT_EQ(control->climbStartTime, -1.0f);

    // A slide met side-on changes nothing.
    runner->SetDirection(Vector3::left());
    control->UpdateState(PlayerState::OnAir);
    control->speedMultiplier = 1.5f;
    runner->UpdatePlayerState();
    // Neither a climb nor a landing is decided, and the factor of 1.5 survives, in contrast to the
    // landing above.
    EXPECT_EQ(control->GetState(), PlayerState::OnAir);
    EXPECT_EQ(control->GetSpeedMultiplier(), 1.5f);
}

TEST(ProbeRunner, BreakForcesPushInOverlapOrderAndStopAtAColliderAlreadyMet) {
    SimCourse course;
    BreakArea("First", {0.0f, 5.0f, 0.0f}, {-6.0f, 3.0f, 0.0f});
    BreakArea("Second", {0.6f, 5.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    game::CollisionCheck* runner = course.AwakeRunner({0.3f, 5.0f, 0.0f});  // in both
    course.ClearLog();

    runner->UpdatePlayerState();  // the first in the overlap's order pushes, and only it
    ASSERT_EQ(runner->touchedColliders.size(), 1u);
    EXPECT_EQ(runner->touchedColliders[0]->gameObject()->name(), "First");
    // With automatic stepping off, exactly one step of 0.02 s runs, and the velocity is read
    // straight after the push takes effect.
    engine::Physics::SetAutoSimulation(false);
    engine::Physics::Simulate(0.02f);
    engine::Physics::SetAutoSimulation(true);
    // This is the first area's push alone. With the second added it would be (-4, 3, 0).
    EXPECT_EQ(runner->GetRigid()->velocity(), Vector3(-6.0f, 3.0f, 0.0f));

    // The step moved the runner by about 0.12 to x = 0.18, which is still inside both areas.
    runner->UpdatePlayerState();  // the first is met again before the second: the walk stops
    EXPECT_EQ(runner->touchedColliders.size(), 1u);
    EXPECT_EQ(Count(course.log(), "break force"), 1);

    // The first area ends at x = 0.5 and the second reaches 1.1, so the second is now the first
    // collider the walk meets, and it is a new one.
    runner->transform()->SetPosition({1.0f, 5.0f, 0.0f});  // out of the first, still in the second
    runner->UpdatePlayerState();
    ASSERT_EQ(runner->touchedColliders.size(), 2u);
    EXPECT_EQ(runner->touchedColliders[1]->gameObject()->name(), "Second");
    EXPECT_EQ(Count(course.log(), "break force"), 2);

    // Clearing the list makes the areas count as unmet, so the first one pushes again at the old
    // place.
    runner->ResetColliders();
    runner->transform()->SetPosition({0.3f, 5.0f, 0.0f});
    runner->UpdatePlayerState();
    EXPECT_EQ(Count(course.log(), "break force"), 3);
}

TEST(ProbeRunner, ABreakForcePushesOncePerSimulation) {
    SimCourse course;
    course.Ground(-20.0f, 40.0f);
    // The scale turns the 1 by 3 box into 4 by 12, covering x 0 to 4 and y 0 to 12. The flight
    // stays in it for many steps, so a push in each step would show in the count.
    BreakArea("Break", {2.0f, 6.0f, 0.0f}, {0.0f, 8.0f, 0.0f})->transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
    auto made = engine::InstantiateFromDocument("prefabs/Pole");
    ASSERT_TRUE(made.ok());
    auto* pole = made.value()->GetComponent<game::PolePlatform>();
    pole->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    course.Simulator({-10.0f, 0.9f, 0.0f});
    course.ClearLog();

    pole->CalculateJumpPath();
    pole->CalculateJumpPath();

    // Two also shows that the met colliders are forgotten between simulations; if they were kept,
    // the second run would log nothing.
    EXPECT_EQ(Count(course.log(), "break force"), 2);  // once in each simulation
}

TEST(ProbeRunner, TheGroundBelowIsRaisedByHalfTheHeightAndZeroOverTheVoid) {
    SimCourse course;
    course.Ground(-5.0f, 5.0f, 1.0f);
    game::CollisionCheck* runner = course.AwakeRunner({0.0f, 8.0f, 0.0f});
    // The ground's top is at 1 and half the runner's height is 0.9, which gives 1.9, the centre of
    // a runner standing there.
    EXPECT_EQ(runner->GroundPosition(), Vector3(0.0f, 1.9f, 0.0f));
    runner->transform()->SetPosition({20.0f, 8.0f, 0.0f});
    EXPECT_EQ(runner->GroundPosition(), Vector3::zero());

    game::PhysicsSimulation* simulator = game::PhysicsSimulation::Instance();
    ASSERT_NE(simulator, nullptr);
    // Zero from GroundPosition means "no ground", so the snap must not take it as a place to move
    // to.
    simulator->SnapGround();  // nothing below: it stays
    EXPECT_EQ(runner->transform()->position(), Vector3(20.0f, 8.0f, 0.0f));
}

TEST(ProbeRunner, TheRunningSpeedCheckAllowsFivePercent) {
    SimCourse course;
    game::CollisionCheck* runner = course.AwakeRunner({0.0f, 5.0f, 0.0f});
    // Five percent of 8 is 0.4, so sizes from 7.6 to 8.4 pass. The sign does not matter: -7.7 is
    // running to the left.
    const std::pair<float, bool> cases[] = {{8.0f, true}, {-7.7f, true}, {8.35f, true}, {7.5f, false}, {0.0f, false}};
    for (const auto& [speed, running] : cases) {
        runner->GetRigid()->SetVelocity({speed, 0.0f, 0.0f});
        EXPECT_EQ(runner->CheckMoveSpeed(), running) << speed;
    }
}

TEST(ProbeRunner, CapsuleWorldEndsFollowTheAxisAndTheScale) {
    SimCourse course;
    struct Case {
        int axis;
        Vector3 scale;
        float radius;
        Vector3 halfSpan;  // from the centre to point0
    };
    // The half span is half the scaled height less the scaled radius, and not below 0: 4 / 2 - 0.5
    // = 1.5 in the third case, 6 / 2 - 0.5 = 2.5 in the fourth. The radius grows with the larger
    // scale across the axis, which is y with its 2 in the second case.
    const Case cases[] = {
        {1, {1.0f, 1.0f, 1.0f}, 0.5f, {0.0f, 0.5f, 0.0f}},   // height 2, radius 0.5
        {0, {1.0f, 2.0f, 1.0f}, 1.0f, {0.0f, 0.0f, 0.0f}},   // height 2 < 2 x radius 1: a sphere
        {0, {2.0f, 1.0f, 1.0f}, 0.5f, {1.5f, 0.0f, 0.0f}},   // height 4 along x
        {2, {1.0f, 1.0f, -3.0f}, 0.5f, {0.0f, 0.0f, 2.5f}},  // the scale counts as its size
    };
    for (const Case& test : cases) {
        engine::GameObject* object = engine::GameObject::Create("Capsule");
        object->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        object->transform()->SetLocalScale(test.scale);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetDirection(test.axis);
        const game::CapsuleEnds ends = game::PhysicsExtensions::CapsuleWorldEnds(*capsule);
        EXPECT_FLOAT_EQ(ends.radius, test.radius) << "axis " << test.axis;
        // point0 lies on the positive side of the axis. A negative scale does not swap the ends,
        // as the last case shows.
        EXPECT_EQ(ends.point0, Vector3(1.0f, 2.0f, 0.0f) + test.halfSpan) << "axis " << test.axis;
        EXPECT_EQ(ends.point1, Vector3(1.0f, 2.0f, 0.0f) - test.halfSpan) << "axis " << test.axis;
    }
}
