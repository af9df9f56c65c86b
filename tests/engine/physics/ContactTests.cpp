#include "PhysicsFixtures.h"

#include "engine/core/Objects.h"
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;

// Runs single-step frames and returns, per step, what the journal gained.
std::vector<Journal> StepAndCollect(Runtime& runtime, Journal& journal, int steps) {
    std::vector<Journal> perStep;
    for (int i = 0; i < steps; ++i) {
        journal.clear();
        runtime.RunFrameWithFixedSteps(1);
        perStep.push_back(journal);
    }
    return perStep;
}

}  // namespace

TEST(Contacts, CollisionEnterStayExitInTheirSteps) {
    Runtime runtime;
    Journal journal;
    BoxCollider* floor = MakeFloor();
    Listen(floor->gameObject(), journal, "floor");
    Rigidbody* body = MakeCapsuleBody("Runner", {0.0f, 1.1f, 0.0f});
    body->SetFreezeRotation(true);
    ContactLog* log = Listen(body->gameObject(), journal, "runner");

    // 0.1 m to fall: the contact begins within a few steps.
    int enterStep = -1;
    for (int i = 0; i < 20 && enterStep < 0; ++i) {
        journal.clear();
        runtime.RunFrameWithFixedSteps(1);
        if (!journal.empty()) enterStep = i;
    }
    ASSERT_GE(enterStep, 0);
    // The floor was created first: its side hears first.
    EXPECT_EQ(journal, (Journal{"floor.CollisionEnter(Runner)", "runner.CollisionEnter(Floor)"}));
    const Collision& hit = log->lastCollision;
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_EQ(hit.collider, floor);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor toward the runner
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.02f);
    // The floor's velocity minus the runner's, as it fell (about 1.2 m/s after 0.1 m).
    EXPECT_GT(hit.relativeVelocity.y, 0.8f);
    EXPECT_LT(hit.relativeVelocity.y, 1.5f);

    const auto steps = StepAndCollect(runtime, journal, 3);
    for (const Journal& step : steps) {
        EXPECT_EQ(step, (Journal{"floor.CollisionStay(Runner)", "runner.CollisionStay(Floor)"}));
    }
    body->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    const auto after = StepAndCollect(runtime, journal, 2);
    EXPECT_EQ(after[0], (Journal{"floor.CollisionExit(Runner)", "runner.CollisionExit(Floor)"}));
    EXPECT_TRUE(after[1].empty());
}

TEST(Contacts, TriggerEnterStayExitOnBothSides) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, true);
    Listen(zone->gameObject(), journal, "zone");
    Rigidbody* body = MakeBoxBody("Runner", {-2.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // A switched-off script still hears contacts (so it can switch itself on in response).
    Listen(body->gameObject(), journal, "runner")->SetEnabled(false);
    body->SetVelocity({5.0f, 0.0f, 0.0f});  // 0.1 m per step: crosses the zone in about 15 steps

    std::vector<std::string> phases;
    for (int i = 0; i < 40; ++i) {
        journal.clear();
        runtime.RunFrameWithFixedSteps(1);
        EXPECT_EQ(journal.size() % 2, 0u);
        for (std::size_t k = 0; k + 1 < journal.size(); k += 2) {
            EXPECT_EQ(journal[k].substr(0, 5), "zone.");
            EXPECT_EQ(journal[k + 1].substr(0, 7), "runner.");
        }
        if (!journal.empty()) phases.push_back(journal[0]);
    }
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), "zone.TriggerEnter(Runner)");
    EXPECT_EQ(phases.back(), "zone.TriggerExit(Runner)");
    for (std::size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], "zone.TriggerStay(Runner)");
    EXPECT_EQ(body->velocity().x, 5.0f) << "a trigger does not push";
}

TEST(Contacts, StaticAndKinematicPairsFollowTheRules) {
    Runtime runtime;
    Journal journal;
    // A kinematic body resting on a static floor and a static trigger: no collision callbacks
    // (no dynamic body), but the trigger pairs with it. Two static colliders never pair.
    Listen(MakeFloor()->gameObject(), journal, "floor");
    Listen(MakeBox("Zone", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f}, true)->gameObject(), journal, "zone");
    Rigidbody* platform = MakeBoxBody("Platform", {0.0f, 0.5f, 0.0f}, Vector3::one());
    platform->SetIsKinematic(true);
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(journal, (Journal{"zone.TriggerEnter(Platform)"}));
}

