/*
 * Tracks the player's health in whole units and turns enemy hits, items, falls, regain and death
 * into changes of it. The frame step finds the nearest enemy, applies pending damage and runs the
 * invincibility and blink timers; the fixed step handles death, the heart limit, regain and falls.
 * Contact callbacks feed items in through TouchItem. Gains and losses pass through modifyHealth,
 * while canDamage and canDamage2 decide whether a hit may land. Start must run first, since it
 * stores the respawn point that Die uses.
 */
#include "game/controllers/companions/Health.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Renderer.h"
#include "game/controllers/companions/HealthItemsShared.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Vector3;

namespace {

constexpr float kTick = 0.02f;  // s added to every timer per call
// Amounts are given in quarters of a heart but stored in units: 3 hearts are 120 units, and losing
// 2 quarters takes 20.
constexpr int kUnitsPerQuarter = 10;
constexpr int kUnitsPerHeart = 40;
constexpr float kShowBeforeEnd = 0.2f;  // s at the end of a blink period with the body shown

}  // namespace

void Health::HealthUI::Describe(engine::FieldVisitor& v) {
    v.Field("heartSprites", heartSprites);
    v.Field("overlayHearts", overlayHearts);
    v.Field("uISpacing", uISpacing);
    v.Field("uIPosition", uIPosition);
    v.Field("uIScale", uIScale);
}

void Health::PlayerHealth::Describe(engine::FieldVisitor& v) {
    v.Field("numberOfHearts", numberOfHearts);
    v.Field("maxHeartsPerRow", maxHeartsPerRow);
    v.Field("regainHealthOverTime", regainHealthOverTime);
    v.Field("quartersOfHealthToRegain", quartersOfHealthToRegain);
    v.Field("timeNeededToRegainHealth", timeNeededToRegainHealth);
    v.Field("healthUI", healthUI);
    v.Field("debugHealth", debugHealth);
}

void Health::EnemyDamage::Describe(engine::FieldVisitor& v) {
    v.Field("enemyTag", enemyTag);
    v.Field("secondsToStayInvincibleAfterAttacking", secondsToStayInvincibleAfterAttacking);
    v.Field("secondsToStayInvincibleAfterBeingHurt", secondsToStayInvincibleAfterBeingHurt);
}

void Health::FallDamage::Describe(engine::FieldVisitor& v) {
    v.Field("receiveFallDamage", receiveFallDamage);
    v.Field("minimumFallSpeedToReceiveDamage", minimumFallSpeedToReceiveDamage);
    v.Field("minimumReceivableDamage", minimumReceivableDamage);
    v.Field("speedDamageMultiple", speedDamageMultiple);
    v.Field("maxGroundedDistance", maxGroundedDistance);
    v.Field("collisionLayers", collisionLayers);
}

void Health::PlayerDamage::Describe(engine::FieldVisitor& v) {
    v.Field("enemyDamage", enemyDamage);
    v.Field("fallDamage", fallDamage);
    v.Field("damageBlinkSpeed", damageBlinkSpeed);
}

void Health::Respawn::Describe(engine::FieldVisitor& v) {
    v.Field("respawnLocation", respawnLocation);
    v.Field("respawnRotation", respawnRotation);
    v.Field("respawnAtStartLocationAndRotation", respawnAtStartLocationAndRotation);
}

void Health::HealthItems::Describe(engine::FieldVisitor& v) {
    v.Field("healthItemTag", healthItemTag);
    v.Field("quartersOfHealthToRegain", quartersOfHealthToRegain);
}

void Health::DamageItems::Describe(engine::FieldVisitor& v) {
    v.Field("damageItemTag", damageItemTag);
    v.Field("quartersOfHealthToLose", quartersOfHealthToLose);
}

void Health::Describe(engine::FieldVisitor& v) {
    v.Field("health", health);
    v.Field("damage", damage);
    v.Field("respawn", respawn);
    v.Field("healthItems", healthItems);
    v.Field("damageItems", damageItems);
    v.Field("heartsContainer", heartsContainer);
    v.Field("canvasObject", canvasObject);
    v.Field("heartImages", heartImages);
}

bool Health::Active() const {
    return enabled();
}

// Takes quarters, negative for a loss, and restarts the wait for regained health. It sets no
// limits itself: the fixed step trims an excess and treats anything below 1 as death.
void Health::modifyHealth(int quarters) {
    if (!Active()) return;
    currentHealth += quarters * kUnitsPerQuarter;
    regainTimer = 0.0f;
    RefreshHeartSprites();
}

