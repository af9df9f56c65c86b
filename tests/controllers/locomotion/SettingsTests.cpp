/*
 * Checks the values a player starts with and the state it returns to. Scenes written as JSON text
 * are loaded to read the defaults and to see how given fields override them. Other tests run the
 * first frame, which chooses between mover and rigid body and restarts the component, or switch
 * the component off and on to see what is cleared. ClampAngle and the climbable tag need no world,
 * so they are tested without the fixture.
 */
#include "LocomotionFixture.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/SceneLoader.h"

using namespace controllers;
using namespace controllers::test;
using engine::Vector3;

namespace {

// Puts the given component JSON into a scene with one object named Player, loads that into the
// active scene and finds the object again by name. The argument is pasted between the brackets of
// the component list, so several components would need commas between them. A second call in one
// test would leave two objects of the same name.
PlayerController* LoadOne(const std::string& components) {
    const std::string scene = R"({"objects": [{"name": "Player", "components": [)" + components + R"(]}]})";
    const engine::Status loaded = engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), scene, "test.json");
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
    return engine::GameObject::Find("Player")->GetComponent<PlayerController>();
}

}  // namespace

// No frame is run, so these are the values straight after loading. The first frame already changes
// some of them: waterTriggerTimer, 5 here, is 6 after it.
TEST_F(PlayerWorld, ABareSceneGivesTheDefaultsOfEveryRecord) {
    const PlayerController& p = *LoadOne(R"({"type": "PlayerController"})");
    EXPECT_EQ(p.gravity, 20.0f);
    EXPECT_EQ(p.slopeLimit, 25.0f);
    EXPECT_EQ(p.collisionLayers.value, ~(1 << 2));
    // The collision mask leaves out layer 2, and the raycast mask leaves out layer 4, the water,
    // as well.
    EXPECT_EQ(p.raycastLayers.value, ~((1 << 2) | (1 << 4)));
    EXPECT_EQ(p.grounded.maxGroundedHeight, 0.2f);
    EXPECT_EQ(p.grounded.maxGroundedRadius, 0.2f);
    EXPECT_EQ(p.movement.forwardSpeed, 6.0f);
    EXPECT_EQ(p.movement.sideSpeed, 4.0f);
    EXPECT_EQ(p.movement.backSpeed, 5.0f);
    EXPECT_EQ(p.movement.running.runInputButton, "Fire3");
    EXPECT_EQ(p.movement.running.runSpeedMultiple, 1.3f);
    EXPECT_EQ(p.movement.crouching.crouchColliderHeightMultiple, 0.7f);
    EXPECT_EQ(p.movement.acceleration, 50.0f);
    EXPECT_EQ(p.movement.slideFriction, 4.0f);
    EXPECT_TRUE(p.movement.sideScrolling.rotateInwards);
    EXPECT_EQ(p.movement.sideScrolling.movementSpeedIfAxisLocked, 6.0f);
    EXPECT_TRUE(p.movement.firstPerson.onlyRotateWithCamera);
    EXPECT_EQ(p.jumping.numberAndHeightOfJumps, (std::vector<float>{6.0f, 8.0f, 12.0f}));
    EXPECT_EQ(p.jumping.maxFallingSpeed, 90.0f);
    EXPECT_EQ(p.wallJumping.minimumWallAngle, 80.0f);
    EXPECT_EQ(p.wallJumping.rotationSpeedMultiple, 0.0f);
    EXPECT_EQ(p.attacking.ground.numberAndStrengthOfAttacks, (std::vector<float>{1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(p.attacking.air.numberAndStrengthOfMidAirAttacks, (std::vector<float>{1.0f}));
    EXPECT_EQ(p.attacking.air.waitingBeforeAttackingAgain.waitingTime, 0.2f);
    EXPECT_EQ(p.attacking.attackInputButton, "Fire1");
    EXPECT_EQ(p.climbing.size(), 1u) << "one empty profile slot";
    EXPECT_EQ(p.swimming.ySwimmingRotationMinLimit, -80);
    EXPECT_EQ(p.swimming.idleFloatingDirection, Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(p.swimming.scriptsToDisableOnEnter, (std::vector<std::string>{"LedgeClimbController"}));
    EXPECT_EQ(p.swimming.firstPerson.rotationLimitsIfMovementIsNotAllowed.yMaxLimit, 68);
    EXPECT_EQ(p.movingPlatforms.movingPlatformTag, "Platform");
    EXPECT_EQ(p.horizontalValue, 1.0f);
    EXPECT_EQ(p.outOfWaterTimer, 5.0f);
    EXPECT_EQ(p.noCollisionWithWaterTimer, 5.0f);
    // The timer is held at 0 while water is touched, so starting above 0 keeps a new player from
    // counting as in contact with it.
    EXPECT_EQ(p.waterTriggerTimer, 5.0f);
    EXPECT_EQ(p.waterEntryTimer, 5.0f);
    EXPECT_EQ(p.slideSpeedFactor, 6.0f);
    EXPECT_EQ(p.velocityReapplyPhase, 2.0f);
    EXPECT_TRUE(p.doubleJumpAvailable);
    EXPECT_TRUE(p.lastHorizontalPositive && p.lastVerticalPositive);
    EXPECT_TRUE(p.climbableTag2.empty());
}

TEST_F(PlayerWorld, SceneDataSetsNestedRecordsAndLeavesTheRest) {
    const PlayerController& p = *LoadOne(
        R"({"type": "PlayerController", "fields": {"gravity": 30,
             "movement": {"sideScrolling": {"lockMovementOnXAxis": true}, "running": {"runSpeedMultiple": 2}},
             "jumping": {"numberAndHeightOfJumps": [5]}, "collisionLayers": {"value": 1}}})");
    EXPECT_EQ(p.gravity, 30.0f);
    EXPECT_TRUE(p.movement.sideScrolling.lockMovementOnXAxis);
    // A record named in the scene data is merged, not replaced: the fields it does not mention
    // keep their defaults.
    EXPECT_TRUE(p.movement.sideScrolling.rotateInwards);
    EXPECT_EQ(p.movement.running.runSpeedMultiple, 2.0f);
    EXPECT_EQ(p.movement.running.runInputButton, "Fire3");
    // A list, unlike a record, is replaced whole: 6, 8, 12 becomes just 5, with nothing left of
    // the old second and third jumps.
    EXPECT_EQ(p.jumping.numberAndHeightOfJumps, (std::vector<float>{5.0f}));
    EXPECT_EQ(p.collisionLayers.value, 1);
}

// An angle beyond 360 either way is first moved by one turn and then clamped. 370 in [0, 20]
// becomes 10, where clamping alone would give 20. 800 becomes 440 and is clamped to 360; a second
// turn would have made it 80. Bounds given as 90, -90 work like -90, 90, so 100 still ends at 90.
TEST(ClampAngle, WrapsOnceThenClampsBetweenTheBoundsInEitherOrder) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c :
         {Case{-400, -90, 90, -40}, Case{800, -360, 360, 360}, Case{-800, -360, 360, -360}, Case{100, -90, 90, 90},
          Case{100, 90, -90, 90}, Case{-100, 90, -90, -90}, Case{30, 90, -90, 30}, Case{370, 0, 20, 10}}) {
        EXPECT_EQ(PlayerController::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(PlayerWorld, TheFirstFramePicksAnEnabledMoverOverTheRigidBody) {
    engine::GameObject* both = engine::GameObject::Create("Both");
    both->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    both->AddComponent<engine::CharacterMover>();
    auto* withMover = both->AddComponent<PlayerController>();
    engine::GameObject* disabled = engine::GameObject::Create("Disabled");
    disabled->transform()->SetPosition({5, 0, 0});
    disabled->AddComponent<engine::Rigidbody>()->SetUseGravity(true);
    // A disabled mover counts as none, so this player must fall back to its rigid body even though
    // both components are present.
    disabled->AddComponent<engine::CharacterMover>()->SetEnabled(false);
    auto* withBody = disabled->AddComponent<PlayerController>();
    // The choice is made in the first frame, so neither pointer can be relied on before it.
    // Afterwards exactly one of the two is set on each player.
    Step();
    EXPECT_TRUE(withMover->characterController);
    EXPECT_FALSE(withMover->playerRigidbody);
    EXPECT_TRUE(withMover->startedWithCharacterController);
    EXPECT_FALSE(withBody->characterController);
    EXPECT_TRUE(withBody->playerRigidbody);
    EXPECT_TRUE(withBody->rigidbodyUsesGravity) << "the body's own gravity is remembered";
}

TEST_F(PlayerWorld, TheFirstFrameRestartsTheComponentOnce) {
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    // State left over from before the first frame: the restart's disable step clears it.
    p->inJump = p->currentlyOnWall = p->crouching = p->currentlyClimbingWall = true;
    p->moveSpeed = 3.0f;
    // Starting from 0 tells the cases apart: one water detection alone would give 1, while the
    // restart first puts the timer at 5 and the detection then makes it 6.
    p->waterTriggerTimer = 0.0f;
    p->rotationFollowReady = true;
    Step();
    EXPECT_FALSE(p->inJump);
    EXPECT_FALSE(p->currentlyOnWall);
    EXPECT_FALSE(p->crouching);
    EXPECT_FALSE(p->currentlyClimbingWall);
    EXPECT_EQ(p->moveSpeed, 0.0f);
    EXPECT_EQ(p->waterTriggerTimer, 6.0f) << "the enable step ran again, then one water detection";
    EXPECT_TRUE(p->enabled());
    EXPECT_EQ(p->swimPitchHigh, -50.0f);
    EXPECT_EQ(p->swimPitchLow, 40.0f);
}

TEST_F(PlayerWorld, DisablingAndEnablingClearsWallClimbCrouchWaterAndJumpState) {
    Floor();
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    // Gets the first frame's own restart out of the way, so that the clearing seen below can only
    // come from switching the component off and on.
    Step(3);
    p->numberOfJumps = 3;
    // In the middle of a chain of three jumps; the reset moves this to the chain's end, not to 0.
    p->jumpNumber = 1;
    p->inJump = p->inWallJump = p->jumpArmed = p->jumpBuffered = true;
    p->currentlyOnWall = p->fullWallAhead = p->fullWallAheadLeft = p->fullWallAheadRight = true;
    p->currentlyClimbingWall = p->turnBack = p->back2 = true;
    p->crouching = p->crouchToggled = true;
    p->inWater = p->waterAtUpperBody = true;
    p->swimVelocity = {1, 2, 3};
    p->swimSpeed = 2.0f;
    p->doubleJumpAvailable = false;
    p->moveDirection = {1, 5, 1};
    p->steepContactNormal = p->slideDirection = {0, 1, 0};
    p->playerRigidbody->SetVelocity({3, 3, 3});
    p->SetEnabled(false);
    // No frame runs between the two calls or after them, so everything checked below must be done
    // by the disable and enable steps themselves.
    p->SetEnabled(true);
    EXPECT_EQ(p->jumpNumber, 3) << "the next jump restarts the chain";
    EXPECT_FALSE(p->inJump || p->inWallJump || p->jumpArmed || p->jumpBuffered);
    EXPECT_FALSE(p->currentlyOnWall || p->fullWallAhead || p->fullWallAheadLeft || p->fullWallAheadRight);
    EXPECT_FALSE(p->currentlyClimbingWall || p->turnBack || p->back2);
    EXPECT_FALSE(p->crouching || p->crouchToggled);
    EXPECT_FALSE(p->inWater || p->waterAtUpperBody);
    EXPECT_EQ(p->swimVelocity, Vector3::zero());
    EXPECT_TRUE(p->doubleJumpAvailable);
    // Only the vertical part is checked; the test makes no claim about the horizontal motion.
    EXPECT_EQ(p->moveDirection.y, 0.0f);
    EXPECT_EQ(p->steepContactNormal, Vector3::zero());
    EXPECT_EQ(p->slideDirection, Vector3::zero());
    EXPECT_EQ(p->playerRigidbody->velocity(), Vector3::zero());
    // 5 and not 6, because no water detection has run since the component was enabled.
    EXPECT_EQ(p->noCollisionWithWaterTimer, 5.0f);
}

// An unset climbable tag must not be compared as if it were a real one, or every object without a
// tag would count as climbable. Setting climbableTag2 makes that one tag match and still leaves
// the empty one out.
TEST(ClimbableTag, AnUnsetTagMatchesNoTag) {
    PlayerClimbingState state;
    EXPECT_FALSE(state.IsClimbableTag(""));
    EXPECT_FALSE(state.IsClimbableTag("Untagged"));
    state.climbableTag2 = "Climbable";
    EXPECT_TRUE(state.IsClimbableTag("Climbable"));
    EXPECT_FALSE(state.IsClimbableTag(""));
}