namespace {

// Deactivates (or disables the collider of) a target the first time it hears of anything.
class Saboteur : public Script {
    ENGINE_COMPONENT(Saboteur)

public:
    GameObject* deactivate = nullptr;
    Collider* disable = nullptr;
    Journal* journal = nullptr;

    void OnTriggerEnter(Collider& other) override {
        if (journal) journal->push_back("saboteur.TriggerEnter(" + other.gameObject()->name() + ")");
        if (deactivate) deactivate->SetActive(false);
        if (disable) disable->SetEnabled(false);
        deactivate = nullptr;
        disable = nullptr;
    }
};

}  // namespace

TEST(Contacts, ADeactivatedObjectGetsNoFurtherCallbacksNotEvenInTheSameStep) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", Vector3::zero(), {4.0f, 4.0f, 4.0f}, true);
    auto* saboteur = zone->gameObject()->AddComponent<Saboteur>();
    saboteur->journal = &journal;
    Rigidbody* first = MakeBoxBody("First", {-1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    Rigidbody* second = MakeBoxBody("Second", {1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    Listen(first->gameObject(), journal, "first");
    Listen(second->gameObject(), journal, "second");
    saboteur->deactivate = second->gameObject();

    runtime.RunFrameWithFixedSteps(1);
    // Zone x First first (lower handles), during which Second goes: its own pair is skipped.
    EXPECT_EQ(journal, (Journal{"saboteur.TriggerEnter(First)", "first.TriggerEnter(Zone)"}));

    journal.clear();
    const auto steps = StepAndCollect(runtime, journal, 2);
    EXPECT_EQ(steps[0], (Journal{"first.TriggerStay(Zone)"}));

    // Back again: its pair starts afresh, with no exit in between.
    second->gameObject()->SetActive(true);
    journal.clear();
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(journal,
              (Journal{"first.TriggerStay(Zone)", "saboteur.TriggerEnter(Second)", "second.TriggerEnter(Zone)"}));
}

TEST(Contacts, ADisabledColliderStopsItsCallbacksAtOnce) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", Vector3::zero(), {4.0f, 4.0f, 4.0f}, true);
    auto* saboteur = zone->gameObject()->AddComponent<Saboteur>();
    saboteur->journal = &journal;
    saboteur->disable = zone;
    Rigidbody* body = MakeBoxBody("Runner", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    Listen(body->gameObject(), journal, "runner");
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(journal, (Journal{"saboteur.TriggerEnter(Runner)"}));
    journal.clear();
    runtime.RunFrameWithFixedSteps(2);
    EXPECT_TRUE(journal.empty());
}

TEST(Contacts, DestroyedObjectsAreNeverCalled) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", Vector3::zero(), {4.0f, 4.0f, 4.0f}, true);
    Rigidbody* body = MakeBoxBody("Runner", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    Listen(body->gameObject(), journal, "runner");
    runtime.RunFrameWithFixedSteps(1);
    ASSERT_EQ(journal, (Journal{"runner.TriggerEnter(Zone)"}));
    // Gone between steps (deferred destroy at the end of the frame): no exit on either side.
    Listen(zone->gameObject(), journal, "zone");
    Destroy(body->gameObject());
    journal.clear();
    runtime.RunFrameWithFixedSteps(1);  // the step still sees it: stay; then it goes
    EXPECT_EQ(journal, (Journal{"zone.TriggerStay(Runner)", "runner.TriggerStay(Zone)"}));
    journal.clear();
    runtime.RunFrameWithFixedSteps(2);
    EXPECT_TRUE(journal.empty());
}

TEST(Contacts, LayerMatrixFiltersPairs) {
    Runtime runtime;
    MakeFloor();
    const int player = LayerMask::NameToLayer("Player");
    ASSERT_EQ(player, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, player)) << "from config/layers.json";
    Rigidbody* lower = MakeBoxBody("Lower", {0.0f, 0.5f, 0.0f}, Vector3::one());
    Rigidbody* upper = MakeBoxBody("Upper", {0.0f, 2.0f, 0.0f}, Vector3::one());
    lower->gameObject()->SetLayer(player);
    upper->gameObject()->SetLayer(player);
    for (int i = 0; i < 60; ++i) runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.03f) << "runners pass through each other";

    // Allowed again (and read at step time): the upper one is pushed out on top.
    Physics::IgnoreLayerCollision(player, player, false);
    upper->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    for (int i = 0; i < 60; ++i) runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.05f);

    // A layer change is read at the next step.
    upper->gameObject()->SetLayer(player);
    Physics::IgnoreLayerCollision(player, 0, true);
    lower->gameObject()->SetLayer(0);
    upper->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    for (int i = 0; i < 60; ++i) runtime.RunFrameWithFixedSteps(1);
    EXPECT_LT(upper->transform()->position().y, 1.0f);
}

