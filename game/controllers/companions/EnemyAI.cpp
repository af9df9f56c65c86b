/*
 * Drives an enemy that notices the player, turns to face them, walks after them and stops at
 * drops, with optional side-scrolling along one axis. Everything runs from the fixed step:
 * settings are copied into working fields, angles and distances are measured, and then the
 * turning, axis lock, chase, health and knock-back steps use them in a set order. The steps talk
 * through shared members such as followingPlayer, horizontalDistance and sideScrollFacing, so
 * moving one changes what the others see. The last step puts the enemy back to its held position
 * while the player is dead.
 */
#include "game/controllers/companions/EnemyAI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/controllers/companions/CompanionNeighbours.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Heights beyond which the enemy neither turns to, chases nor keeps noticing the player, m.
constexpr float kMaxHeightDifference = 3.0f;

}  // namespace

void EnemyAI::Movement::SideScrolling::Describe(engine::FieldVisitor& v) {
    v.Field("lockMovementOnZAxis", lockMovementOnZAxis);
    v.Field("zValue", zValue);
    v.Field("lockMovementOnXAxis", lockMovementOnXAxis);
    v.Field("xValue", xValue);
    v.Field("rotateInwards", rotateInwards);
}

void EnemyAI::Movement::Describe(engine::FieldVisitor& v) {
    v.Field("movementSpeed", movementSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("distanceToFacePlayerFrom", distanceToFacePlayerFrom);
    v.Field("distanceToChasePlayerFrom", distanceToChasePlayerFrom);
    v.Field("viewpointPlayerMustBeInToFollow", viewpointPlayerMustBeInToFollow);
    v.Field("stopAtEdges", stopAtEdges);
    v.Field("showEdgeDetectors", showEdgeDetectors);
    v.Field("edgeDetectorHeight", edgeDetectorHeight);
    v.Field("edgeDetectorForward", edgeDetectorForward);
    v.Field("minimumEdgeHeight", minimumEdgeHeight);
    v.Field("sideScrolling", sideScrolling);
}

void EnemyAI::Attack::Describe(engine::FieldVisitor& v) {
    v.Field("attackPower", attackPower);
}

void EnemyAI::EnemyHealth::HealthBar::HealthBarMaterials::Describe(engine::FieldVisitor& v) {
    v.Field("outlineMaterial", outlineMaterial);
    v.Field("healthMaterial", healthMaterial);
    v.Field("noHealthMaterial", noHealthMaterial);
}

void EnemyAI::EnemyHealth::HealthBar::Describe(engine::FieldVisitor& v) {
    v.Field("playerCamera", playerCamera);
    v.Field("showHealthBar", showHealthBar);
    v.Field("healthBarUpAmount", healthBarUpAmount);
    v.Field("healthBarOverallHeight", healthBarOverallHeight);
    v.Field("healthBarOverallWidth", healthBarOverallWidth);
    v.Field("outlineHeight", outlineHeight);
    v.Field("outlineWidth", outlineWidth);
    v.Field("healthHeight", healthHeight);
    v.Field("healthWidth", healthWidth);
    v.Field("healthBarMaterials", healthBarMaterials);
    v.Field("outlineColor", outlineColor);
    v.Field("healthColor", healthColor);
    v.Field("noHealthColor", noHealthColor);
    v.Field("secondsToShowHealthBarAfterEnemyDeath", secondsToShowHealthBarAfterEnemyDeath);
}

void EnemyAI::EnemyHealth::Describe(engine::FieldVisitor& v) {
    v.Field("maximumHealth", maximumHealth);
    v.Field("regainHealthOverTime", regainHealthOverTime);
    v.Field("healthToRegain", healthToRegain);
    v.Field("timeNeededToRegainHealth", timeNeededToRegainHealth);
    v.Field("minimumDistanceFromPlayerToRegainHealth", minimumDistanceFromPlayerToRegainHealth);
    v.Field("healthBar", healthBar);
}

void EnemyAI::Damage::Describe(engine::FieldVisitor& v) {
    v.Field("acquirePlayerAttackButtonFromPlayerIfPossible", acquirePlayerAttackButtonFromPlayerIfPossible);
    v.Field("playerAttackButton", playerAttackButton);
    v.Field("damageRadius", damageRadius);
    v.Field("knockBackFactor", knockBackFactor);
    v.Field("playerViewpointEnemyMustBeInToGetHit", playerViewpointEnemyMustBeInToGetHit);
    v.Field("hurtEffect", hurtEffect);
    v.Field("deathEffect", deathEffect);
}

void EnemyAI::Respawn::Describe(engine::FieldVisitor& v) {
    v.Field("allowRespawn", allowRespawn);
    v.Field("respawnWaitTime", respawnWaitTime);
    v.Field("respawnLocation", respawnLocation);
    v.Field("respawnRotation", respawnRotation);
    v.Field("respawnAtStartLocationAndRotation", respawnAtStartLocationAndRotation);
    v.Field("minimumDistanceFromPlayerToRespawn", minimumDistanceFromPlayerToRespawn);
    v.Field("respawnEffect", respawnEffect);
}

// Only the fields named here are at the top level; the settings records have their own Describe.
// The layer mask goes out as its bare value under the name of the mask.
void EnemyAI::Describe(engine::FieldVisitor& v) {
    v.Field("player", player);
    v.Field("movement", movement);
    v.Field("attack", attack);
    v.Field("health", health);
    v.Field("damage", damage);
    v.Field("respawn", respawn);
    v.Field("collisionLayers", collisionLayers.value);
}

// Null both when no player is set and when the player's object has no PlayerController, so callers
// need a single test.
PlayerController* EnemyAI::PlayerControl() const {
    return player ? player->gameObject()->GetComponent<PlayerController>() : nullptr;
}

// Guards the whole fixed step, whose later methods use player without testing it. The flag limits
// the warning to one, where it would otherwise be logged on each step.
bool EnemyAI::Ready() {
    if (player) return true;
    if (!playerWarningGiven_) {
        playerWarningGiven_ = true;
        engine::Debug::LogWarning("EnemyAI: no player is set; the enemy stands still");
    }
    return false;
}

// A rigidbody takes precedence and is given an absolute target, while the character mover is given
// the motion itself. With neither, or with the mover disabled, the enemy can turn but does not
// walk.
void EnemyAI::MoveBy(const Vector3& motion) {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->MovePosition(transform()->position() + motion);
    } else if (auto* mover = GetComponent<engine::CharacterMover>(); mover && mover->enabled()) {
        mover->Move(motion);
    }
}

