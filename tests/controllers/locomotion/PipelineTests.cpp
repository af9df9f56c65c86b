/*
 * Checks what the controller's physics step and frame step do, in which order, and what they leave
 * out. State is set on a spawned player, a step is run through the runtime or called directly, and
 * the result is read from the player's fields, the recorded physics queries, the recorded debug
 * lines or the objects in the scene. Water is a trigger box on layer 4, and both the layer and the
 * trigger flag must be set before the steps that should notice it.
 */
#include "LocomotionFixture.h"

#include "engine/core/DebugDraw.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::Vector3;

// One frame with one physics step has to be enough. If the settings were copied only after that
// step, its ground check would run without its distance and the player, 0.01 m above the floor,
// would not count as grounded.
TEST_F(PlayerWorld, TheFirstPhysicsStepAlreadyHasTheSettingsCopies) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 0.01f, 0});
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_EQ(p->groundCheckDistance, 0.2f);
    EXPECT_TRUE(p->Grounded());
}

TEST_F(PlayerWorld, InWaterNoLandStepRunsAndNothingIsCast) {
    Floor();
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    Step(5);
    ASSERT_TRUE(p->Grounded());
    p->inWater = true;
    // The floor is still right under the feet, so a ground detection that ran by mistake would set
    // this again.
    p->grounded.currentlyGrounded = false;
    p->moveDirection = {1, 2, 3};
    p->verticalBlocked = true;
    p->jumpHeights.clear();
    // 7 disagrees with the list emptied above, so a recount from that list could not leave it
    // standing.
    p->numberOfJumps = 7;
    // Wholly in water that was touched last step: the body stays in water through this step.
    engine::BoxCollider* water = Box("Water", {0, 1, 0}, {6, 6, 6});
    water->SetIsTrigger(true);
    water->gameObject()->SetLayer(4);
    p->noCollisionWithWaterTimer = 0.0f;
    p->walkedOutOfWater = true;
    p->waterAtUpperBody = p->waterAtLowerBody = true;
    // The water layer in the mask tells the swim steps' casts from the land steps', which leave it out.
    p->collisionLayers = 1 | (1 << 4);
    const float contacts = p->stepsSinceContact;
    // Observing starts only now, so the casts of the five steps on land are not among the records.
    Observe();
    p->PhysicsStep();
    ASSERT_TRUE(p->inWater);
    // The mask is 1 + 16 = 17 with water and 1 without, so a query lacking bit 4 must come from a
    // land step.
    for (const engine::QueryRecord& query : queries) {
        EXPECT_NE(query.layerMask & (1 << 4), 0) << "a land step cast a " << engine::QueryKindName(query.kind);
    }
    EXPECT_FALSE(p->Grounded()) << "no ground detection";
    // No steering, gravity or motion: only the swim movement fades the walking motion.
    const float fade = 1.0f - engine::Time::deltaTime() * 6.0f;
    // With a step of 0.02 s, for example, the factor is 1 - 0.12 = 0.88 and (1, 2, 3) becomes
    // (0.88, 1.76, 2.64). Steering or gravity would bend the vector as well as shorten it.
    EXPECT_LT(Vector3::Distance(p->moveDirection, Vector3(1, 2, 3) * fade), 1e-5f);
    EXPECT_EQ(p->stepsSinceContact, contacts + 1.0f);
    EXPECT_EQ(p->raycastLayers.value, 1) << "the mask is rebuilt in water too, without water";

    // The observer stays in place, so the physics step's records must go before the frame step can
    // be shown to cast nothing.
    queries.clear();
    p->animator = nullptr;
    p->FrameStep();
    EXPECT_TRUE(p->animator) << "the frame step takes the animator";
    EXPECT_TRUE(p->verticalBlocked) << "and stops there";
    EXPECT_EQ(p->numberOfJumps, 7);
    EXPECT_TRUE(queries.empty());
}