TEST(Contacts, ATriggerOnABodyReportsToItsObjectAndToTheBodys) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", {3.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, true);
    Listen(zone->gameObject(), journal, "zone");
    Rigidbody* body = MakeBoxBody("Runner", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    Listen(body->gameObject(), journal, "runner");
    GameObject* sensor = GameObject::Create("Sensor", body->transform());
    sensor->transform()->SetLocalPosition({1.5f, 0.0f, 0.0f});
    auto* feeler = sensor->AddComponent<SphereCollider>();
    feeler->SetRadius(0.3f);
    feeler->SetIsTrigger(true);
    Listen(sensor, journal, "sensor");
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    std::vector<Journal> steps = StepAndCollect(runtime, journal, 30);
    const auto first = std::find_if(steps.begin(), steps.end(), [](const Journal& j) { return !j.empty(); });
    ASSERT_NE(first, steps.end());
    // The sensor (child trigger) meets the zone first; its object and the body's object hear it.
    EXPECT_EQ(*first, (Journal{"zone.TriggerEnter(Sensor)", "sensor.TriggerEnter(Zone)", "runner.TriggerEnter(Zone)"}));
    EXPECT_EQ(feeler->attachedRigidbody(), body);
    EXPECT_NEAR(feeler->bounds().center.x, body->transform()->position().x + 1.5f, 1e-4f);
}

namespace {

// Hears stays only: its enter and exit are the defaults, which delivery learns to pass by.
class StayCounter : public Script {
    ENGINE_COMPONENT(StayCounter)

public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

class Deaf : public Script {
    ENGINE_COMPONENT(Deaf)
};

}  // namespace

TEST(Contacts, ScriptsLeavingAMessageAloneDoNotHideItFromTheOthers) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, true);
    // Before and after the listener, on both sides, so a skip learned on one script or message
    // would show on another.
    auto* zoneCounter = zone->gameObject()->AddComponent<StayCounter>();
    zone->gameObject()->AddComponent<Deaf>();
    Listen(zone->gameObject(), journal, "zone");
    Rigidbody* body = MakeBoxBody("Runner", {-2.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    body->gameObject()->AddComponent<Deaf>();
    auto* runnerCounter = body->gameObject()->AddComponent<StayCounter>();
    body->SetVelocity({5.0f, 0.0f, 0.0f});

    int enters = 0, stays = 0, exits = 0;
    for (int i = 0; i < 40; ++i) {
        journal.clear();
        runtime.RunFrameWithFixedSteps(1);
        for (const std::string& line : journal) {
            enters += line == "zone.TriggerEnter(Runner)";
            stays += line == "zone.TriggerStay(Runner)";
            exits += line == "zone.TriggerExit(Runner)";
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    ASSERT_GT(stays, 2);
    EXPECT_EQ(zoneCounter->stays, stays);
    EXPECT_EQ(runnerCounter->stays, stays);
}

// Delivery remembers which objects have a script that handles a message; a script added while a
// pair already touches must still hear its next stay.
TEST(Contacts, AListenerAddedDuringAStayHearsTheNextOne) {
    Runtime runtime;
    Journal journal;
    Physics::SetGravity(Vector3::zero());
    BoxCollider* zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    zone->gameObject()->AddComponent<Deaf>();
    Rigidbody* body = MakeBoxBody("Runner", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    body->gameObject()->AddComponent<Deaf>();
    StepAndCollect(runtime, journal, 3);  // both sides learn that no script listens

    Listen(zone->gameObject(), journal, "zone");
    const auto steps = StepAndCollect(runtime, journal, 2);
    EXPECT_EQ(steps[0], (Journal{"zone.TriggerStay(Runner)"}));
    EXPECT_EQ(steps[1], (Journal{"zone.TriggerStay(Runner)"}));
    Listen(body->gameObject(), journal, "runner");
    EXPECT_EQ(StepAndCollect(runtime, journal, 1)[0],
              (Journal{"zone.TriggerStay(Runner)", "runner.TriggerStay(Zone)"}));
}
