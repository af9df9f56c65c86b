/*
 * Runs small physics scenes through the engine's public components and checks where bodies end up,
 * how fast they move and what queries see. Most tests create a Runtime, build objects with the
 * fixture helpers, then advance frames that hold a set number of fixed steps. The expected numbers
 * rest on a step of 0.02 s and on the sizes given to the helpers, so a change to either moves
 * them. Some checks are made with no step in between, to show that a write takes effect at once;
 * others show that an effect waits for the step.
 */
#include "PhysicsFixtures.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace engine;
using namespace engine::test;

namespace {

// One fixed step per frame, so count is also the number of 0.02 s physics steps: 50 make a second.
void Steps(Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrameWithFixedSteps(1);
}

}  // namespace

TEST(Rigidbody, CapsuleFallsAndRestsOnTheFloor) {
    Runtime runtime;
    MakeFloor();
    Rigidbody* body = MakeCapsuleBody("Runner", {0.0f, 4.0f, 0.0f});
    body->SetFreezeRotation(true);
    // After 0.4 s of free fall the speed is about 3.9 m/s and the drop about 0.8 m, so the capsule
    // is still in the air here.
    Steps(runtime, 20);
    EXPECT_LT(body->transform()->position().y, 4.0f);
    EXPECT_LT(body->velocity().y, -1.0f);
    // Now 3 s in all, while the 3 m drop takes about 0.8 s; the rest is time to settle.
    Steps(runtime, 130);
    // Half the capsule's height above the floor's top.
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(body->position().y, body->transform()->position().y, 1e-5f);
}

TEST(Rigidbody, BodyDrivenIntoAWallStops) {
    Runtime runtime;
    MakeFloor();
    MakeBox("Wall", {3.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});  // face at x = 2.5
    Rigidbody* body = MakeCapsuleBody("Runner", {0.0f, 1.0f, 0.0f});
    body->SetFreezeRotation(true);
    for (int i = 0; i < 100; ++i) {
        // The sideways speed is written again before each step, so the wall has to stop the body
        // each time. The y speed is passed through, or gravity's work would be overwritten.
        // Unhindered, the body would travel 10 m.
        body->SetVelocity({5.0f, body->velocity().y, 0.0f});
        runtime.RunFrameWithFixedSteps(1);
    }
    // The wall's face at 2.5 less the capsule's radius of 0.5.
    EXPECT_NEAR(body->transform()->position().x, 2.0f, 0.03f);
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.05f);
}

TEST(Rigidbody, FrictionlessCapsuleSlidesAlongAWall) {
    Runtime runtime;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* wall = MakeBox("Wall", {3.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 40.0f});
    wall->SetFriction(0.0f);
    Rigidbody* body = MakeCapsuleBody("Runner", {0.0f, 0.0f, 0.0f}, 0.0f);
    body->SetFreezeRotation(true);
    body->SetVelocity({3.0f, 0.0f, 4.0f});
    // The wall is reached after about 0.67 s of the 1.2 s, so the last part of the run is spent
    // sliding along it.
    Steps(runtime, 60);
    EXPECT_NEAR(body->transform()->position().x, 2.0f, 0.03f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
    EXPECT_NEAR(body->velocity().z, 4.0f, 0.01f);
    // Contact must take away only the speed into the wall: 4 m/s over 1.2 s is still 4.8 m, well
    // within the wall's 20 m to that side.
    EXPECT_NEAR(body->transform()->position().z, 4.0f * 60 * 0.02f, 0.05f);
}

TEST(Rigidbody, ForceModesActAtTheNextStepOnTopOfAVelocityWrite) {
    struct Case {
        ForceMode mode;
        float expectedChange;  // for 10 N (or m/s, m/s^2) on 2 kg over a 0.02 s step
    };
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration drops the mass, 10 * 0.02 = 0.2. Impulse
    // drops the time, 10 / 2 = 5, and VelocityChange drops both.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Runtime runtime;
        Rigidbody* body = MakeBoxBody("Crate", {0.0f, 10.0f, 0.0f}, Vector3::one());
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->SetVelocity({1.0f, 0.0f, 0.0f});
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        EXPECT_FLOAT_EQ(body->velocity().x, 1.0f) << "the force waits for the step";
        runtime.RunFrameWithFixedSteps(1);
        EXPECT_NEAR(body->velocity().x, 1.0f + c.expectedChange, 1e-5f) << static_cast<int>(c.mode);
        // A second step with no new AddForce shows that the stored force was used up by the first.
        runtime.RunFrameWithFixedSteps(1);
        EXPECT_NEAR(body->velocity().x, 1.0f + c.expectedChange, 1e-5f) << "applied once";
    }
}

