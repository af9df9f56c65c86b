/*
 * Checks crouching from the key press to the collider's size, for both body kinds. A press toggles
 * a request, the body takes it up on the ground, and the collider is scaled down with its bottom
 * kept in place. Standing up again needs head room, and a jump, a wall or a climb also ends the
 * crouch. Where a state such as being on a wall would be measured anew by a whole step, the tests
 * set the flag and call the one update that reads it.
 */
#include "ActionFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace controllers;
using namespace controllers::test;
using namespace controllers::test::actions;
using engine::KeyCode;
using engine::Vector3;

namespace {

class Crouch : public ActionWorld, public ::testing::WithParamInterface<Body> {
protected:
    // Needs a floor built beforehand, because it plays until the body has landed.
    PlayerController* Standing(float x = 0.0f) {
        PlayerController* p = Spawn(GetParam(), {x, 0.01f, 0});
        Land(*p);
        return p;
    }
    // The collider's centre y and height as the body is now.
    std::pair<float, float> Shape(const PlayerController& p) {
        // The two body kinds keep their shape in different components. The capsule is used without
        // a null check, so this suits only bodies that still have theirs.
        if (p.MoverInUse()) return {p.characterController->center().y, p.characterController->height()};
        const auto* capsule = p.GetComponent<engine::CapsuleCollider>();
        return {capsule->center().y, capsule->height()};
    }
};

}  // namespace

TEST_P(Crouch, APressInTheAirOnlyRequestsItTheBodyCrouchesOnLanding) {
    Floor();
    PlayerController* p = Spawn(GetParam(), {0, 2, 0});
    Step();
    Press(KeyCode::LeftControl);
    ASSERT_FALSE(p->Grounded());
    EXPECT_TRUE(p->crouchToggled);
    EXPECT_FALSE(p->crouching);
    Land(*p);
    // Landing and crouching are separate: the stored request is given one more step to take
    // effect.
    Step();
    EXPECT_TRUE(p->crouching);
    EXPECT_TRUE(p->animator->GetBool("crouch"));
}

TEST_P(Crouch, TheColliderShrinksByTheMultipleAndComesBack) {
    Floor();
    PlayerController* p = Standing();
    EXPECT_EQ(Shape(*p), std::make_pair(1.0f, 2.0f));
    Press(KeyCode::LeftControl);
    Step();
    ASSERT_TRUE(p->crouching);
    // The multiple is 0.7: centre 1.0 becomes 0.7 and height 2.0 becomes 1.4. The bottom stays at
    // 0.7 - 1.4 / 2 = 0, so the feet keep touching the floor.
    EXPECT_NEAR(Shape(*p).first, 0.7f, 1e-6f);
    EXPECT_NEAR(Shape(*p).second, 1.4f, 1e-6f);
    Step(10);
    EXPECT_NEAR(Shape(*p).second, 1.4f, 1e-6f) << "scaled from the standing size, not again and again";
    Press(KeyCode::LeftControl);
    Step();
    EXPECT_FALSE(p->crouching);
    // Compared exactly, so the standing size must come back as it was and not merely close to it.
    EXPECT_EQ(Shape(*p), std::make_pair(1.0f, 2.0f));
}

