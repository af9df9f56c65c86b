/*
 * Opens a PhysicsLookahead on one body, steps it with Physics::Simulate and checks that the live
 * world carries on as if nothing had happened. The tests share one small scene whose trigger
 * writes its callbacks to a journal, so a stray callback shows up as text. A look-ahead ends with
 * Close or with its scope, and the checks on the live world come after that. One test covers the
 * two refusals: inside a contact callback, and while another look-ahead is open.
 */
#include "PhysicsFixtures.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsLookahead.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;

// Two bodies on a floor, one of them in a trigger, and a probe above the floor.
struct World {
    // The listener on the trigger keeps the address of this member, so a World has to stay where
    // it was constructed.
    Journal journal;
    Rigidbody* other = nullptr;
    Rigidbody* probe = nullptr;
    BoxCollider* trigger = nullptr;

    World() {
        MakeFloor();
        // Spans x from 2 to 4 and y from 0 to 2; Other starts at its very centre.
        trigger = MakeBox("Trigger", {3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
        Listen(trigger->gameObject(), journal, "trigger");
        other = MakeCapsuleBody("Other", {3.0f, 1.0f, 0.0f});
        other->SetFreezeRotation(true);
        other->SetVelocity({0.5f, 0.0f, 0.0f});
        probe = MakeCapsuleBody("Probe", {-3.0f, 1.0f, 0.0f});
        probe->SetFreezeRotation(true);
        // The lower end of the capsule is level with the floor's top at y = 0; without gravity
        // nothing presses it down.
        probe->SetUseGravity(false);
    }
};

// The other body's track over `frames` frames of the live world.
std::vector<Vector3> Track(Runtime& runtime, Rigidbody& body, int frames) {
    // Holds two entries a frame, position and then velocity, so sample 7 is the velocity after the
    // fourth frame.
    std::vector<Vector3> track;
    for (int i = 0; i < frames; ++i) {
        runtime.RunFrameWithFixedSteps(1);
        track.push_back(body.position());
        track.push_back(body.velocity());
    }
    return track;
}

}  // namespace

TEST(Lookahead, MovesOnlyTheMoverAndLeavesTheWorldAsItWas) {
    std::vector<Vector3> plain;
    std::vector<Vector3> withLookahead;
    Journal plainJournal;
    Journal lookaheadJournal;
    // Run 0 is the plain reference and run 1 adds the look-ahead; each gets a fresh Runtime and
    // World, so nothing carries over.
    for (int run = 0; run < 2; ++run) {
        Runtime runtime;
        World world;
        runtime.RunFrames(10);
        if (run == 1) {
            const Vector3 probeStart = world.probe->position();
            const double clock = Time::timeAsDouble();
            PhysicsLookahead lookahead(*world.probe);
            ASSERT_TRUE(lookahead.isOpen()) << lookahead.error();
            EXPECT_TRUE(PhysicsLookahead::Active());
            const Vector3 otherAt = world.other->position();
            // Drops what the trigger reported during the first ten frames, so anything found later
            // came from the look-ahead.
            world.journal.clear();
            world.probe->AddForce({30.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
            // Fifty steps of 0.02 make one second, enough for 30 units at the given speed, but
            // Other stands 6 units away. Two radii of 0.5 stop the probe with the centres about 1
            // apart.
            for (int i = 0; i < 50; ++i) Physics::Simulate(0.02f);
            // The probe ran into the held body in the trigger and stopped there; nobody heard of it.
            EXPECT_NEAR(world.probe->position().x, otherAt.x - 1.0f, 0.2f);
            EXPECT_TRUE(SameBits(world.other->position(), otherAt));
            EXPECT_TRUE(world.journal.empty());
            EXPECT_EQ(Time::timeAsDouble(), clock);
            lookahead.Close();
            EXPECT_FALSE(PhysicsLookahead::Active());
            // The probe goes back to its start by hand, so both runs continue from the same
            // layout.
            world.probe->transform()->SetPosition(probeStart);
        }
        // Limits the journals to the 60 tracked frames in both runs.
        world.journal.clear();
        auto& track = run == 0 ? plain : withLookahead;
        track = Track(runtime, *world.other, 60);
        (run == 0 ? plainJournal : lookaheadJournal) = world.journal;
    }
    // The loop below indexes both tracks by the length of the first, so the lengths have to agree.
    ASSERT_EQ(plain.size(), withLookahead.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(SameBits(plain[i], withLookahead[i])) << "sample " << i;
    EXPECT_EQ(plainJournal, lookaheadJournal);
}

TEST(Lookahead, KeepsTheMoversPendingForceAndVelocity) {
    Runtime runtime;
    World world;
    runtime.RunFrames(2);
    world.probe->SetVelocity({0.0f, 0.0f, 0.0f});
    // No step runs between this call and the look-ahead, so the force is still pending when it
    // opens.
    world.probe->AddForce({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
    {
        // The inner scope closes the look-ahead before the live velocity is read.
        PhysicsLookahead lookahead(*world.probe);
        ASSERT_TRUE(lookahead.isOpen());
        // This velocity belongs to the look-ahead; afterwards the probe reads zero again.
        world.probe->SetVelocity({9.0f, 0.0f, 0.0f});
        Physics::Simulate(0.02f);
    }
    EXPECT_EQ(world.probe->velocity(), Vector3::zero());
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NEAR(world.probe->velocity().y, 2.0f, 1e-4f);  // the force waited for the live step
}

namespace {

// Asks for a look-ahead from inside a trigger callback.
class LookaheadAsker : public Script {
    ENGINE_COMPONENT(LookaheadAsker)

public:
    Rigidbody* probe = nullptr;
    std::string refusal;
    void OnTriggerEnter(Collider&) override {
        PhysicsLookahead lookahead(*probe);
        // Had it opened, refusal would stay empty and the text search in the test would fail.
        if (!lookahead.isOpen()) refusal = lookahead.error();
    }
};

}  // namespace

TEST(Lookahead, IsRefusedInsideAContactCallbackAndWhenOneIsOpen) {
    Runtime runtime;
    World world;
    // Added before the first frame, so the script is in place when Other is found inside the
    // trigger.
    auto* asker = world.trigger->gameObject()->AddComponent<LookaheadAsker>();
    asker->probe = world.probe;
    runtime.RunFrames(3);
    EXPECT_NE(asker->refusal.find("contact callbacks"), std::string::npos) << asker->refusal;

    PhysicsLookahead first(*world.probe);
    ASSERT_TRUE(first.isOpen());
    // Another mover makes no difference: the limit counts open look-aheads, not bodies.
    PhysicsLookahead second(*world.other);
    EXPECT_FALSE(second.isOpen());
    EXPECT_NE(second.error().find("already open"), std::string::npos);
}

TEST(Lookahead, AMoverOutsideTheWorldTakesPartOnlyInTheCopy) {
    Runtime runtime;
    World world;
    world.probe->gameObject()->SetActive(false);
    runtime.RunFrames(2);
    {
        PhysicsLookahead lookahead(*world.probe);
        ASSERT_TRUE(lookahead.isOpen());
        world.probe->SetVelocity({0.0f, -5.0f, 0.0f});
        // 0.6 seconds at 5 units a second would take the probe from y = 1 down to -2 if no floor
        // stopped it.
        for (int i = 0; i < 30; ++i) Physics::Simulate(0.02f);
        // It stands on the floor of the copy.
        EXPECT_NEAR(world.probe->position().y, 1.0f, 0.05f);
        EXPECT_TRUE(Physics::Raycast({-3.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f));
    }
    EXPECT_FALSE(world.probe->inWorld());
}