TEST(Rigidbody, GravityOnlyWithUseGravityAndAsSet) {
    Runtime runtime;
    Rigidbody* falling = MakeBoxBody("Falling", {0.0f, 10.0f, 0.0f}, Vector3::one());
    Rigidbody* floating = MakeBoxBody("Floating", {5.0f, 10.0f, 0.0f}, Vector3::one());
    floating->SetUseGravity(false);
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_EQ(floating->velocity().y, 0.0f);
    // Gravity changed between steps counts from the next one: 0.1962 m/s from the first step plus
    // 0.02 from the second.
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f - 0.02f, 1e-5f);
}

TEST(Rigidbody, DragFormulaAndNegativeDrag) {
    Runtime runtime;
    Rigidbody* damped = MakeBoxBody("Damped", {0.0f, 10.0f, 0.0f}, Vector3::one());
    Rigidbody* negative = MakeBoxBody("Negative", {10.0f, 10.0f, 0.0f}, Vector3::one());
    for (Rigidbody* body : {damped, negative}) {
        body->SetUseGravity(false);
        body->SetVelocity({10.0f, 0.0f, 0.0f});
        body->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    }
    damped->SetDrag(1.0f);
    // Put into the drag formula this would divide the speed by 1 - 0.058 at each step, a growth of
    // about 6% that runs away over the 200 steps below.
    negative->SetDrag(-2.9f);
    negative->SetAngularDrag(-3.0f);
    EXPECT_FLOAT_EQ(negative->drag(), -2.9f);  // kept as written
    runtime.RunFrameWithFixedSteps(1);
    // The speed is divided by 1 + drag * step, giving 9.8039. Multiplying by 1 - drag * step would
    // give 9.8, which the tolerance tells apart.
    EXPECT_NEAR(damped->velocity().x, 10.0f / 1.02f, 1e-4f);
    Steps(runtime, 200);
    EXPECT_FLOAT_EQ(negative->velocity().x, 10.0f);  // a negative drag acts as none
    EXPECT_NEAR(negative->angularVelocity().y, 2.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(negative->transform()->position().x));
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    Runtime runtime;
    Rigidbody* body = MakeBoxBody("Runner", {0.0f, 10.0f, 0.0f}, Vector3::one());
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    // The velocity has a part along the frozen z axis and the torque acts about all three axes, so
    // each constraint has something to hold back. Only x may move, by 1 m/s * 0.2 s.
    body->SetVelocity({1.0f, 0.0f, 1.0f});
    body->AddTorque({5.0f, 5.0f, 5.0f}, ForceMode::VelocityChange);
    Steps(runtime, 10);
    EXPECT_NEAR(body->transform()->position().x, 0.2f, 1e-4f);
    // An exact comparison: even a small drift along the frozen axis fails.
    EXPECT_EQ(body->transform()->position().z, 0.0f);
    EXPECT_TRUE(body->transform()->rotation() == Quaternion::identity());
}