void EnemyAI::Start() {
    // Gives HoldWhilePlayerDead a valid place to hold if the player is already dead on the first
    // step.
    heldPosition = transform()->position();
    // The start pose has to be captured here, before any movement; SyncSettings leaves it alone in
    // this mode and refreshes the respawn pose only when it comes from the settings.
    if (respawn.respawnAtStartLocationAndRotation) {
        respawnLocation = transform()->position();
        respawnRotation = transform()->rotation();
    } else {
        respawnLocation = respawn.respawnLocation;
        respawnRotation = Quaternion::Euler(respawn.respawnRotation);
    }
}

// FacePlayer must run before FaceSideScrollDirection, because under a single axis lock it only
// chooses the facing that the latter turns to. The axis lock precedes the chase so that the edge
// probes start from the locked line.
void EnemyAI::FixedUpdate() {
    if (!Ready()) return;
    SyncSettings();
    MeasureViewAngle();
    MeasurePlayerDistance();
    FacePlayer();
    FaceSideScrollDirection();
    PlaceHealthBar();
    LockSideScrollAxis();
    ChasePlayer();
    ReadPlayerAttackInput();
    RegainHealthOverTime();
    HandleDeathAndRespawn();
    // The death step can end with this object gone or being destroyed; the steps below would then
    // work on a dead enemy.
    if (!gameObject() || gameObject()->destroying()) return;
    ApplyKnockBack();
    UpdateHealthBar();
    HoldWhilePlayerDead();
}

void EnemyAI::OnDisable() {
    // Once disabled, the enemy no longer updates its bar, so the bar goes with it.
    if (healthBarRoot) engine::Destroy(healthBarRoot.get());
}

// Copied on each step, so a setting changed while the game runs takes effect on the next one.
void EnemyAI::SyncSettings() {
    attackPower = attack.attackPower;
    const PlayerController* control = PlayerControl();
    // The player's own button is used only if that is asked for and a PlayerController exists;
    // otherwise the enemy's configured button stands.
    playerAttackButton = damage.acquirePlayerAttackButtonFromPlayerIfPossible && control
                             ? control->attacking.attackInputButton
                             : damage.playerAttackButton;
    maximumHealth = health.maximumHealth;
    regainHealthOverTime = health.regainHealthOverTime;
    healthToRegain = health.healthToRegain;
    timeNeededToRegainHealth = health.timeNeededToRegainHealth;
    minimumDistanceFromPlayerToRegainHealth = health.minimumDistanceFromPlayerToRegainHealth;
    allowRespawn = respawn.allowRespawn;
    respawnWaitTime = respawn.respawnWaitTime;
    minimumDistanceFromPlayerToRespawn = respawn.minimumDistanceFromPlayerToRespawn;
    if (!respawn.respawnAtStartLocationAndRotation) {
        respawnLocation = respawn.respawnLocation;
        respawnRotation = Quaternion::Euler(respawn.respawnRotation);
    }
    if (health.healthBar.playerCamera) {
        barCamera = health.healthBar.playerCamera;
    } else {
        // With no camera configured the main one is looked up on each step, so a change of main
        // camera is followed; barCamera is null if there is none.
        engine::Camera* main = engine::Camera::main();
        barCamera = main ? main->transform() : nullptr;
    }
}