// Closing canDamage and zeroing hurtTimer together starts the hurt period; FrameStep opens
// canDamage again when the timer reaches its end.
void Health::ApplyDamage() {
    if (!Active()) return;
    modifyHealth(-enemyAttackPower);
    canDamage = false;
    hurtTimer = 0.0f;
}

void Health::RegainHealth() {
    if (Active()) modifyHealth(quartersToRegain);
}

void Health::LoseHealth() {
    if (Active()) modifyHealth(-quartersToLose);
}

// Zeroing both timers starts a blink period, which FrameStep then plays out.
void Health::BlinkOut() {
    if (!Active()) return;
    blinkTimer = 0.0f;
    invincibilityTimer = 0.0f;
}

void Health::Start() {
    // The two counts start equal because the hearts are added here; otherwise the first fixed step
    // could add them again.
    heartCount = previousHeartCount = health.numberOfHearts;
    heartStepX = health.healthUI.uIScale.x;
    heartStepY = -health.healthUI.uIScale.y;
    AddHearts(health.numberOfHearts);
    // Not in a blink period at start.
    blinkTimer = damage.damageBlinkSpeed + kTick;
    invincibilityTimer = damage.enemyDamage.secondsToStayInvincibleAfterBeingHurt + kTick;
    if (respawn.respawnAtStartLocationAndRotation) {
        respawnLocation = transform()->position();
        respawnRotation = transform()->rotation();
    } else {
        respawnLocation = respawn.respawnLocation;
        respawnRotation = engine::Quaternion::Euler(respawn.respawnRotation);
    }
    // Gives the first fall check a real height to compare with, so that the starting height does
    // not count as a drop.
    lastHeight = transform()->position().y;
}

void Health::Update() {
    FrameStep();
}

// Order matters here: the flags are opened first, then closed again for a recent attack, then
// pending damage is applied, and the timers advance after they have been tested.
void Health::FrameStep() {
    const EnemyDamage& enemy = damage.enemyDamage;
    const float hurtPeriod = enemy.secondsToStayInvincibleAfterBeingHurt;

    bodyRenderers.clear();
    // Inactive children are included in the list, which is rebuilt on each call.
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        bodyRenderers.emplace_back(renderer);
    }

    const Vector3 own = transform()->position();
    engine::GameObject* nearest = nullptr;
    float nearestSqr = 0.0f;
    engine::ForEachSceneObject([&](engine::GameObject& object) {
        if (!object.activeInHierarchy() || !object.CompareTag(enemy.enemyTag)) return false;
        // Squared distances order the same way as real ones, so no root is needed to find the
        // nearest.
        const float sqr = (object.transform()->position() - own).sqrMagnitude();
        if (!nearest || sqr < nearestSqr) {
            nearest = &object;
            nearestSqr = sqr;
        }
        return false;
    });
    // When no active enemy is found, the earlier target is kept.
    if (nearest) nearestEnemy = nearest;

    // Without an enemy only the reach test is skipped: the timers must run on, or a damage item
    // would leave the player invincible (and perhaps hidden mid-blink) for good.
    if (engine::GameObject* target = nearestEnemy.get()) {
        const Vector3 d = target->transform()->position() - own;
        viewAngle = Vector3::Angle(d, transform()->forward());
        horizontalDistance = engine::Mathf::Sqrt(d.x * d.x + d.z * d.z);
        verticalDistance = engine::Mathf::Abs(d.y);
        enemyInReach = viewAngle <= 60.0f && horizontalDistance <= 3.0f && verticalDistance <= 5.0f;
    } else {
        enemyInReach = false;
    }

    // Once invincibility has run out, the body is shown again, so a blink cannot leave it hidden,
    // and both damage flags open.
    if (invincibilityTimer > hurtPeriod) {
        for (auto& renderer : bodyRenderers) renderer->SetEnabled(true);
        if (!bodyRenderers.empty()) canDamage = canDamage2 = true;
    }

    // A player who attacked a moment ago cannot be hurt by damage items while an enemy is in
    // reach. This must follow the reset above, which would otherwise reopen canDamage2 in the same
    // frame.
    if (!enemyInReach) {
        canDamage2 = true;
    } else if (const auto* player = GetComponent<PlayerController>();
               player && player->attackTimer <= enemy.secondsToStayInvincibleAfterAttacking) {
        canDamage2 = false;
    }

    // A request that arrives while canDamage is closed is kept, not dropped, and lands once the
    // flag opens.
    if (applyDamage && canDamage && enemyAttackPower != 0) {
        ApplyDamage();
        applyDamage = false;
    }

    hurtTimer += kTick;
    // A hurt period of 1 s takes about 50 calls at 0.02 each.
    if (hurtTimer >= hurtPeriod) canDamage = true;

    // A blink request waits for the running period to end before it starts a new one.
    if (blink && invincibilityTimer >= hurtPeriod && enemyAttackPower != 0) {
        blinkTimer = invincibilityTimer = 0.0f;
        blink = false;
    }

    if (blinkTimer > damage.damageBlinkSpeed) blinkTimer = 0.0f;
    if (damage.damageBlinkSpeed > 0.0f) {
        // The timer is set to exactly zero when it wraps, so this comparison is true once per
        // blink interval and flips the body then. With a hurt period of 1 s, flipping stops after
        // 0.8 s and the body stays visible for the rest. A blink speed of zero turns blinking off.
        if (blinkTimer == 0.0f && invincibilityTimer <= hurtPeriod - kShowBeforeEnd) {
            for (auto& renderer : bodyRenderers) renderer->SetEnabled(!renderer->enabled());
        } else if (invincibilityTimer > hurtPeriod - kShowBeforeEnd) {
            for (auto& renderer : bodyRenderers) renderer->SetEnabled(true);
        }
    }

    blinkTimer += kTick;
    invincibilityTimer += kTick;

    // A configured respawn point is read again on each call, so changes to it take effect; a start
    // location stays as Start stored it.
    if (!respawn.respawnAtStartLocationAndRotation) {
        respawnLocation = respawn.respawnLocation;
        respawnRotation = engine::Quaternion::Euler(respawn.respawnRotation);
    }
}