TEST(Rigidbody, KinematicMovePositionPushesADynamicBody) {
    Runtime runtime;
    MakeFloor();
    Rigidbody* pusher = MakeBoxBody("Pusher", {0.0f, 0.5f, 0.0f}, Vector3::one());
    pusher->SetIsKinematic(true);
    Rigidbody* crate = MakeBoxBody("Crate", {1.6f, 0.5f, 0.0f}, Vector3::one());
    Vector3 target = pusher->position();
    for (int i = 0; i < 50; ++i) {
        // The faces start 0.6 m apart, so the pusher meets the crate after about 15 steps and
        // pushes it for the rest. It ends at x = 2, which puts the crate's centre near 3.
        target += Vector3(0.04f, 0.0f, 0.0f);  // 2 m/s
        pusher->MovePosition(target);
        runtime.RunFrameWithFixedSteps(1);
        // A kinematic body must arrive at its target within the very step that follows
        // MovePosition.
        EXPECT_NEAR(pusher->transform()->position().x, target.x, 1e-5f);
    }
    EXPECT_GT(crate->transform()->position().x, 2.5f);
    // The crate stays ahead of the pusher, not inside it.
    EXPECT_GT(crate->transform()->position().x - pusher->transform()->position().x, 0.9f);
}

TEST(Rigidbody, TransformWritesTeleportAndParentsCarryBodies) {
    Runtime runtime;
    GameObject* platform = GameObject::Create("Platform");
    Rigidbody* body = MakeBoxBody("Rider", {0.0f, 5.0f, 0.0f}, Vector3::one());
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    runtime.RunFrameWithFixedSteps(1);
    // The teleport must show in the body before a step runs, and must leave the velocity alone:
    // the next step adds 1 * 0.02 to x.
    body->transform()->SetPosition({10.0f, 5.0f, 0.0f});
    EXPECT_NEAR(body->position().x, 10.0f, 1e-6f);  // at once
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(body->transform()->position().x, 10.02f, 1e-5f);  // velocity kept

    body->transform()->SetParent(platform->transform());
    // Moving the parent by 3 carries the rider from y = 5 to 8, again without a step.
    platform->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    EXPECT_NEAR(body->position().y, 8.0f, 1e-5f);
    EXPECT_TRUE(Physics::Raycast({10.02f, 20.0f, 0.0f}, Vector3::down()));
}

TEST(Rigidbody, CollidersAttachToTheNearestBodyAndComeAndGo) {
    Runtime runtime;
    MakeFloor();
    Rigidbody* body = MakeBoxBody("Cart", {0.0f, 3.0f, 0.0f}, Vector3::one());
    // The cart will stand on a single ball; free to turn, it could tip over and spoil the heights
    // below.
    body->SetFreezeRotation(true);
    GameObject* wheel = GameObject::Create("Wheel", body->transform());
    wheel->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto* sphere = wheel->AddComponent<SphereCollider>();
    // The ball's lowest point is 1 + 0.25 below the cart's centre, hence the resting height of
    // 1.25.
    sphere->SetRadius(0.25f);
    Steps(runtime, 100);
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    // The wheel is part of the body: it rests on it.
    EXPECT_NEAR(body->transform()->position().y, 1.25f, 0.03f);

    // Removing the wheel lets the body down onto its own box.
    sphere->SetEnabled(false);
    Steps(runtime, 60);
    // With the ball out of the way the cart rests on its own box, half a metre below its centre.
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.03f);

    // Without the body, the box is static and stays where it is.
    Transform* cart = body->transform();
    cart->SetPosition({0.0f, 3.0f, 0.0f});
    // Destroys the component only, not its object, so cart stays valid while body must not be used
    // any more.
    DestroyImmediate(body);
    Steps(runtime, 20);
    EXPECT_EQ(cart->position().y, 3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down(), hit));
    // The top of the box left in place, 3 + 0.5. The hit carries no body, since the collider no
    // longer belongs to one.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST(Rigidbody, ResizingAColliderTakesEffectAtOnce) {
    Runtime runtime;
    MakeFloor();
    Rigidbody* body = MakeCapsuleBody("Runner", {0.0f, 1.0f, 0.0f});
    body->SetFreezeRotation(true);
    auto* capsule = body->GetComponent<CapsuleCollider>();
    Steps(runtime, 20);
    // At rest the capsule reaches y = 2, so a ray at 1.9 just clips its upper cap.
    EXPECT_TRUE(Physics::Raycast({0.0f, 1.9f, -5.0f}, Vector3::forward(), 10.0f));
    // The height includes the caps: the top drops from 2 to 1.5 with the centre unmoved. The same
    // ray must then miss before any step has run.
    capsule->SetHeight(1.0f);
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.9f, -5.0f}, Vector3::forward(), 10.0f));
    Steps(runtime, 60);
    // Half of the new height; the body has to fall after its collider shrank instead of staying
    // where it rested.
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.03f);
}

