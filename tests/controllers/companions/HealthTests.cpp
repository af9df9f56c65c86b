/*
 * Checks the rules by which a player's health falls, returns and runs out. Items, enemy requests
 * and landings take quarters of 10 units; a hit closes damage for a while and makes the body
 * blink, and reaching zero moves the body to its respawn pose and schedules a refill. Frames drive
 * the hurt and blink timers and the scheduled refill, while fixed steps drive clamping, landings,
 * slow regain and death, so each test must advance the right one. Two flags have to be open for an
 * item to hurt: canDamage, closed by a hit, and canDamage2, closed while an attack covers an enemy
 * in reach.
 */
#include "CompanionFixture.h"

#include "engine/core/Debug.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Image.h"

#include <vector>

namespace controllers::test {
namespace {

using engine::Vector3;

class HealthTest : public CompanionWorld {
protected:
    // A started Health on a drawn body, with the five heart sprites.
    Health* Started(bool drawn = true) {
        // The canvas outlives the bodies that a test destroys between cases, so it is made only
        // once.
        if (!engine::GameObject::Find("Canvas")) MakeCanvas();
        Health* health = HealthBody(drawn);
        health->health.healthUI.heartSprites = {"E", "Q", "H", "T", "F"};
        Frames(1);
        return health;
    }
    static std::vector<std::string> Sprites(const Health& health) {
        std::vector<std::string> shown;
        for (const auto& heart : health.heartImages) shown.push_back(heart->GetComponent<engine::Image>()->sprite);
        return shown;
    }
    // The search includes inactive children, and the renderer's enabled flag is what blinking
    // switches.
    static bool Shown(const Health& health) {
        return health.gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)->enabled();
    }
};

TEST_F(HealthTest, HeartsAreFortyUnitsAndItemsHealAndHurtByTheirQuarters) {
    Health* health = Started();
    EXPECT_EQ(health->currentHealth, 120);
    health->TouchItem(*Tagged("Hurt"));
    // "Hurt" costs two quarters, 2 * 10 = 20 units.
    EXPECT_EQ(health->currentHealth, 100);

    health->currentHealth = 110;
    engine::GameObject* heart = Tagged("Heart");
    const engine::Handle heartHandle = heart->handle();
    health->TouchItem(*heart);
    // "Heart" gives four quarters, a whole heart: 110 + 40 = 150.
    EXPECT_EQ(health->currentHealth, 150) << "no clamp on healing";
    EXPECT_EQ(Sprites(*health), (std::vector<std::string>{"F", "F", "F"}));
    FixedSteps(1);
    EXPECT_EQ(health->currentHealth, 120) << "clamped by the next fixed step";
    EXPECT_EQ(engine::Object::Resolve(heartHandle), nullptr) << "a health item is used up";
}

TEST_F(HealthTest, OneUnitIsAliveAndZeroIsDead) {
    Health* health = Started();
    // Moved away from the start, so that a respawn would show in the position.
    health->gameObject()->transform()->SetPosition({5, 0, 0});
    health->currentHealth = 1;
    FixedSteps(1);
    EXPECT_FALSE(health->IsInvoking("RefillHealth"));
    EXPECT_EQ(health->transform()->position(), Vector3(5, 0, 0));
    health->currentHealth = 0;
    FixedSteps(1);
    EXPECT_TRUE(health->IsInvoking("RefillHealth"));
    EXPECT_EQ(health->transform()->position(), Vector3(0, 0, 0)) << "back at the start";
}

TEST_F(HealthTest, AHealthItemReportedAgainBeforeItsDestructionHealsOnce) {
    Health* health = Started();
    health->healthItems.push_back(Health::HealthItems{});  // two entries of one tag
    health->currentHealth = 10;
    engine::GameObject* heart = Tagged("Heart");
    health->TouchItem(*heart);
    // 10 + 2 * 40 = 90, which stays below the full 120, so a clamp cannot hide a missing or extra
    // heal.
    EXPECT_EQ(health->currentHealth, 90) << "both entries apply to the first report";
    health->TouchItem(*heart);  // a second contact kind in the same frame
    // The object still exists until the frame ends, so Health itself must remember that it was
    // used.
    EXPECT_EQ(health->currentHealth, 90);
}

TEST_F(HealthTest, DamageItemsHurtOnlyWhileDamageableAndStay) {
    Health* health = Started();
    engine::GameObject* hurt = Tagged("Hurt");
    // This flag alone is enough to stop the damage, although canDamage is still open.
    health->canDamage2 = false;
    health->TouchItem(*hurt);
    EXPECT_EQ(health->currentHealth, 120);
    health->canDamage2 = true;
    health->TouchItem(*hurt);
    EXPECT_EQ(health->currentHealth, 100);
    // The hit closes damage and asks for a blink period in one go.
    EXPECT_FALSE(health->canDamage);
    EXPECT_TRUE(health->blink);
    health->TouchItem(*hurt);
    EXPECT_EQ(health->currentHealth, 100) << "closed until the window ends";
    Frames(1);
    EXPECT_NE(engine::Object::Resolve(hurt->handle()), nullptr) << "damage items are not destroyed";
}

TEST_F(HealthTest, AHitClosesDamageForFiftyOneFrameStepsThenAStayingItemHurtsAgain) {
    Health* health = Started(false);  // no drawn body: only the hurt timer reopens damage
    engine::GameObject* hurt = Tagged("Hurt");
    health->TouchItem(*hurt);
    Frames(50);
    EXPECT_FALSE(health->canDamage);
    // The item is still touched at frame 50, one frame too early to hurt.
    health->TouchItem(*hurt);
    EXPECT_EQ(health->currentHealth, 100);
    Frames(1);
    EXPECT_TRUE(health->canDamage);
    health->TouchItem(*hurt);
    // The item was never used up, so the same object costs another 20 units once the window has
    // ended.
    EXPECT_EQ(health->currentHealth, 80);
}

TEST_F(HealthTest, ABlinkPeriodTogglesOnItsFirstFrameAndEverySixthForFortyOneFrames) {
    Health* health = Started();
    health->BlinkOut();
    std::vector<int> toggles;
    bool shown = Shown(*health);
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        // Only changes are recorded, so the list holds the frames at which the renderer was
        // switched.
        if (Shown(*health) != shown) toggles.push_back(frame);
        shown = Shown(*health);
    }
    // Hidden at 1, 13, 25, 37; shown again at 7, 19, 31 and for the period's last 0.2 s (frame 42).
    EXPECT_EQ(toggles, (std::vector<int>{1, 7, 13, 19, 25, 31, 37, 42}));
    EXPECT_TRUE(Shown(*health));
}