void Health::FixedUpdate() {
    FixedStep();
}

// The heart count is refreshed before health is clamped to it, and only a rise in the count adds
// hearts here.
void Health::FixedStep() {
    // Health stays below 1 until RefillHealth runs, so this repeats on each fixed step and holds
    // the player at the respawn point.
    if (currentHealth < 1) Die();
    // A negative heart count or a row length below 1 counts as no hearts.
    heartCount = health.numberOfHearts >= 0 && health.maxHeartsPerRow >= 1 ? health.numberOfHearts : 0;
    LayoutHearts();
    if (currentHealth > heartCount * kUnitsPerHeart) currentHealth = heartCount * kUnitsPerHeart;
    if (heartCount > previousHeartCount) AddHearts(heartCount - previousHeartCount);
    previousHeartCount = heartCount;
    SetUpContainer();
    RegainOverTime();
    if (damage.fallDamage.receiveFallDamage) CheckFallDamage();
}

// Moves the player to the respawn point and schedules the refill for 0.25 s later. The collider is
// off during the move and comes back only if it was on before. For a side-scrolling player locked
// on one axis, the controller's facing is then matched to the respawn rotation.
void Health::Die() {
    Invoke("RefillHealth", 0.25f, [this] { RefillHealth(); });
    engine::Collider* collider = GetComponent<engine::Collider>();
    colliderWasEnabled = collider && collider->enabled();
    if (colliderWasEnabled) collider->SetEnabled(false);
    transform()->SetPositionAndRotation(respawnLocation, respawnRotation);
    if (auto* player = GetComponent<PlayerController>()) {
        float yaw = transform()->eulerAngles().y;
        // Brings the yaw into the range -180 to 180, so 270 becomes -90 and the sign tells left
        // from right.
        if (yaw > 180.0f) yaw -= 360.0f;
        const auto& side = player->movement.sideScrolling;
        const bool inwards = side.rotateInwards;
        if (side.lockMovementOnXAxis && !side.lockMovementOnZAxis) {
            const bool back = yaw >= 90.0f;
            player->horizontalValue = back ? -1.0f : 1.0f;
            // The target angle is shifted by 0.001 degrees to one side or the other, as
            // rotateInwards chooses.
            player->bodyRotation = back ? (inwards ? 180.001f : 179.999f) : (inwards ? -0.001f : 0.001f);
        } else if (side.lockMovementOnZAxis && !side.lockMovementOnXAxis) {
            const bool right = yaw >= 0.0f;
            player->horizontalValue = right ? 1.0f : -1.0f;
            player->bodyRotation = right ? (inwards ? 90.001f : 89.999f) : (inwards ? -90.001f : -89.999f);
        }
    }
    if (colliderWasEnabled) collider->SetEnabled(true);
}

