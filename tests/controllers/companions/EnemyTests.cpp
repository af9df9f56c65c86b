/*
 * Tests how an enemy notices, turns, chases, takes hits, heals, dies and returns. EnemyWorld lays
 * a floor and builds enemies linked to a player; tests press keys or set fields, advance the world
 * with Step and compare the enemy's state step by step. Many expectations are exact step counts,
 * so an extra Step in a helper would shift them. Table tests build a fresh player and enemy for
 * each case and destroy both at the end, so no case affects the next. HitTest and TouchTest are
 * also called directly where only their own rules matter.
 */
#include "CameraFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::Quaternion;
using engine::Vector3;

// An enemy on a wide floor and a player; no health bar unless a test asks for one.
class EnemyWorld : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        // The box is 1 m thick and centred at -0.5, so its top lies at y 0, where enemies and
        // players are placed.
        floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
    }
    // At yaw 0 the enemy faces +z. It has no mover, so tests that measure travel add one with
    // GiveMover; the others read chaseSpeed.
    EnemyAI* MakeEnemy(engine::GameObject* player, const Vector3& at = {}, float yaw = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Enemy");
        object->SetTag("Enemy");
        object->transform()->SetPositionAndRotation(at, Quaternion::Euler(0.0f, yaw, 0.0f));
        auto* enemy = object->AddComponent<EnemyAI>();
        enemy->player = player->transform();
        enemy->health.healthBar.showHealthBar = false;
        return enemy;
    }
    engine::CharacterMover* GiveMover(EnemyAI& enemy) {
        auto* mover = enemy.gameObject()->AddComponent<engine::CharacterMover>();
        mover->SetHeight(2.0f);
        mover->SetRadius(0.4f);
        // Half the height is 1, so the capsule's foot sits 0.05 above the enemy's origin, just
        // clear of the floor.
        mover->SetCenter({0.0f, 1.05f, 0.0f});
        return mover;
    }
    // One full click, taking two steps. The step after the release is needed: a button that stays
    // held counts as a single attack, so the next call would not register.
    void Attack() {
        input->PressKey(Now(), engine::KeyCode::Mouse0);  // "Fire1"
        Step();
        input->ReleaseKey(Now(), engine::KeyCode::Mouse0);
        Step();
    }
    engine::BoxCollider* floor = nullptr;
};

