/*
 * Drives a CharacterMover against boxes and checks where it stops, which flags and velocity it
 * reports, and what scripts and other bodies see of it. The tests start with a Runtime and a
 * floor, then call Move directly and read the result at once; frames are run only to get a delta
 * time or to let other bodies and triggers react. Positions are capsule centres, so a mover
 * standing at height h reads h + 1.08. Paired cases stand in lanes 5 apart in z, with boxes 3
 * wide, so they cannot touch.
 */
#include "PhysicsFixtures.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

namespace {

// Default capsule: height 2, radius 0.5, skin 0.08, step offset 0.3, slope limit 45.
CharacterMover* MakeMover(const Vector3& feet) {
    GameObject* object = GameObject::Create("Mover");
    // The centre sits half the height plus the skin above the feet: feet at y = 0 give 1.08, which
    // is also the height a mover comes to rest at.
    object->transform()->SetPosition(feet + Vector3(0.0f, 1.0f + 0.08f, 0.0f));
    return object->AddComponent<CharacterMover>();
}

// A slope rising toward +x from the floor at x = 3.
BoxCollider* MakeSlope(float degrees, float z) {
    const Quaternion turn = Quaternion::Euler(0.0f, 0.0f, degrees);
    // Turns about the box's upper left edge: local (-5, 0.5) cancels the offset (5, -0.5), so that
    // edge stays at (3, 0, z) for any angle and the slope has no lip at its foot.
    const Vector3 center = Vector3(3.0f, 0.0f, z) + turn * Vector3(5.0f, -0.5f, 0.0f);
    return MakeBox(fmt::format("Slope{}", degrees), center, {10.0f, 1.0f, 3.0f}, false, turn);
}

// Walks `moves` times by `step` along +x with a little gravity.
void Walk(CharacterMover& mover, int moves, float step = 0.05f) {
    // The downward part is in each move because grounding is judged by the latest Move; a purely
    // level one could leave the floor unreported.
    for (int i = 0; i < moves; ++i) mover.Move({step, -0.1f, 0.0f});
}

class HitLog : public Script {
    ENGINE_COMPONENT(HitLog)

public:
    const bool* insideMove = nullptr;
    std::vector<ControllerColliderHit> hits;
    int outsideMove = 0;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit);
        // A missing flag counts as outside, so a log that was never wired up cannot pass by
        // accident.
        if (!insideMove || !*insideMove) ++outsideMove;
    }
};

}  // namespace