TEST(Rigidbody, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    for (const CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        Runtime runtime;
        Physics::SetGravity(Vector3::zero());
        MakeBox("Pane", {5.0f, 0.0f, 0.0f}, {0.05f, 4.0f, 4.0f});
        GameObject* object = GameObject::Create("Bullet");
        object->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetCollisionDetectionMode(mode);
        // The steps end at x = 3, 6, 9 and so on, so a body tested only where each step ends never
        // overlaps the thin pane at x = 5.
        body->SetVelocity({150.0f, 0.0f, 0.0f});  // 3 m per step
        Steps(runtime, 5);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(object->transform()->position().x, 6.0f) << "tunnels through";
        } else {
            EXPECT_LT(object->transform()->position().x, 5.0f) << "stopped by the pane";
        }
    }
}

TEST(Rigidbody, SleepAndWakeUp) {
    Runtime runtime;
    Rigidbody* body = MakeBoxBody("Crate", {0.0f, 10.0f, 0.0f}, Vector3::one());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Steps(runtime, 5);
    // Exact on purpose: gravity must not reach a sleeping body at all in these five steps.
    EXPECT_EQ(body->transform()->position().y, 10.0f);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    Steps(runtime, 5);
    EXPECT_LT(body->transform()->position().y, 10.0f);
}

namespace {

// Counts FixedUpdate calls, to tell steps run by a frame from steps run by Physics::Simulate.
class StepCounter : public Script {
    ENGINE_COMPONENT(StepCounter)

public:
    int fixedUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
};

}  // namespace

TEST(Rigidbody, SimulateStepsTheWorldWithoutFrameCallbacks) {
    Runtime runtime;
    Physics::SetAutoSimulation(false);
    Rigidbody* body = MakeBoxBody("Probe", {0.0f, 10.0f, 0.0f}, Vector3::one());
    auto* counter = body->gameObject()->AddComponent<StepCounter>();
    // With automatic simulation off, the frame still makes its three FixedUpdate calls but leaves
    // the bodies alone.
    runtime.RunFrameWithFixedSteps(3);
    EXPECT_EQ(counter->fixedUpdates, 3);
    EXPECT_EQ(body->transform()->position().y, 10.0f) << "no automatic stepping";

    // Ten steps by hand make 0.2 s of gravity, about 1.96 m/s, and the counter must stay at 3.
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
    EXPECT_EQ(counter->fixedUpdates, 3);
    EXPECT_LT(body->transform()->position().y, 10.0f);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-4f);

    Physics::SetAutoSimulation(true);
    const float y = body->transform()->position().y;
    // Created before the refused call so that it catches the message.
    LogCapture log;
    Physics::Simulate(0.02f);  // refused while automatic
    EXPECT_EQ(body->transform()->position().y, y);
    EXPECT_TRUE(log.Contains("autoSimulation"));
}