void Health::RefillHealth() {
    // The call arrives after a delay, and the component may have been disabled in the meantime.
    if (!Active()) return;
    currentHealth = heartCount * kUnitsPerHeart;
    // One quarter over the top shows every heart full; the next fixed step clamps it.
    modifyHealth(1);
}

void Health::RegainOverTime() {
    const PlayerHealth& h = health;
    if (!h.regainHealthOverTime) {
        regainTimer = 0.0f;
        return;
    }
    // Waiting counts only between death and full health: with 3 hearts, 100 units counts, while
    // 120 or 0 resets the timer.
    if (currentHealth >= 1 && currentHealth < heartCount * kUnitsPerHeart) {
        regainTimer += kTick;
    } else {
        regainTimer = 0.0f;
    }
    if (regainTimer > h.timeNeededToRegainHealth) {
        modifyHealth(h.quartersOfHealthToRegain);
        regainTimer = 0.0f;
    }
}

// Looks for ground with five short rays, one at the centre and four 0.1 m around it, so a ledge
// under one side of the feet still counts. They start 0.1 m above the collider's bottom.
void Health::CheckFallDamage() {
    const FallDamage& fall = damage.fallDamage;
    const engine::Transform& body = *transform();
    const Vector3 position = body.position();
    const engine::Collider* collider = GetComponent<engine::Collider>();
    const float bottom = collider ? collider->bounds().min().y : position.y;
    const Vector3 base(position.x, bottom + 0.1f, position.z);
    const Vector3 forward = body.forward() / 10.0f;
    const Vector3 right = body.right() / 10.0f;
    const Vector3 origins[] = {base, base - forward, base + forward, base - right, base + right};
    bool grounded = false;
    for (const Vector3& origin : origins) {
        if (engine::Physics::Raycast(origin, Vector3::down(), fall.maxGroundedDistance, fall.collisionLayers)) {
            grounded = true;
            break;
        }
    }
    if (grounded) {
        // Damage is dealt on the step that goes from air to ground, using the amount worked out on
        // the previous step. The drop is measured after this test because the landing step itself
        // may be short and would erase the amount.
        if (!wasGrounded && pendingFallDamage >= 1) {
            modifyHealth(-pendingFallDamage);
            blinkTimer = invincibilityTimer = 0.0f;
        }
        wasGrounded = true;
    } else {
        wasGrounded = false;
    }

    const float drop = lastHeight - position.y;
    // The speed is judged as metres dropped per fixed step, and the setting is divided by 10. A
    // setting of 6 means 0.6 m: with a multiple of 5 and a minimum of 1, a 0.9 m drop costs 1 plus
    // 1.5 cut to 1, so 2 quarters.
    const float threshold = fall.minimumFallSpeedToReceiveDamage / 10.0f;
    if (drop >= threshold) {
        pendingFallDamage = fall.minimumReceivableDamage +
                            TruncateToInt((drop - threshold) * static_cast<float>(fall.speedDamageMultiple));
    } else {
        pendingFallDamage = 0;
    }
    lastHeight = position.y;
}

void Health::OnTriggerStay(engine::Collider& other) {
    if (engine::GameObject* object = other.gameObject()) TouchItem(*object);
}

void Health::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject) TouchItem(*collision.gameObject);
}

void Health::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (engine::GameObject* object = hit.gameObject()) TouchItem(*object);
}

// All three contact callbacks end here, so an item works as a trigger or as a solid body.
void Health::TouchItem(engine::GameObject& other) {
    if (!Active()) return;
    // A health item reports its contacts until its destruction at the end of the frame; only the
    // first report heals (every matching entry applies to it).
    if (!taken_.Contains(other)) {
        bool taken = false;
        for (const HealthItems& item : healthItems) {
            if (!other.CompareTag(item.healthItemTag)) continue;
            // RegainHealth reads its amount from this member, so it must be set before the call.
            quartersToRegain = item.quartersOfHealthToRegain;
            RegainHealth();
            taken = true;
        }
        if (taken) {
            taken_.Add(other);
            engine::Destroy(&other);
        }
    }
    for (const DamageItems& item : damageItems) {
        // The first entry that hurts closes canDamage below, so further matching entries do
        // nothing during this contact.
        if (!other.CompareTag(item.damageItemTag) || !canDamage || !canDamage2) continue;
        quartersToLose = item.quartersOfHealthToLose;
        LoseHealth();
        // Starts the blink period at once, while hurtTimer times the return of canDamage.
        blinkTimer = invincibilityTimer = 0.0f;
        canDamage = false;
        hurtTimer = 0.0f;
        blink = true;
    }
}

}  // namespace controllers