TEST_F(HealthTest, ADamageItemGivesTwoBlinkPeriodsWithDamagePossibleInTheSecond) {
    Health* health = Started();
    // The touch starts one period directly and also leaves a blink request behind, which is
    // answered when the first period is over.
    health->TouchItem(*Tagged("Hurt"));
    Frames(51);
    EXPECT_TRUE(health->canDamage) << "open again after 51 frame steps";
    EXPECT_TRUE(health->blink) << "waits for the first period to end";
    Frames(1);
    EXPECT_FALSE(health->blink) << "the second period has begun";
    // The timer starts from zero with each period, so a small value shows that a new one has just
    // begun.
    EXPECT_LT(health->invincibilityTimer, 0.1f);
    int hidden = 0;
    for (int frame = 0; frame < 41; ++frame) {
        Frames(1);
        hidden += Shown(*health) ? 0 : 1;
    }
    EXPECT_GT(hidden, 0) << "blinking again";
    // Long enough for the second period to run out as well, after which the body must be visible.
    Frames(20);
    EXPECT_TRUE(Shown(*health));
}

TEST_F(HealthTest, EnemyRequestsWaitForDamageAndAPowerOfZeroStaysPending) {
    Health* health = Started();
    health->enemyAttackPower = 0;
    // Both flags are set together, as a request for damage with its blinking.
    health->applyDamage = health->blink = true;
    Frames(5);
    EXPECT_TRUE(health->applyDamage);
    EXPECT_TRUE(health->blink);
    EXPECT_EQ(health->currentHealth, 120);

    health->enemyAttackPower = 3;
    Frames(1);
    EXPECT_FALSE(health->applyDamage);
    EXPECT_FALSE(health->blink) << "a blink period starts in the same frame";
    // Three quarters are taken: 120 - 3 * 10 = 90.
    EXPECT_EQ(health->currentHealth, 90);
    // The request is kept, not dropped: it is still pending after 49 frames and is carried out by
    // the 51st, when damage opens again.
    health->applyDamage = true;  // a second hit during the window waits for it
    Frames(49);
    EXPECT_TRUE(health->applyDamage);
    EXPECT_EQ(health->currentHealth, 90);
    Frames(2);
    EXPECT_FALSE(health->applyDamage);
    EXPECT_EQ(health->currentHealth, 60);
}