namespace {

// A small scene with stacking, rolling and pushing; returns every body's pose after each step and
// the contact callbacks in the order they came.
std::vector<float> RunScene(std::vector<std::string>& journal) {
    // Local to the call, so the world ends with it and each run builds its scene from the start.
    Runtime runtime;
    Listen(MakeFloor()->gameObject(), journal, "floor");
    MakeBox("Ramp", {3.0f, 0.5f, 0.0f}, {4.0f, 0.2f, 3.0f}, false, Quaternion::Euler(0.0f, 0.0f, 20.0f));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        // Unit crates at a pitch of 1.05 start 0.05 apart, the lowest 0.1 above the floor. The
        // sideways shifts make the stack lean, which gives the solver many contacts to order.
        bodies.push_back(
            MakeBoxBody(fmt::format("Crate{}", i), {0.1f * i, 0.6f + 1.05f * i, 0.05f * i}, Vector3::one()));
    }
    bodies.push_back(MakeCapsuleBody("Runner", {4.0f, 4.0f, 0.0f}));
    for (Rigidbody* body : bodies) Listen(body->gameObject(), journal, body->gameObject()->name());
    bodies.back()->AddForce({-3.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    bodies.front()->AddTorque({0.0f, 3.0f, 0.0f}, ForceMode::Impulse);
    std::vector<float> trace;
    for (int step = 0; step < 120; ++step) {
        runtime.RunFrameWithFixedSteps(1);
        for (Rigidbody* body : bodies) {
            const Vector3 p = body->transform()->position();
            const Quaternion r = body->transform()->rotation();
            // Seven floats per body in a fixed order: with five bodies that is 35 per step and
            // 4200 in all. The test below relies on this layout to find the first crate's height
            // in the first and last step.
            trace.insert(trace.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w});
        }
    }
    return trace;
}

}  // namespace

TEST(Rigidbody, TwoRunsAreBitIdentical) {
    std::vector<std::string> firstJournal;
    std::vector<std::string> secondJournal;
    const std::vector<float> first = RunScene(firstJournal);
    // Some objects in between, so the second run's handles are not the first run's.
    {
        Runtime other;
        for (int i = 0; i < 7; ++i) MakeBox("Filler", Vector3::zero(), Vector3::one());
    }
    const std::vector<float> second = RunScene(secondJournal);
    ASSERT_EQ(first.size(), second.size());
    // Guards against two empty or nearly empty journals counting as equal.
    EXPECT_GT(firstJournal.size(), 100u);
    EXPECT_EQ(firstJournal, secondJournal);
    // Compares bytes, not values, so that even 0 and -0 count as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Something moved, so the comparison means something.
    EXPECT_NE(first[1], first[first.size() - 7 * 5 + 1]);
}

// The sweep of a fast body honours the layer matrix: a pane on a layer the body ignores, or one
// whose layer (or the matrix) changes to an ignored one at run time, lets it through.
TEST(Rigidbody, ContinuousDetectionPassesThroughIgnoredLayers) {
    // None ignores the pair of layers before the pane exists, Layer moves the pane to the ignored
    // layer later, and Matrix ignores the pair later.
    enum class Change { None, Layer, Matrix };
    for (const Change change : {Change::None, Change::Layer, Change::Matrix}) {
        Runtime runtime;
        Physics::SetGravity(Vector3::zero());
        if (change != Change::Matrix) Physics::IgnoreLayerCollision(12, 13, true);
        GameObject* pane = MakeBox("Pane", {5.0f, 0.0f, 0.0f}, {0.05f, 4.0f, 4.0f})->gameObject();
        pane->SetLayer(change == Change::Layer ? 0 : 13);
        GameObject* object = GameObject::Create("Bullet");
        object->SetLayer(12);
        object->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        // One step with the bullet at rest, so in the two changing cases the world has already run
        // with a colliding pair when the change comes.
        Steps(runtime, 1);
        if (change == Change::Layer) pane->SetLayer(13);
        if (change == Change::Matrix) Physics::IgnoreLayerCollision(12, 13, true);
        body->SetVelocity({150.0f, 0.0f, 0.0f});
        Steps(runtime, 5);
        // Five steps of 3 m carry a free bullet to about x = 15, while one stopped by the pane
        // would stay below 5.
        EXPECT_GT(object->transform()->position().x, 6.0f) << "change " << static_cast<int>(change);
    }
}