void EnemyAI::MeasureViewAngle() {
    const Vector3 self = transform()->position();
    const Vector3 other = player->position();
    // 0 means the enemy stands straight ahead of the player, 180 straight behind. The next angle
    // is the same measure seen from the enemy.
    angleFromPlayerFacing = Vector3::Angle(self - other, player->forward());
    angleFromEnemyFacing = Vector3::Angle(other - self, transform()->forward());
    // The distances are the previous step's: they are measured next.
    if (angleFromEnemyFacing <= movement.viewpointPlayerMustBeInToFollow) {
        // Being in view is enough to start following at any distance; ChasePlayer applies the
        // range itself.
        followingPlayer = true;
    } else if (horizontalDistance > movement.distanceToChasePlayerFrom || verticalDistance > kMaxHeightDifference) {
        // Following ends only when the player is both out of view and out of range. With a view
        // limit of 60 degrees and a chase distance of 10 m, a player slipping round to 150 degrees
        // at 6 m is still followed, but at 12 m is lost.
        followingPlayer = false;
    }
}

void EnemyAI::MeasurePlayerDistance() {
    const Vector3 self = transform()->position();
    const Vector3 other = player->position();
    const Vector3 d(other.x - self.x, 0.0f, other.z - self.z);
    // The direction is flat, so a height difference never tilts the enemy. Almost no horizontal
    // offset gives zero instead of a division by a vanishing length. A player 3 m off in x, 4 m in
    // z and 1 m up gives (0.6, 0, 0.8), a horizontal distance of 5 and a vertical one of 1.
    directionToPlayer = d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
    horizontalDistance = std::sqrt(d.x * d.x + d.z * d.z);
    verticalDistance = Mathf::Abs(other.y - self.y);
}

// A locked axis makes the enemy face the player in range even when it is not following; without a
// lock it must have noticed the player first.
void EnemyAI::FacePlayer() {
    const Movement::SideScrolling& side = movement.sideScrolling;
    const bool lockX = side.lockMovementOnXAxis;
    const bool lockZ = side.lockMovementOnZAxis;
    if (horizontalDistance > movement.distanceToFacePlayerFrom || verticalDistance > kMaxHeightDifference ||
        !(followingPlayer || lockX || lockZ)) {
        return;
    }
    const Vector3 self = transform()->position();
    const Vector3 other = player->position();
    if (lockX && !lockZ) {
        // The two candidates lie just either side of the exact heading, which settles the way a
        // half turn goes. From -0.001 to 180.001 the shorter arc is 179.998 degrees through -90;
        // from 0.001 to 179.999 it runs through +90. Exact values of 0 and 180 would leave both
        // ways equally long.
        const float yaw = other.z < self.z ? SideScrollYaw(180.001f, 179.999f) : SideScrollYaw(-0.001f, 0.001f);
        sideScrollFacing = Quaternion::Euler(0.0f, yaw, 0.0f);
    } else if (lockZ && !lockX) {
        // With z locked the enemy looks along x: yaw 90 faces +x and -90 faces -x. A player at the
        // same x counts as being on the + side.
        const float yaw = other.x >= self.x ? SideScrollYaw(90.001f, 89.999f) : SideScrollYaw(-90.001f, -89.999f);
        sideScrollFacing = Quaternion::Euler(0.0f, yaw, 0.0f);
    } else {
        const Quaternion toward = Quaternion::LookRotation(directionToPlayer);
        // With no lock, or with both, the turn is made here directly, covering a fraction of the
        // remaining angle on each step.
        transform()->SetRotation(
            Quaternion::Slerp(transform()->rotation(), toward, movement.rotationSpeed * engine::Time::deltaTime()));
    }
}

void EnemyAI::FaceSideScrollDirection() {
    const Movement::SideScrolling& side = movement.sideScrolling;
    const bool lockX = side.lockMovementOnXAxis;
    const bool lockZ = side.lockMovementOnZAxis;
    // Both locks turn freely in FacePlayer; a side-scroll facing would pull against it.
    if (lockX == lockZ) return;
    if (horizontalDistance > movement.distanceToFacePlayerFrom) {
        float a = transform()->eulerAngles().y;
        if (a > 180.0f) a -= 360.0f;
        float yaw = 0.0f;
        if (lockX) {
            yaw = a >= 90.0f ? SideScrollYaw(180.001f, 179.999f) : SideScrollYaw(-0.001f, 0.001f);
        } else {
            // The sign of the folded yaw picks the nearer side: 330 becomes -30, so the enemy
            // settles facing -x.
            yaw = a >= 0.0f ? SideScrollYaw(90.001f, 89.999f) : SideScrollYaw(-90.001f, -89.999f);
        }
        sideScrollFacing = Quaternion::Euler(0.0f, yaw, 0.0f);
    }
    // Runs in range and out of it. If FacePlayer gave up because of the height difference, the
    // facing chosen earlier is still the goal.
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), sideScrollFacing,
                                               movement.rotationSpeed * engine::Time::deltaTime()));
}