TEST_F(PlayerWorld, WallJumpDetectorsAreDrawnAsTwentyOneYellowLinesAndOneCyan) {
    engine::DebugDrawRecorder::Current();
    PlayerController* p = Spawn(Body::Mover, {0, 5, 0});
    p->wallJumping.showWallJumpDetectors = true;
    auto& wall = p->wallJumping;
    wall.spaceOnWallNeededToWallJumpUpAmount = wall.spaceOnWallNeededToWallJumpHeight = 0.0f;
    wall.spaceOnWallNeededToWallJumpLength = wall.spaceOnWallNeededToWallJumpWidth = 0.0f;
    Step(2);
    const auto lines = engine::DebugDrawRecorder::Current().LastFrameLines();
    int yellow = 0, cyan = 0;
    for (const engine::DrawnShape& line : lines) {
        if (line.color == engine::Color::yellow()) {
            ++yellow;
            // With every detector size at 0 each detector is 0.5 long and the top one 1.125 up.
            const bool centre = std::abs(line.end.x - line.start.x) < 1e-6f;
            // The outer lines reach 0.5 m ahead and 1/3 m to the side, which gives sqrt(0.25 +
            // 0.111), about 0.601.
            EXPECT_NEAR((line.end - line.start).magnitude(), centre ? 0.5f : std::sqrt(0.25f + 1.0f / 9.0f), 1e-5f);
        }
        if (line.color == engine::Color::cyan()) {
            ++cyan;
            EXPECT_EQ(line.end, line.start - Vector3(0, 0.3f, 0));
        }
    }
    EXPECT_EQ(yellow, 21);
    EXPECT_EQ(cyan, 1);
    float top = 0;
    for (const engine::DrawnShape& line : lines) top = std::max(top, line.start.y);
    EXPECT_NEAR(top, p->transform()->position().y + 1.125f, 1e-4f);
}

TEST_F(PlayerWorld, ASplashMarksTheFirstStepInWaterAtTheBodysWorldPlace) {
    Floor(-3.0f);
    engine::BoxCollider* water = Box("Water", {10, -1.5f, 0}, {6, 3, 6});
    water->SetIsTrigger(true);
    water->gameObject()->SetLayer(4);
    engine::GameObject* templates = engine::GameObject::Create("Templates");
    // Under an inactive parent the template stays inactive itself and is not a root object, so the
    // search through the roots below meets only its copies.
    templates->SetActive(false);
    engine::GameObject* splash = engine::GameObject::Create("Splash", templates->transform());
    splash->AddComponent<engine::ParticleSystem>()->loop = false;

    // The body hangs under a parent 10 m along x: its local x is 0.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    PlayerController* p = Spawn(Body::Mover, {10, 3, 0});
    // The true keeps the world position, so the local one becomes (0, 3, 0). A splash placed by
    // local x would land at 0 instead of 10.
    p->transform()->SetParent(holder->transform(), true);
    p->swimming.splashEffect = splash;
    int splashes = 0;
    Vector3 where;
    for (int step = 0; step < 90; ++step) {
        // Refreshed before every step so that the head stays 2 m above the origin while the body
        // falls.
        p->currentHeadPosition = p->transform()->position().y + 2.0f;
        Step();
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root != splash && root->name().rfind("Splash", 0) == 0 &&
                root->GetComponent<engine::ParticleSystem>()) {
                ++splashes;
                where = root->transform()->position();
                // Removed once counted, or the same splash would be counted again after the next
                // step.
                engine::Destroy(root);
            }
        }
    }
    EXPECT_EQ(p->waterTriggerTimer, 0.0f) << "held at 0 while the trigger is touched";
    EXPECT_EQ(splashes, 1);
    EXPECT_NEAR(where.x, 10.0f, 1e-4f) << "world x, not the local 0";
    EXPECT_NEAR(where.y, 0.05f, 1e-4f) << "on the surface";
}

TEST_F(PlayerWorld, ABodyThatStartsInTheWaterMakesNoSplash) {
    engine::BoxCollider* water = Box("Water", {0, 0, 0}, {6, 6, 6});
    water->SetIsTrigger(true);
    water->gameObject()->SetLayer(4);
    Floor(-3.0f);
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->SetActive(false);
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    p->swimming.splashEffect = splash;
    p->currentHeadPosition = 2.0f;
    Step(20);
    int splashes = 0;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        // Here the template is a root object itself and its name matches, so it has to be left out
        // by pointer.
        splashes += root != splash && root->name().rfind("Splash", 0) == 0;
    }
    // Shows that the water was touched at all; without this, a count of 0 splashes would prove
    // nothing.
    EXPECT_EQ(p->waterTriggerTimer, 0.0f);
    EXPECT_EQ(splashes, 0) << "never in the first steps of the component's life";
}