TEST_F(EnemyWorld, TheEnemyNoticesInItsConeTurnsFromTenAndChasesFromFive) {
    struct Case {
        Vector3 player;
        bool noticed, turns, chases;
    };
    // Four metres aside and one ahead is about 76 degrees off the facing, outside the cone, while
    // 45 degrees is inside. The player 3.5 m up and 4 m ahead is 5.3 m away in a straight line, so
    // it isn't chased. At (6, 0, 6) the distance is 8.5, near enough to turn but not to chase; at
    // (9, 0, 9) it is 12.7, too far for either.
    for (const Case& c :
         {Case{{0, 0, 8}, true, false, false}, Case{{0, 0, 4}, true, false, true}, Case{{4, 0, 1}, false, false, false},
          Case{{0, 3.5f, 4}, true, false, false}, Case{{6, 0, 6}, true, true, false},
          Case{{9, 0, 9}, true, false, false}, Case{{2, 2.9f, 2}, true, true, true}}) {
        engine::GameObject* player = MakePlayer(c.player, 0.0f, false);
        EnemyAI* enemy = MakeEnemy(player);
        Step(2);
        EXPECT_EQ(enemy->followingPlayer, c.noticed) << fmt::format("{}", c.player);
        EXPECT_EQ(enemy->transform()->eulerAngles().y > 0.01f, c.turns) << fmt::format("{}", c.player);
        EXPECT_EQ(enemy->chaseSpeed > 0.0f, c.chases) << fmt::format("{}", c.player);
        // The enemy goes first, since it refers to the player's transform.
        engine::DestroyImmediate(enemy->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(EnemyWorld, ANoticedPlayerBehindStaysNoticedWithinTheChaseRange) {
    engine::GameObject* player = MakePlayer({0, 0, 3}, 0.0f, false);
    EnemyAI* enemy = MakeEnemy(player);
    // Without turning, the enemy keeps facing +z, so the moved player is really behind it and
    // outside the cone.
    enemy->movement.rotationSpeed = 0.0f;
    Step();
    ASSERT_TRUE(enemy->followingPlayer);
    player->transform()->SetPosition({0, 0, -4});
    Step(2);
    EXPECT_TRUE(enemy->followingPlayer) << "behind, 4 m away";
    // Six metres is beyond the range of five, so there is nothing left to hold the player's
    // notice.
    player->transform()->SetPosition({0, 0, -6});
    Step(2);
    EXPECT_FALSE(enemy->followingPlayer);
}

TEST_F(EnemyWorld, TheChaseSpeedClimbsBySixteenPercentOfTheGapPerStep) {
    EnemyAI* enemy = MakeEnemy(MakePlayer({0, 0, 4}, 0.0f, false));
    float expected = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // The speed closes 16 percent of the gap to 2.5 each step: 0.4 after the first, then 0.4 +
        // 2.1 * 0.16 = 0.736. After 40 steps the gap is about 0.002.
        expected += (2.5f - expected) * 0.16f;
        Step();
        ASSERT_NEAR(enemy->chaseSpeed, expected, 1e-5f) << i;
    }
    EXPECT_NEAR(enemy->chaseSpeed, 2.5f, 0.005f);
}

TEST_F(EnemyWorld, TheEnemyStopsAtADropButNotAtAnObstacle) {
    engine::DestroyImmediate(floor->gameObject());
    Box("Ledge", {0.0f, -0.5f, -4.5f}, {4.0f, 1.0f, 10.0f});  // ends 0.5 m ahead of the enemy
    // The player is 3.6 m away, well within chase range, so only the missing ground can hold the
    // enemy back.
    EnemyAI* enemy = MakeEnemy(MakePlayer({0, -2, 3}, 0.0f, false));
    Step(5);
    EXPECT_TRUE(enemy->followingPlayer);
    EXPECT_FLOAT_EQ(enemy->chaseSpeed, 0.0f) << "no ground one metre ahead";
    // The crate spans z 0.7 to 1.7 and so covers the spot one metre ahead that had no ground.
    Box("Crate", {0.0f, 0.5f, 1.2f}, {2.0f, 1.0f, 1.0f});
    Step(2);
    EXPECT_GT(enemy->chaseSpeed, 0.0f) << "an obstacle ahead is not a drop";
}

TEST_F(EnemyWorld, EnemiesStandStillWhileThePlayerIsDead) {
    engine::GameObject* player = MakePlayer({0, 0, 4}, 0.0f, false);
    auto* health = player->AddComponent<StandInHealth>();
    EnemyAI* enemy = MakeEnemy(player);
    // Travel is measured here, so the enemy needs a mover.
    GiveMover(*enemy);
    Step(10);
    const float moved = enemy->transform()->position().z;
    EXPECT_GT(moved, 0.05f) << "chasing a live player";
    health->currentHealth = 0;
    Step(20);
    // The small tolerance leaves room for a little movement after the death, but not for a chase.
    EXPECT_NEAR(enemy->transform()->position().z, moved, 0.02f);
    health->currentHealth = 40;
    Step(10);
    EXPECT_GT(enemy->transform()->position().z, moved + 0.1f);
}

TEST_F(EnemyWorld, AnXLockedEnemyOutOfRangeTurnsToTheYawOnItsSide) {
    struct Case {
        bool inwards;
        float start, settled;
    };
    // The starts lie just to either side of 180, and that side decides the target yaw. A result of
    // 0.001 would be almost the same direction as 359.999 but would fail, as it lies on the other
    // side.
    for (const Case& c : {Case{true, 180.001f, 359.999f}, Case{false, 179.999f, 179.999f}}) {
        engine::GameObject* player = MakePlayer({0, 0, 30}, 0.0f, false);
        EnemyAI* enemy = MakeEnemy(player, {}, c.start);
        enemy->movement.sideScrolling.lockMovementOnXAxis = true;
        enemy->movement.sideScrolling.rotateInwards = c.inwards;
        // The player is 30 m away, so nothing but the side rule turns the enemy. The steps give it
        // time for nearly half a turn.
        Step(200);
        EXPECT_NEAR(enemy->transform()->eulerAngles().y, c.settled, 0.01f) << c.start;
        engine::DestroyImmediate(enemy->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(EnemyWorld, AZLockedEnemyChasesAlongXWithoutDriftingInZ) {
    engine::GameObject* player = MakePlayer({3, 0, 5}, 0.0f, false);
    EnemyAI* enemy = MakeEnemy(player, {0, 0, 5}, 90.0f);
    enemy->movement.sideScrolling.lockMovementOnZAxis = true;
    // Equal to the enemy's starting z, so the lock has nothing to correct and any change is drift.
    enemy->movement.sideScrolling.zValue = 5.0f;
    GiveMover(*enemy);
    for (int i = 0; i < 10; ++i) {
        Step();
        ASSERT_NEAR(enemy->transform()->position().z, 5.0f, 1e-4f) << i;
    }
    EXPECT_GT(enemy->transform()->position().x, 0.05f);
}

TEST_F(EnemyWorld, APlayerAttackHitsWithinReachHeightAndViewAngle) {
    struct Case {
        Vector3 enemy;
        bool hit;
    };
    // Reach ends between 1 and 1.3 m and is not lengthened by height, since 6.9 m up still hits.
    // The last two cases are both about 1 m away and differ in angle: (1, 0, 0.2) is 78.7 degrees
    // off the player's facing and hits, (1, 0, 0.17) is 80.4 and misses.
    for (const Case& c : {Case{{0, 0, 1}, true}, Case{{0, 0, 1.3f}, false}, Case{{0, 6.9f, 1}, true},
                          Case{{0, 7.1f, 1}, false}, Case{{1, 0, 0.2f}, true}, Case{{1, 0, 0.17f}, false}}) {
        engine::GameObject* player = MakePlayer({}, 0.0f, false);
        EnemyAI* enemy = MakeEnemy(player, c.enemy, 180.0f);
        // Seen from the player 7 m up is 82 degrees off its facing: the height cases widen the view.
        if (c.enemy.y > 0.0f) enemy->damage.playerViewpointEnemyMustBeInToGetHit = 89.0f;
        Step();
        Attack();
        EXPECT_FLOAT_EQ(enemy->damageTaken, c.hit ? 1.0f : 0.0f) << fmt::format("{}", c.enemy);
        engine::DestroyImmediate(enemy->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(EnemyWorld, AHitKnocksTheEnemyBackwardOrAlongThePlayersFacingAndTheKnockBackDecays) {
    struct Case {
        Vector3 enemy;
        float enemyYaw;
        Vector3 direction;
    };
    // The first enemy faces +x and is pushed backward, to -x. The second also faces +x but has its
    // back to the player, so backward would send it toward the player; it goes along the player's
    // facing, +z, instead.
    for (const Case& c : {Case{{0, 0, 1}, 90.0f, {-1, 0, 0}}, Case{{1, 0, 0.3f}, 90.0f, {0, 0, 1}}}) {
        engine::GameObject* player = MakePlayer({}, 0.0f, false);
        EnemyAI* enemy = MakeEnemy(player, c.enemy, c.enemyYaw);
        // Keeps the yaw given by the case, on which the expected direction depends.
        enemy->movement.rotationSpeed = 0.0f;
        Step();
        input->PressKey(Now(), engine::KeyCode::Mouse0);
        // A single step, so the velocity is read at full strength before any decay.
        Step();
        input->ReleaseKey(Now(), engine::KeyCode::Mouse0);
        ASSERT_TRUE(enemy->knockedBack);
        EXPECT_NEAR((enemy->knockBackVelocity - c.direction).magnitude(), 0.0f, 1e-4f) << fmt::format("{}", c.enemy);
        int steps = 0;
        while (enemy->knockedBack && steps < 40) {
            Step();
            ++steps;
            if (enemy->knockedBack) {
                // Each step keeps 84 percent. After 14 steps about 0.087 is left, and the
                // fifteenth ends the knock-back.
                EXPECT_NEAR(enemy->knockBackVelocity.magnitude(), std::pow(0.84f, static_cast<float>(steps)), 1e-4f);
            }
        }
        EXPECT_EQ(steps, 15) << "14 shrinking steps, then it ends";
        engine::DestroyImmediate(enemy->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(EnemyWorld, AHeldButtonCountsOnceAndTheWindowClosesInItsEleventhStep) {
    engine::GameObject* player = MakePlayer({}, 0.0f, false);
    EnemyAI* enemy = MakeEnemy(player, {0, 0, 1}, 180.0f);
    Step();
    input->PressKey(Now(), engine::KeyCode::Mouse0);
    Step();
    EXPECT_FLOAT_EQ(enemy->damageTaken, 1.0f);
    // The window outlasts the hit, and the enemy stays inside it throughout. The damage must still
    // be counted only once.
    for (int i = 1; i <= 10; ++i) {
        Step();
        EXPECT_TRUE(enemy->playerAttackActive) << i;
    }
    Step();
    EXPECT_FALSE(enemy->playerAttackActive) << "closed in the eleventh step";
    Step(20);
    EXPECT_FLOAT_EQ(enemy->damageTaken, 1.0f) << "still held: one attack";
    input->ReleaseKey(Now(), engine::KeyCode::Mouse0);
    // Lets the release be seen, so that the next press counts as a new attack.
    Step();
    Attack();
    // This click comes two steps after the last one, while that window is still open, and must
    // count all the same.
    Attack();
    EXPECT_FLOAT_EQ(enemy->damageTaken, 3.0f);
    Step();
    EXPECT_TRUE(enemy->isDead) << "three hits of 1 kill";
}

TEST_F(EnemyWorld, NoAttackCountsWithLeftControlOrWhileThePlayerIsOnAWall) {
    struct Case {
        bool control, onWall, climbing, hit;
    };
    for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false},
                          Case{false, true, false, false}, Case{false, false, true, false}}) {
        engine::GameObject* player = MakePlayer({}, 0.0f, true);
        // Set in every case, so that only the listed condition can stop the hit.
        control->attackFinishedLastUpdate = true;
        control->currentlyOnWall = c.onWall;
        control->currentlyClimbingWall = c.climbing;
        EnemyAI* enemy = MakeEnemy(player, {0, 0, 1}, 180.0f);
        Step();
        if (c.control) input->PressKey(Now(), engine::KeyCode::LeftControl);
        Attack();
        if (c.control) input->ReleaseKey(Now(), engine::KeyCode::LeftControl);
        EXPECT_FLOAT_EQ(enemy->damageTaken, c.hit ? 1.0f : 0.0f) << c.control << c.onWall << c.climbing;
        // Left Control was released after the last step of Attack; this step lets the release take
        // effect before the next case.
        Step();
        engine::DestroyImmediate(enemy->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(EnemyWorld, TheHitStrengthComesFromThePlayersAttack) {
    struct Case {
        bool enabled, crouching;
        int number, total;
        std::vector<float> strengths;
        float expected;
    };
    // Attack numbers count from 1, so number 2 takes the second strength. A switched-off
    // controller gives 1 whatever the list says, and crouching uses the crouch strength instead of
    // the list. A strength of -1 still does 1 point of damage, a number past the total ends up at
    // 1.5 here, and attack number 0 or an empty list does none.
    for (const Case& c : {Case{false, false, 2, 2, {1.0f, 2.0f}, 1.0f}, Case{true, true, 1, 1, {2.0f}, 0.5f},
                          Case{true, false, 2, 2, {1.0f, 2.0f}, 2.0f}, Case{true, false, 2, 2, {1.0f, -1.0f}, 1.0f},
                          Case{true, false, 3, 1, {1.5f, 2.0f, 2.5f}, 1.5f}, Case{true, false, 0, 0, {1.0f}, 0.0f},
                          Case{true, false, 1, 1, {}, 0.0f}}) {
        engine::GameObject* player = MakePlayer({}, 0.0f, true);
        control->attackFinishedLastUpdate = true;
        EnemyAI* enemy = MakeEnemy(player, {0, 0, 1}, 180.0f);
        Step();
        control->crouching = c.crouching;
        control->attacking.crouch.crouchAttackStrength = 0.5f;
        control->currentAttackNumber = c.number;
        control->totalAttackNumber = c.total;
        control->attacksToPerform = c.strengths;
        // The controller's own steps stay off: only its fields are read.
        control->SetEnabled(c.enabled);
        // Opens the attack window by hand, so HitTest can run without a key press or a step.
        enemy->playerAttackActive = enemy->hitAvailable = true;
        enemy->HitTest();
        control->SetEnabled(false);
        EXPECT_FLOAT_EQ(enemy->damageTaken, c.expected) << c.number << " of " << c.total;
        // The hit is used up even in the cases that do no damage.
        EXPECT_FALSE(enemy->hitAvailable);
        engine::DestroyImmediate(enemy->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(EnemyWorld, TheEnemyHealsFullyInThe351stStepAfterItsLastHitAndNeverBeyond) {
    engine::GameObject* player = MakePlayer({}, 0.0f, false);
    EnemyAI* enemy = MakeEnemy(player, {0, 0, 1}, 180.0f);
    Step();
    input->PressKey(Now(), engine::KeyCode::Mouse0);
    Step();
    input->ReleaseKey(Now(), engine::KeyCode::Mouse0);
    ASSERT_FLOAT_EQ(enemy->damageTaken, 1.0f);
    // The hit fell in the step that saw the press, so these are the 350 steps that follow it.
    Step(350);
    EXPECT_FLOAT_EQ(enemy->damageTaken, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(enemy->damageTaken, 0.0f);

    enemy->health.healthToRegain = 1.0f;
    // The wait has already run out, and setting both fields alike doesn't restart it, so regaining
    // begins at once: 2.5, 1.5, 0.5, then 0 and not -0.5.
    enemy->damageTaken = enemy->lastDamageTaken = 2.5f;
    Step(3);
    EXPECT_FLOAT_EQ(enemy->damageTaken, 0.0f) << "repeated regains stop at full health";
}

TEST_F(EnemyWorld, ADeadEnemyReturnsAtItsStartWithFullHealthOnceThePlayerKeptAway) {
    engine::GameObject* player = MakePlayer({}, 0.0f, false);
    EnemyAI* enemy = MakeEnemy(player, {0, 0, 1}, 180.0f);
    enemy->gameObject()->AddComponent<engine::MeshRenderer>();
    Step();
    for (int i = 0; i < 3; ++i) Attack();
    ASSERT_TRUE(enemy->isDead);
    EXPECT_FALSE(enemy->GetComponent<engine::MeshRenderer>()->enabled());
    player->transform()->SetPosition({0, 0, -1.5f});  // 2.5 m from the respawn point
    // More steps than the respawn itself takes, so the enemy would be back by now if the time were
    // running.
    Step(200);
    EXPECT_TRUE(enemy->isDead) << "respawn time counts only while the player keeps 3 m away";
    // Now 3.5 m from the respawn point, so the time starts to run.
    player->transform()->SetPosition({0, 0, -2.5f});
    int steps = 0;
    // The limit keeps a missing respawn from looping forever. Only 150, 151 or 152 steps pass the
    // checks below.
    while (enemy->isDead && steps < 400) {
        Step();
        ++steps;
    }
    EXPECT_GT(steps, 149);
    EXPECT_LT(steps, 153);
    EXPECT_FALSE(enemy->isDead);
    EXPECT_FLOAT_EQ(enemy->damageTaken, 0.0f);
    EXPECT_TRUE(enemy->GetComponent<engine::MeshRenderer>()->enabled());
    // It returns to where it was created, whatever the knock-backs did before it died.
    EXPECT_NEAR((enemy->transform()->position() - Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-4f);
}

TEST_F(EnemyWorld, WithoutRespawnTheEnemyIsHiddenAtOnceAndGoneAfterHalfASecond) {
    engine::GameObject* player = MakePlayer({}, 0.0f, false);
    EnemyAI* enemy = MakeEnemy(player, {0, 0, 1}, 180.0f);
    enemy->respawn.allowRespawn = false;
    enemy->health.healthBar.showHealthBar = true;
    // The object is destroyed during the test, so it is looked up by handle rather than through
    // the enemy pointer.
    const engine::Handle handle = enemy->gameObject()->handle();
    enemy->gameObject()->AddComponent<engine::MeshRenderer>();
    Step();
    for (int i = 0; i < 3; ++i) Attack();
    ASSERT_TRUE(enemy->isDead);
    EXPECT_FALSE(enemy->GetComponent<engine::MeshRenderer>()->enabled());
    Step(20);
    // Hidden but not yet destroyed: the object is still there after these 20 steps and gone 10
    // later.
    ASSERT_NE(engine::Object::Resolve(handle), nullptr);
    Step(10);
    EXPECT_EQ(engine::Object::Resolve(handle), nullptr);
}

TEST_F(EnemyWorld, ATouchHurtsThePlayerOnlyThroughItsHealthAndByName) {
    engine::GameObject* player = MakePlayer({}, 0.0f, false);
    auto* health = player->AddComponent<StandInHealth>();
    EnemyAI* enemy = MakeEnemy(player, {0, 0, 5});
    Step();
    engine::GameObject* other = engine::GameObject::Create("Crate");
    // TouchTest is called directly, so the objects need neither colliders nor contact. The crate
    // must not pass the damage on to the player.
    enemy->TouchTest(*other);
    EXPECT_FALSE(health->applyDamage);
    // The health's own flag can refuse the damage; with it set again, the same touch goes through.
    health->canDamage2 = false;
    enemy->TouchTest(*player);
    EXPECT_FALSE(health->applyDamage);
    health->canDamage2 = true;
    enemy->TouchTest(*player);
    EXPECT_TRUE(health->applyDamage);
    EXPECT_TRUE(health->blink);
    EXPECT_EQ(health->enemyAttackPower, 2);
}