void EnemyAI::PlaceHealthBar() {
    // Keeps a dead enemy's bar where it was left; HoldWhilePlayerDead repeats this after the
    // moving steps.
    if (isDead && healthBarRoot) healthBarRoot->transform()->SetPosition(deadBarPosition);
}

void EnemyAI::LockSideScrollAxis() {
    const Movement::SideScrolling& side = movement.sideScrolling;
    engine::Transform& self = *transform();
    Vector3 p = self.position();
    // Pinning x leaves z as the line of travel, and the other way round. Any drift off the line
    // from the previous step is removed here.
    if (side.lockMovementOnXAxis) p.x = side.xValue;
    if (side.lockMovementOnZAxis) p.z = side.zValue;
    if (side.lockMovementOnXAxis || side.lockMovementOnZAxis) self.SetPosition(p);
}

void EnemyAI::ChasePlayer() {
    engine::Transform& self = *transform();
    const Vector3 p = self.position();
    const Vector3 up = self.up();
    const Vector3 forward = self.forward();
    edgeHeightOffset = up * movement.edgeDetectorHeight;
    edgeForwardOffset = forward * movement.edgeDetectorForward;
    edgeDropOffset = up * movement.minimumEdgeHeight;
    // With the detector height and forward settings at 0, the probe starts 0.2 m above the enemy's
    // position and b lies 1 m ahead at the same height.
    const Vector3 a = p + up * 0.2f + edgeHeightOffset;
    const Vector3 b = a + forward + edgeForwardOffset;
    const Vector3 c = p - up * 0.8f + edgeDropOffset + forward + edgeForwardOffset;
    const Vector3 d = p - up * 0.8f - edgeDropOffset + forward + edgeForwardOffset;
    if (movement.showEdgeDetectors) {
        engine::Debug::DrawLine(a, b, engine::Color::blue());
        engine::Debug::DrawLine(b, d, engine::Color::blue());
    }
    // No ground one step ahead (and nothing in the way) is a drop: stand.
    if (movement.stopAtEdges && !engine::Physics::Linecast(a, b, collisionLayers) &&
        !engine::Physics::Linecast(b, c, collisionLayers)) {
        return;
    }
    const Movement::SideScrolling& side = movement.sideScrolling;
    // The shortened direction is not normalised again, so a z-locked enemy slows while it turns:
    // at yaw 30 only half of its speed goes along x, at yaw 90 all of it.
    Vector3 direction = forward;
    // A z-locked enemy moves along x only: its z is held by LockSideScrollAxis.
    if (side.lockMovementOnZAxis && !side.lockMovementOnXAxis) direction = Vector3(forward.x, forward.y, 0.0f);

    auto* animator = GetComponent<engine::Animator>();
    if (horizontalDistance > movement.distanceToChasePlayerFrom || verticalDistance > kMaxHeightDifference ||
        !followingPlayer) {
        if (animator) animator->SetBool("Walking", false);
        // The next chase starts from rest instead of resuming at the old speed.
        chaseSpeed = 0.0f;
        return;
    }
    if (animator) animator->SetBool("Walking", true);
    const float dt = engine::Time::deltaTime();
    // Speed closes a fraction of the gap on each step: at dt 0.02 that is 0.16, so towards a speed
    // of 4 it goes 0, 0.64, 1.18 and so on.
    chaseSpeed = Mathf::Lerp(chaseSpeed, movement.movementSpeed, 8.0f * dt);
    MoveBy(direction * chaseSpeed * dt);
}

// Has to come after the chase and the knock-back, since it undoes their movement by restoring the
// position.
void EnemyAI::HoldWhilePlayerDead() {
    const PlayerHealthView view = ReadPlayerHealth(*player->gameObject());
    // A missing or disabled health component counts as a living player, so the enemy stays free to
    // move.
    if (view.present && view.enabled && view.currentHealth < 1) {
        transform()->SetPosition(heldPosition);
    } else {
        // Refreshed on each step while the player lives, so the position held afterwards is the
        // last one from before the death was seen.
        heldPosition = transform()->position();
    }
    if (isDead && healthBarRoot) healthBarRoot->transform()->SetPosition(deadBarPosition);
}

}  // namespace controllers