TEST_F(HealthTest, WithoutAnyEnemyTheTimersStillRun) {
    // A damage item in a scene with no enemy must not leave the player invincible or hidden.
    for (bool enemyDestroyed : {false, true}) {
        SCOPED_TRACE(enemyDestroyed ? "the enemy destroyed" : "never an enemy");
        Health* health = Started();
        if (enemyDestroyed) {
            engine::GameObject* enemy = Tagged("Enemy", {0, 0, 1});
            Frames(1);
            // The handle is filled first, so that the second case covers a nearest enemy that
            // disappears, not just one that never existed.
            EXPECT_EQ(health->nearestEnemy.get(), enemy);
            engine::Destroy(enemy);
            Frames(1);
        }
        health->TouchItem(*Tagged("Hurt"));
        // More than both blink periods and the hurt window need, so every timer must have
        // finished.
        Frames(120);
        EXPECT_FALSE(health->enemyInReach);
        EXPECT_TRUE(health->canDamage);
        EXPECT_TRUE(health->canDamage2);
        EXPECT_TRUE(Shown(*health));
        engine::Destroy(health->gameObject());
        Frames(1);
    }
}

TEST_F(HealthTest, AnAttackKeepsThePlayerSafeOnlyFromAnEnemyInReach) {
    struct Case {
        const char* name;
        Vector3 enemy;
        float attackTimer;
        bool safe;
    };
    // The body faces +z. The attack covers it only while the timer is still low (0.5 but not 0.8)
    // and the enemy is near and ahead: (1.5, 0, 0.9) lies atan(1.5 / 0.9) = 59 degrees to the side
    // and still counts.
    const Case cases[] = {
        {"in front, just attacked", {0, 0, 2}, 0.5f, true}, {"in front, attack over", {0, 0, 2}, 0.8f, false},
        {"59 degrees aside", {1.5f, 0, 0.9f}, 0.5f, true},  {"behind", {0, 0, -2}, 0.5f, false},
        {"3.5 m away", {0, 0, 3.5f}, 0.5f, false},          {"6 m above", {0, 6, 1}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Health* health = Started();
        auto* player = health->gameObject()->AddComponent<PlayerController>();
        // Disabled, so that the controller does not advance attackTimer itself; Health still reads
        // the value from it.
        player->SetEnabled(false);
        player->attackTimer = c.attackTimer;
        engine::GameObject* enemy = Tagged("Enemy", c.enemy);
        Frames(1);
        // The flag is worked out in the frame, so the enemy must be there before it runs.
        EXPECT_EQ(health->canDamage2, !c.safe);
        engine::GameObject* hurt = Tagged("Hurt");
        health->TouchItem(*hurt);
        EXPECT_EQ(health->currentHealth, c.safe ? 120 : 100);
        // A leftover enemy or item could be picked up by the next case.
        for (engine::GameObject* object : {health->gameObject(), enemy, hurt}) engine::Destroy(object);
        Frames(1);
    }
}

TEST_F(HealthTest, ALandingCostsByTheDropOfTheStepBeforeIt) {
    struct Case {
        const char* name;
        float drop;  // m in the step before landing
        int lost;    // units
    };
    // At the threshold of 0.4 m a landing costs two quarters; a metre more costs eight. Just below
    // it costs nothing.
    const Case cases[] = {
        {"exactly the threshold", 0.4f, 20}, {"just under", 0.39f, 0}, {"one unit more", 1.4f, 80}, {"none", 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Health* health = Started(false);
        health->damage.fallDamage.collisionLayers = 1;  // the floor's layer only
        FixedSteps(1);                                  // in the air: nothing below
        // The body stays at height 0, so a previous height of 0.4 makes the next step see a drop
        // of 0.4 m.
        health->lastHeight = c.drop;
        FixedSteps(1);
        engine::BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
        // The landing step itself now sees no drop, so the cost can come only from the step before
        // it.
        health->lastHeight = 0.0f;
        FixedSteps(1);
        EXPECT_EQ(health->currentHealth, 120 - c.lost);
        EXPECT_EQ(health->invincibilityTimer<0.1f, c.lost> 0) << "a costly landing starts a blink period";
        FixedSteps(5);
        // The cost belongs to the change from air to ground and must not be charged again on each
        // grounded step.
        EXPECT_EQ(health->currentHealth, 120 - c.lost) << "staying grounded costs nothing";
        for (engine::GameObject* object : {health->gameObject(), floor->gameObject()}) engine::Destroy(object);
        Frames(1);
    }
}

TEST_F(HealthTest, HealthComesBackTwoQuartersPerThreeHundredFiftyOneQuietSteps) {
    Health* health = Started();
    health->health.regainHealthOverTime = true;
    // Leaves regain as the only thing that changes the number here.
    health->damage.fallDamage.receiveFallDamage = false;
    health->currentHealth = 70;
    FixedSteps(350);
    // Step 351 is the one that pays out 20 units, and the count then starts anew.
    EXPECT_EQ(health->currentHealth, 70);
    FixedSteps(1);
    EXPECT_EQ(health->currentHealth, 90);
    FixedSteps(351);
    EXPECT_EQ(health->currentHealth, 110);
    FixedSteps(351 * 3);
    // 110 + 20 would be 130; the clamp holds it at three full hearts.
    EXPECT_EQ(health->currentHealth, 120) << "until full, clamped";
    health->health.regainHealthOverTime = false;
    health->currentHealth = 30;
    FixedSteps(400);
    EXPECT_EQ(health->currentHealth, 30);
}

TEST_F(HealthTest, DeathHoldsTheBodyAtTheRespawnPoseAndRefillsAQuarterOfASecondLater) {
    MakeCanvas();
    engine::GameObject* body = engine::GameObject::Create("Player");
    auto* mover = body->AddComponent<engine::CharacterMover>();
    auto* health = body->AddComponent<Health>();
    // These settings are in place before the first frame, so the pose is taken from them and not
    // from where the body starts.
    health->respawn.respawnAtStartLocationAndRotation = false;
    health->respawn.respawnLocation = {3, 1, 2};
    health->respawn.respawnRotation = {0, 90, 0};
    health->damage.fallDamage.receiveFallDamage = false;
    Frames(1);
    body->transform()->SetPosition({20, 0, 0});
    // Well below zero: the refill must set full health and not add to what is left.
    health->currentHealth = -30;
    FixedSteps(1);
    EXPECT_TRUE(Vector3::Distance(body->transform()->position(), {3, 1, 2}) < 1e-4f);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(mover->enabled()) << "switched off for the move and on again";
    EXPECT_TRUE(health->colliderWasEnabled);
    // 0.25 s is 15 frames at 60 a second; each dead step schedules one more refill.
    Frames(14, 1);
    EXPECT_LT(health->currentHealth, 1);
    Frames(1, 1);
    // The refill goes to 120 and then adds a quarter. It runs after this frame's fixed step, so
    // the clamp has not seen it yet.
    EXPECT_EQ(health->currentHealth, 130) << "full and one quarter";
    // Each of the sixteen dead steps scheduled a refill; once the last has run the clamp holds.
    Frames(15, 1);
    EXPECT_EQ(health->currentHealth, 130);
    Frames(1, 1);
    EXPECT_EQ(health->currentHealth, 120);
    EXPECT_FALSE(health->IsInvoking("RefillHealth"));
}

TEST_F(HealthTest, RespawnSetsTheSideScrollingFacing) {
    struct Case {
        bool lockX, lockZ, inwards;
        float yaw;
        float horizontalValue, bodyRotation;
    };
    // With z locked the yaw is read as left or right: 270 gives -1 and 45 gives 1. With x locked
    // it is read as ahead or back: 30 gives 1 and 120 gives -1. The body angle stops 0.001 degrees
    // to one side of the exact direction, and rotateInwards chooses the other side. With both axes
    // locked nothing is written.
    const Case cases[] = {
        {false, true, false, 270.0f, -1.0f, -89.999f}, {false, true, true, 270.0f, -1.0f, -90.001f},
        {false, true, false, 45.0f, 1.0f, 89.999f},    {true, false, false, 120.0f, -1.0f, 179.999f},
        {true, false, true, 30.0f, 1.0f, -0.001f},     {true, true, false, 270.0f, 7.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "x " << c.lockX << " z " << c.lockZ << " inwards " << c.inwards << " yaw " << c.yaw);
        Health* health = Started(false);
        auto* player = health->gameObject()->AddComponent<PlayerController>();
        player->SetEnabled(false);
        player->movement.sideScrolling.lockMovementOnXAxis = c.lockX;
        player->movement.sideScrolling.lockMovementOnZAxis = c.lockZ;
        player->movement.sideScrolling.rotateInwards = c.inwards;
        player->horizontalValue = player->bodyRotation = 7.0f;  // untouched unless one axis is locked
        // Written after the start, because this is the stored pose that the respawn uses.
        health->respawnRotation = engine::Quaternion::Euler(0.0f, c.yaw, 0.0f);
        health->currentHealth = 0;
        FixedSteps(1);
        EXPECT_EQ(player->horizontalValue, c.horizontalValue);
        EXPECT_EQ(player->bodyRotation, c.bodyRotation);
        engine::Destroy(health->gameObject());
        Frames(1);
    }
}

TEST_F(HealthTest, WithoutAPlayerControllerTheAttackAndFacingStepsAreSkipped) {
    MakeCanvas();
    // This prefab supplies a body with a mover and a Health, and no PlayerController is added to
    // it.
    auto made = engine::InstantiateFromDocument("prefabs/controllers/CompanionBareMover");
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine::GameObject* body = *made;
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Tagged("Enemy", {0, 0, 1});
    auto* health = body->GetComponent<Health>();
    Frames(1);
    EXPECT_TRUE(health->enemyInReach);
    EXPECT_TRUE(health->canDamage2) << "no attack to stay safe by";
    EXPECT_EQ(health->heartImages[0]->GetComponent<engine::Image>()->sprite, "HeartFull");

    // The ground rays start from the mover's bounds: a landing after a 0.4 m step costs 2 quarters.
    body->transform()->SetPosition({0, 3, 0});
    FixedSteps(1);
    // Height 3 after 3.4 is a drop of 0.4 m, just enough to cost something.
    health->lastHeight = 3.4f;
    FixedSteps(1);
    body->transform()->SetPosition({0, 0, 0});
    // Moving the body down by hand must not count as a fall of its own.
    health->lastHeight = 0.0f;
    FixedSteps(1);
    EXPECT_EQ(health->currentHealth, 100);

    body->transform()->SetPosition({4, 0, 4});
    health->currentHealth = 0;
    FixedSteps(1);
    EXPECT_EQ(body->transform()->position(), Vector3::zero());
    EXPECT_TRUE(body->GetComponent<engine::CharacterMover>()->enabled());
}

TEST_F(HealthTest, NegativeHeartsStayDead) {
    MakeCanvas();
    Health* health = HealthBody(false);
    health->health.numberOfHearts = -1;
    Frames(1);
    EXPECT_TRUE(health->heartImages.empty());
    Frames(60, 1);
    // The negative setting is treated as no hearts, so the most the player can have is 0 units and
    // each clamp means death again.
    EXPECT_EQ(health->heartCount, 0);
    EXPECT_LE(health->currentHealth, 10) << "a refill's quarter lasts until the next clamp";
    health->transform()->SetPosition({4, 0, 0});
    // Two steps, because a refill's quarter may keep the player alive until the first one clamps
    // it.
    FixedSteps(2);
    EXPECT_EQ(health->transform()->position(), Vector3::zero()) << "dead again at the step after each clamp";
}

TEST_F(HealthTest, ADisabledHealthIgnoresItemsAndRequests) {
    Health* health = Started();
    health->SetEnabled(false);
    engine::GameObject* heart = Tagged("Heart");
    health->currentHealth = 50;
    // The item must be left unused too, so that it can still heal somebody later.
    health->TouchItem(*heart);
    health->TouchItem(*Tagged("Hurt"));
    health->modifyHealth(-3);
    EXPECT_EQ(health->currentHealth, 50);
    Frames(1);
    EXPECT_NE(engine::Object::Resolve(heart->handle()), nullptr);
}

}  // namespace
}  // namespace controllers::test