TEST(CharacterMover, ClimbsAStepBelowTheStepOffsetButNotAbove) {
    Runtime runtime;
    MakeFloor();
    MakeBox("LowStep", {4.0f, 0.1f, 0.0f}, {4.0f, 0.2f, 3.0f});    // 0.2 high, from x = 2
    MakeBox("HighStep", {4.0f, 0.25f, 5.0f}, {4.0f, 0.5f, 3.0f});  // 0.5 high, from x = 2
    CharacterMover* low = MakeMover({0.0f, 0.0f, 0.0f});
    CharacterMover* high = MakeMover({0.0f, 0.0f, 5.0f});
    for (CharacterMover* mover : {low, high}) {
        mover->Move({0.0f, -0.1f, 0.0f});
        EXPECT_TRUE(mover->isGrounded());
        // 80 moves of 0.05 ask for 4.0 in x, well past the step edges at x = 2.
        Walk(*mover, 80);
    }
    EXPECT_GT(low->transform()->position().x, 3.9f);
    // 0.2 of step plus 1.08 from the feet to the centre.
    EXPECT_NEAR(low->transform()->position().y, 1.28f, 0.01f) << "on top of the step";
    EXPECT_TRUE(low->isGrounded());

    // Stopped at the edge: the rounded bottom may reach over it, the body does not climb.
    EXPECT_LT(high->transform()->position().x, 1.55f);
    // The upright side with its skin would stop at 2 - 0.5 - 0.08 = 1.42.
    EXPECT_GT(high->transform()->position().x, 1.4f);
    EXPECT_NEAR(high->transform()->position().y, 1.08f, 0.01f);
    EXPECT_TRUE(HasAny(high->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(high->isGrounded());
}

TEST(CharacterMover, StopsAtASlopeSteeperThanTheLimitAndClimbsAGentleOne) {
    Runtime runtime;
    MakeFloor();
    MakeSlope(60.0f, 0.0f);
    MakeSlope(30.0f, 5.0f);
    CharacterMover* steep = MakeMover({0.0f, 0.0f, 0.0f});
    CharacterMover* gentle = MakeMover({0.0f, 0.0f, 5.0f});
    for (CharacterMover* mover : {steep, gentle}) {
        mover->Move({0.0f, -0.1f, 0.0f});
        Walk(*mover, 100);
    }
    EXPECT_GT(steep->transform()->position().x, 2.4f) << "reached the foot of the slope";
    // Touching both the floor and the 60 degree face, skin included, puts the centre about 0.33
    // before the foot, near x = 2.67.
    EXPECT_LT(steep->transform()->position().x, 3.0f);
    EXPECT_LT(steep->transform()->position().y, 1.3f) << "no creeping up by steps";
    EXPECT_TRUE(HasAny(steep->collisionFlags(), CollisionFlags::Sides));

    // 100 moves of 0.05 make 5.0, so climbing must not shorten the horizontal travel.
    EXPECT_NEAR(gentle->transform()->position().x, 5.0f, 0.01f) << "never held back";
    // On the slope: its surface is tan(30) * 2 high there, the capsule's centre about 1.17 above.
    EXPECT_GT(gentle->transform()->position().y, 2.2f);
    EXPECT_TRUE(gentle->isGrounded());
}

TEST(CharacterMover, FlagsGroundingAndVelocity) {
    Runtime runtime;
    MakeFloor();
    MakeBox("Ceiling", {0.0f, 3.5f, 0.0f}, {4.0f, 1.0f, 4.0f});  // underside at y = 3
    CharacterMover* mover = MakeMover({0.0f, 0.5f, 0.0f});
    // The velocity check below divides by the delta time, so a frame runs before it is read.
    runtime.RunFrame();
    const float dt = Time::deltaTime();

    EXPECT_EQ(mover->Move({0.0f, -0.2f, 0.0f}), CollisionFlags::None);
    EXPECT_FALSE(mover->isGrounded());
    // From 1.38 the full move would end at 0.88; the floor stops it at 1.08, so the velocity must
    // come from the 0.3 travelled and not from the 0.5 asked for.
    EXPECT_EQ(mover->Move({0.0f, -0.5f, 0.0f}), CollisionFlags::Below);
    EXPECT_NEAR(mover->transform()->position().y, 1.08f, 1e-3f);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(mover->velocity().y, -(1.38f - 1.08f) / dt, 0.01f) << "the distance it really moved";

    EXPECT_EQ(mover->Move({0.0f, 2.0f, 0.0f}), CollisionFlags::Above);
    EXPECT_NEAR(mover->transform()->position().y, 3.0f - 1.0f - 0.08f, 1e-3f);
    EXPECT_FALSE(mover->isGrounded());

    // A move too small to carry out still resets the flags and the velocity, instead of leaving
    // those of the move before.
    EXPECT_EQ(mover->Move({0.0f, 0.0005f, 0.0f}), CollisionFlags::None) << "below minMoveDistance";
    EXPECT_TRUE(mover->velocity() == Vector3::zero());

    // SimpleMove brings its own gravity: it falls back to the floor and walks on it.
    int moves = 0;
    while (!mover->SimpleMove({1.0f, 5.0f, 0.0f}) && moves < 100) ++moves;
    // The loop ends when SimpleMove reports ground or after 100 tries; reaching 100 means it never
    // landed, for instance because the upward 5 was not ignored.
    EXPECT_LT(moves, 100);
    EXPECT_NEAR(mover->transform()->position().y, 1.08f, 1e-3f);
    EXPECT_NEAR(mover->velocity().x, 1.0f, 1e-3f);
}

TEST(CharacterMover, RaisesItsHitCallbackDuringMove) {
    Runtime runtime;
    MakeFloor();
    BoxCollider* wall = MakeBox("Wall", {3.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 4.0f});  // face at x = 2.5
    CharacterMover* mover = MakeMover({0.0f, 0.0f, 0.0f});
    auto* log = mover->gameObject()->AddComponent<HitLog>();
    bool insideMove = false;
    log->insideMove = &insideMove;
    insideMove = true;
    // The wall spans z from -2 to 2, so the slide to z = 1 stays against its face.
    mover->Move({3.0f, 0.0f, 1.0f});
    insideMove = false;
    EXPECT_EQ(log->outsideMove, 0);
    ASSERT_FALSE(log->hits.empty());
    const ControllerColliderHit& hit = log->hits.front();
    EXPECT_EQ(hit.controller, mover);
    // The first hit has to be the wall: the floor, a skin's width below the capsule, must not be
    // reported ahead of it.
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.gameObject(), wall->gameObject());
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    // Direction and length describe the whole requested move (3, 0, 1), not the part covered
    // before the wall.
    EXPECT_NEAR(hit.moveDirection.x, 3.0f / std::sqrt(10.0f), 1e-4f);
    EXPECT_NEAR(hit.moveLength, std::sqrt(10.0f), 1e-4f);
    // It slid along the wall: all of z, x up to a skin away from the face.
    EXPECT_NEAR(mover->transform()->position().x, 2.5f - 0.5f - 0.08f, 1e-3f);
    EXPECT_NEAR(mover->transform()->position().z, 1.0f, 1e-3f);
}

TEST(CharacterMover, OthersSeeItAsAKinematicCollider) {
    Runtime runtime;
    std::vector<std::string> journal;
    MakeFloor();
    CharacterMover* mover = MakeMover({0.0f, 0.0f, 0.0f});
    Listen(mover->gameObject(), journal, "mover");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, -5.0f}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, mover);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    Rigidbody* crate = MakeBoxBody("Crate", {0.0f, 3.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    MakeBox("Zone", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, true);
    for (int i = 0; i < 60; ++i) runtime.RunFrameWithFixedSteps(1);
    // The crate rests on the capsule itself, without the skin: 1.08 + 1 = 2.08, plus half the
    // crate.
    EXPECT_NEAR(crate->transform()->position().y, 2.08f + 0.25f, 0.03f) << "rests on the capsule's top";

    // Drops what was logged while the crate settled, so the entry looked for below can only come
    // from the move.
    journal.clear();
    mover->Move({2.0f, 0.0f, 0.0f});
    // At x = 2 the capsule's side reaches 2.5, the near face of the zone; the step then finds the
    // new pair.
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "mover.TriggerEnter(Zone)"), journal.end());
}