TEST_F(ActionWorld, ASphereShrinksItsRadiusAndABoxItsHeightOnly) {
    Floor();
    for (const char* shape : {"sphere", "box"}) {
        PlayerController* p = Spawn(Body::Rigidbody, {0, 0.01f, 0});
        engine::GameObject& object = *p->gameObject();
        // The capsule has to go before its replacement is added, or the body would carry two
        // colliders.
        engine::DestroyImmediate(object.GetComponent<engine::CapsuleCollider>());
        engine::SphereCollider* sphere = nullptr;
        engine::BoxCollider* box = nullptr;
        if (std::string(shape) == "sphere") {
            sphere = object.AddComponent<engine::SphereCollider>();
            sphere->SetCenter({0, 1, 0});
            sphere->SetRadius(1.0f);
        } else {
            box = object.AddComponent<engine::BoxCollider>();
            box->SetCenter({0, 1, 0});
            box->SetSize({1, 2, 1});
        }
        Step(5);
        // Setting the flag and running the physics step alone leaves key input out of the test.
        p->crouching = true;
        p->PhysicsStep();
        if (sphere) {
            EXPECT_NEAR(sphere->radius(), 0.7f, 1e-6f);
            // Centre and radius shrink alike, so the sphere's lowest point stays at 0.7 - 0.7 = 0.
            EXPECT_NEAR(sphere->center().y, 0.7f, 1e-6f);
        } else {
            EXPECT_EQ(box->size(), Vector3(1, 2 * 0.7f, 1));
            EXPECT_NEAR(box->center().y, 0.7f, 1e-6f);
        }
        p->crouching = false;
        p->PhysicsStep();
        if (sphere) {
            EXPECT_EQ(sphere->radius(), 1.0f);
            EXPECT_EQ(sphere->center().y, 1.0f);
        } else {
            EXPECT_EQ(box->size(), Vector3(1, 2, 1));
            EXPECT_EQ(box->center().y, 1.0f);
        }
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_P(Crouch, InATunnelTheBodyStaysDownAndRefusesJumpsAndAttacks) {
    Floor();
    // Starts four metres before the tunnel, whose near end is at 3 - 2 = 1.
    PlayerController* p = Standing(-3.0f);
    Box("Tunnel", {3, 2.3f, 0}, {4, 1, 4});  // its underside at 1.8: lower than standing height
    Press(KeyCode::LeftControl);
    Step();
    ASSERT_TRUE(p->crouching);
    Hold(KeyCode::D);
    StepUntil([&] { return p->transform()->position().x > 2.5f; }, 400);
    Release(KeyCode::D);
    // Gives the body time to come to rest under the roof before the head room is judged.
    Step(30);
    ASSERT_GT(p->transform()->position().x, 2.0f) << "crouched, the body fits under";
    EXPECT_FALSE(p->canCrouchToAction);

    // This press asks to stand up, but the roof at 1.8 is below the standing height of 2, so the
    // crouch and its collider size stay.
    Press(KeyCode::LeftControl);
    Step();
    EXPECT_TRUE(p->crouching) << "no room to stand";
    EXPECT_NEAR(Shape(*p).second, 1.4f, 1e-6f);
    Press(KeyCode::Space);
    EXPECT_FALSE(p->inJump);
    EXPECT_FALSE(p->jumpStarted);
    Step();
    input->TapKey(Now(), KeyCode::Mouse0);
    Step(3);
    EXPECT_EQ(p->attackState, 2) << "a press plays a crouch attack, never a combo hit";
    EXPECT_EQ(p->attacksQueued, 0);
}

TEST_P(Crouch, AWallOrAClimbStandsTheBodyUpWhereThereIsRoom) {
    Floor();
    for (const bool climb : {false, true}) {
        PlayerController* p = Standing();
        Press(KeyCode::LeftControl);
        Step();
        ASSERT_TRUE(p->crouching);
        // Set where the crouch step reads it: a whole step would measure the (absent) wall again.
        (climb ? p->currentlyClimbingWall : p->currentlyOnWall) = true;
        // Called directly so that the flag set above is still there when the crouch logic reads
        // it.
        p->UpdateCrouchInput();
        EXPECT_FALSE(p->crouching) << (climb ? "climbing" : "on a wall");
        EXPECT_FALSE(p->crouchToggled);
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_P(Crouch, AJumpStandsTheBodyUp) {
    Floor();
    PlayerController* p = Standing();
    Press(KeyCode::LeftControl);
    Step();
    ASSERT_TRUE(p->crouching);
    // The jump itself ends the crouch and clears the request too; otherwise the body would go down
    // again on landing.
    Press(KeyCode::Space);
    EXPECT_TRUE(p->inJump);
    EXPECT_FALSE(p->crouching);
    EXPECT_FALSE(p->crouchToggled);
}

TEST_P(Crouch, CrouchingWalksAtFourTenthsOfTheSpeed) {
    Floor();
    PlayerController* p = Standing();
    Hold(KeyCode::W);
    Step(60);
    // Read after 60 steps as the reference speed. W stays held, so the later drop comes from the
    // crouch alone.
    const float walking = p->moveSpeed;
    Press(KeyCode::LeftControl);
    Step(60);
    ASSERT_TRUE(p->crouching);
    EXPECT_NEAR(p->moveSpeed, walking * 0.4f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(BothBodies, Crouch, ::testing::Values(Body::Mover, Body::Rigidbody),
                         [](const auto& info) { return std::string(BodyName(info.param)); });
