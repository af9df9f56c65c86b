/*
 * Settles fights between the enemy and the player. In the fixed step, ReadPlayerAttackInput opens
 * and times an attack window, while healing, death and knock-back act on what earlier hits left
 * behind. HitTest runs in the late frame, combines that window with the measured distances and
 * angles, and adds the blow to damageTaken. That count is the shared state: it rises from zero,
 * healing lowers it, and reaching maximumHealth means death. The other direction is separate:
 * contact callbacks lead to TouchTest, which requests damage to the player.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/controllers/companions/CompanionNeighbours.h"
#include "game/controllers/companions/EnemyAI.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Mathf;
using engine::Vector3;

namespace {

// An attack window stays open while its timer (0.02 per step) is at most this, s.
constexpr float kAttackWindow = 0.2f;
// Knock-backs away from the enemy's own back below this angle off the player's facing, degrees.
constexpr float kBackwardKnockAngle = 60.0f;
constexpr float kMaxHitHeight = 7.0f;  // m

// An empty effect is skipped, so callers can pass optional templates unchecked.
void Copy(const engine::Ref<engine::GameObject>& effect, const Vector3& at, const engine::Quaternion& rotation) {
    if (effect) engine::Instantiate(*effect, at, rotation);
}

}  // namespace

// A press opens the window once; the latch then blocks that press until the button is released. An
// attack the player's controller reports as unfinished opens it too, without a new press. A press
// made while blocked is not latched, so holding the button opens the window as soon as the block
// ends.
void EnemyAI::ReadPlayerAttackInput() {
    const PlayerController* control = PlayerControl();
    const bool held = engine::Input::GetButton(playerAttackButton);
    const bool pressed = held && !attackButtonLatched;
    const bool started = control && !control->attackFinishedLastUpdate;
    const bool blocked =
        control && (engine::Input::GetKey(engine::KeyCode::LeftControl) ||
                    engine::Input::GetKey(engine::KeyCode::JoystickButton8) || control->crouchCancelsAttack ||
                    control->currentlyOnWall || control->currentlyClimbingWall);
    if ((pressed || started) && !blocked) {
        attackWindowTimer = 0.0f;
        playerAttackActive = true;
        hitAvailable = true;
        attackButtonLatched = true;
    } else {
        attackWindowTimer += 0.02f;
        if (!held) attackButtonLatched = false;
    }
    // The timer grows by 0.02 per step, so the window closes about 10 steps after the last start.
    if (attackWindowTimer > kAttackWindow) playerAttackActive = false;
}

// Healing lowers damageTaken instead of raising a health value. With maximumHealth 5,
// healthToRegain 3 and 4 damage taken, 1 remains; a regain amount of at least the maximum clears
// all damage. The timer advances only while the player is far enough away, and pauses rather than
// resets when they come near.
void EnemyAI::RegainHealthOverTime() {
    if (!regainHealthOverTime) {
        regainTimer = 0.0f;
        return;
    }
    if (isDead) {
        regainTimer = 0.0f;
    } else if (horizontalDistance >= minimumDistanceFromPlayerToRegainHealth) {
        regainTimer += 0.02f;
    }
    if (regainTimer > timeNeededToRegainHealth) {
        // Regaining stops at full health: the bar's fill never passes one.
        damageTaken = healthToRegain < maximumHealth ? Mathf::Max(0.0f, damageTaken - healthToRegain) : 0.0f;
    }
}

// Runs on every fixed step, but goes past the damage check only once damageTaken reaches
// maximumHealth. The first dead step plays the effects and stores the bar's position; later steps
// keep the body off and at the respawn point until respawnTimer passes its wait.
void EnemyAI::HandleDeathAndRespawn() {
    enemyRenderers = gameObject()->GetComponentsInChildren<engine::Renderer>(false);
    if (damageTaken < maximumHealth) return;
    engine::Transform& self = *transform();
    const float dt = engine::Time::deltaTime();
    if (!isDead) {
        Copy(damage.hurtEffect, self.position(), self.rotation());
        // Unlike the hurt effect, the death effect keeps its own template's rotation.
        if (damage.deathEffect) Copy(damage.deathEffect, self.position(), damage.deathEffect->transform()->rotation());
    }
    if (!allowRespawn && (barShowAfterDeath <= 0.0f || !health.healthBar.showHealthBar)) {
        engine::Destroy(gameObject());
        return;
    }
    // Must come before the body is moved below, and only on the first dead step, or the stored
    // place would become one near the respawn point.
    if (!isDead && healthBarRoot) deadBarPosition = healthBarRoot->transform()->position();
    isDead = true;
    deathTimer += dt;
    // A player close to the respawn point pauses this timer without resetting it.
    if (Vector3::Distance(player->position(), respawnLocation) >= minimumDistanceFromPlayerToRespawn) {
        respawnTimer += dt;
    }
    engine::Collider* collider = nullptr;
    // Picks the first collider that is not the mover, because the mover is switched through its
    // own flag below.
    for (engine::Collider* candidate : gameObject()->GetComponents<engine::Collider>()) {
        if (!dynamic_cast<engine::CharacterMover*>(candidate)) {
            collider = candidate;
            break;
        }
    }
    // The death flags record what death itself switched off, so that respawning does not turn on a
    // collider, mover or gravity that was already off.
    if (collider && collider->enabled()) {
        deathColliderOff = true;
        collider->SetEnabled(false);
    }
    for (engine::Renderer* renderer : enemyRenderers) {
        if (renderer->enabled()) renderer->SetEnabled(false);
    }
    deathRenderersOff = true;
    if (deathTimer >= barShowAfterDeath) {
        if (!allowRespawn) {
            engine::Destroy(gameObject());
        } else {
            ShowHealthBarQuads(false);
        }
    }
    auto* mover = GetComponent<engine::CharacterMover>();
    if (mover && mover->enabled()) {
        deathMoverOff = true;
        mover->SetEnabled(false);
    }
    auto* body = GetComponent<engine::Rigidbody>();
    if (body && body->useGravity()) {
        deathGravityOff = true;
        body->SetUseGravity(false);
    }
    self.SetPositionAndRotation(respawnLocation, respawnRotation);
    // The bar may be a child of the body just moved, so its world position is put back to where
    // the enemy died.
    if (healthBarRoot) healthBarRoot->transform()->SetPosition(deadBarPosition);
    knockBackVelocity = Vector3::zero();

    if (respawnTimer <= respawnWaitTime) return;
    if (deathColliderOff && collider) collider->SetEnabled(true);
    deathColliderOff = false;
    if (deathRenderersOff) {
        for (engine::Renderer* renderer : enemyRenderers) renderer->SetEnabled(true);
        ShowHealthBarQuads(true);
        deathRenderersOff = false;
    }
    if (deathMoverOff && mover) mover->SetEnabled(true);
    deathMoverOff = false;
    if (deathGravityOff && body) body->SetUseGravity(true);
    deathGravityOff = false;
    Copy(respawn.respawnEffect, self.position(), self.rotation());
    // Clearing damageTaken along with isDead matters: left at the maximum, it would start a new
    // death on the next step.
    isDead = false;
    damageTaken = 0.0f;
    respawnTimer = 0.0f;
    deathTimer = 0.0f;
}

// Shrinks the push a little each step and ends it at 0.1 m/s. With a 0.02 s step the blend is
// 0.16, so 1 m/s drops to 0.84 and the body moves 0.0168 m. Chase speed is held at zero meanwhile,
// so the enemy builds it up again afterwards.
void EnemyAI::ApplyKnockBack() {
    if (!knockedBack || damage.knockBackFactor <= 0.0f) return;
    chaseSpeed = 0.0f;
    if (knockBackVelocity.magnitude() > 0.1f) {
        const float dt = engine::Time::deltaTime();
        knockBackVelocity = Vector3::Slerp(knockBackVelocity, Vector3::zero(), 8.0f * dt);
        MoveBy(knockBackVelocity * dt);
    } else {
        knockedBack = false;
    }
}

void EnemyAI::HitTest() {
    if (!player) return;
    if (!playerAttackActive) {
        // With the window closed the next hit is armed again; a landed hit disarms it below.
        hitAvailable = true;
    } else if (hitAvailable && horizontalDistance <= damage.damageRadius && verticalDistance <= kMaxHitHeight &&
               damageTaken < maximumHealth && damageTaken == lastDamageTaken &&
               angleFromPlayerFacing < damage.playerViewpointEnemyMustBeInToGetHit) {
        engine::Transform& self = *transform();
        Copy(damage.hurtEffect, self.position(), self.rotation());
        regainTimer = 0.0f;
        followingPlayer = true;
        // An enemy well inside the player's view is pushed along its own back; one nearer the edge
        // is pushed the way the player faces.
        const Vector3 away = angleFromPlayerFacing < kBackwardKnockAngle ? -self.forward() : player->forward();
        knockBackVelocity = away * damage.knockBackFactor;
        knockedBack = true;
        if (auto* animator = GetComponent<engine::Animator>()) animator->CrossFade("BotKnockBack", 0.0f, -1, 0.0f);

        const PlayerController* control = PlayerControl();
        if (!control || !control->enabled()) {
            damageTaken += 1.0f;
        } else if (control->crouching) {
            damageTaken += control->attacking.crouch.crouchAttackStrength;
        } else {
            const int n = control->currentAttackNumber;
            const std::vector<float>& strengths = control->attacksToPerform;
            const int count = static_cast<int>(strengths.size());
            // Attack numbers start at 1 and strengths at index 0. With strengths 1, 1.5 and -1,
            // attack 2 deals 1.5, while attack 3 meets the negative entry and falls back to the
            // first strength, 1. Attack 0 deals nothing.
            if (n >= 2 && n - 1 <= control->totalAttackNumber && n - 1 < count && strengths[n - 1] >= 0.0f) {
                damageTaken += strengths[n - 1];
            } else if (n >= 1 && count > 0) {
                damageTaken += strengths[0];
            }
        }
        hitAvailable = false;
    }
    lastDamageTaken = damageTaken;
    if (isDead && healthBarRoot) healthBarRoot->transform()->SetPosition(deadBarPosition);
}

void EnemyAI::TouchTest(const engine::GameObject& touched) {
    // The player check must precede the dereference on the next line.
    if (!enabled() || !player) return;
    engine::GameObject& target = *player->gameObject();
    const PlayerHealthView view = ReadPlayerHealth(target);
    if (!view.present || !view.enabled || !view.canDamage || !view.canDamage2) return;
    // Contacts are matched by object name, not by identity.
    if (touched.name() != target.name()) return;
    RequestPlayerDamage(target, attackPower);
}

void EnemyAI::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (const engine::GameObject* touched = hit.gameObject()) TouchTest(*touched);
}

void EnemyAI::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject) TouchTest(*collision.gameObject);
}

}  // namespace controllers
