#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/controllers/companions/CompanionNeighbours.h"
#include "game/controllers/companions/HealthItemsShared.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace controllers {

class PlayerController;

// The player's hearts-based health. Health counts in units: 10 per quarter heart, 40 per heart;
// every amount in the settings is in quarters. Below 1 the player is dead. Damage comes from items
// touched, long drops and the requests an enemy writes (`applyDamage`, `blink`,
// `enemyAttackPower`); the body blinks while invincible after a hit, and death puts the body back
// at the respawn point with full health. The hearts are shown on the "Canvas" (HealthHearts.cpp).
//
// The frame step's timers count 0.02 per frame and the fixed step's 0.02 per fixed step, never
// the measured step length.
class Health : public engine::Script, public PlayerHealthPort {
    ENGINE_COMPONENT(Health)

public:
    struct HealthUI {
        // Per fill level: first the empty heart, last the full one (five: empty, ¼, ½, ¾, full).
        std::vector<std::string> heartSprites{"", "", "", "", ""};
        bool overlayHearts = true;                       // later hearts drawn over earlier ones
        engine::Vector2 uISpacing{1.0f, 1.0f};           // grid step in heart sizes, per axis
        engine::Vector3 uIPosition{8.0f, 188.0f, 0.0f};  // x, y: hundredths of the canvas; z: sibling place
        engine::Vector2 uIScale{73.0f, 73.0f};           // canvas pixels, one heart
        void Describe(engine::FieldVisitor& v);
    };

    struct PlayerHealth {
        int numberOfHearts = 3;   // read every fixed step
        int maxHeartsPerRow = 8;  // below 1: no hearts at all
        bool regainHealthOverTime = false;
        int quartersOfHealthToRegain = 2;    // quarters per regain step
        float timeNeededToRegainHealth = 7;  // s without change (0.02 per fixed step)
        HealthUI healthUI;
        bool debugHealth = false;  // the four debug buttons
        void Describe(engine::FieldVisitor& v);
    };

    struct EnemyDamage {
        std::string enemyTag = "Enemy";
        float secondsToStayInvincibleAfterAttacking = 0.7f;  // s after an attack, with an enemy in reach
        float secondsToStayInvincibleAfterBeingHurt = 1.0f;  // s of invincibility and blinking after a hit
        void Describe(engine::FieldVisitor& v);
    };

    struct FallDamage {
        bool receiveFallDamage = true;
        float minimumFallSpeedToReceiveDamage = 4.0f;  // a tenth of it: m of drop per fixed step that hurts
        int minimumReceivableDamage = 2;               // quarters at the threshold drop
        int speedDamageMultiple = 6;                   // further quarters per m of drop per step above it
        float maxGroundedDistance = 0.2f;              // m, length of the ground rays
        engine::LayerMask collisionLayers{~((1 << 2) | (1 << 4))};
        void Describe(engine::FieldVisitor& v);
    };

    struct PlayerDamage {
        EnemyDamage enemyDamage;
        FallDamage fallDamage;
        float damageBlinkSpeed = 0.1f;  // s per blink step; 0 or less: no blinking
        void Describe(engine::FieldVisitor& v);
    };

    struct Respawn {
        engine::Vector3 respawnLocation;  // m, world
        engine::Vector3 respawnRotation;  // Euler degrees
        bool respawnAtStartLocationAndRotation = true;
        void Describe(engine::FieldVisitor& v);
    };

    struct HealthItems {
        std::string healthItemTag = "Heart";
        int quartersOfHealthToRegain = 4;
        void Describe(engine::FieldVisitor& v);
    };

    struct DamageItems {
        std::string damageItemTag = "Hurt";
        int quartersOfHealthToLose = 2;
        void Describe(engine::FieldVisitor& v);
    };

    Health() = default;
    Health(const Health&) = default;

    // Settings.
    PlayerHealth health;
    PlayerDamage damage;
    Respawn respawn;
    std::vector<HealthItems> healthItems{HealthItems{}};
    std::vector<DamageItems> damageItems{DamageItems{}};

    // State; the enemy writes the three requests, the camera and enemies read currentHealth.
    int currentHealth = 0;  // units
    engine::Ref<engine::GameObject> heartsContainer;
    engine::Ref<engine::GameObject> canvasObject;
    std::vector<engine::Ref<engine::GameObject>> heartImages;  // display order
    int heartCount = 3;
    int previousHeartCount = 3;
    bool canDamage = true;
    bool canDamage2 = true;
    float hurtTimer = 0.0f;  // s
    bool enemyInReach = false;
    float blinkTimer = 0.0f;          // s
    float invincibilityTimer = 0.0f;  // s since the blink period began
    std::vector<engine::Ref<engine::Renderer>> bodyRenderers;
    bool applyDamage = false;
    bool blink = false;
    int enemyAttackPower = 2;  // quarters

    // The camera and the enemies read and hurt the player through this.
    PlayerHealthView HealthView() const override {
        PlayerHealthView view;
        view.currentHealth = currentHealth;
        view.canDamage = canDamage;
        view.canDamage2 = canDamage2;
        return view;
    }
    void RequestEnemyDamage(int power) override {
        enemyAttackPower = power;
        applyDamage = true;
        blink = true;
    }
    bool colliderWasEnabled = false;
    float regainTimer = 0.0f;  // s
    bool wasGrounded = false;
    float lastHeight = 0.0f;  // m
    int pendingFallDamage = 0;
    int quartersToRegain = 0;
    int quartersToLose = 0;
    engine::Vector3 respawnLocation;
    engine::Quaternion respawnRotation = engine::Quaternion::identity();
    float heartStepX = 0.0f, heartStepY = 0.0f;                // canvas pixels
    float horizontalDistance = 0.0f, verticalDistance = 0.0f;  // m
    float viewAngle = 0.0f;                                    // degrees
    engine::Ref<engine::GameObject> nearestEnemy;
    engine::Vector2 anchorBase;

    void Describe(engine::FieldVisitor& v) override;

    // Public operations; all but AutoAnchor do nothing while the component is disabled.
    void modifyHealth(int quarters);
    void ApplyDamage();
    void RegainHealth();
    void LoseHealth();
    void BlinkOut();
    void AddHearts(int count);
    void AutoAnchor();

    // Engine callbacks.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // The step that every kind of contact runs with the touched object.
    void TouchItem(engine::GameObject& other);
    // The frame and fixed steps, as the engine runs them.
    void FrameStep();
    void FixedStep();

private:
    void RefillHealth();
    void CheckFallDamage();
    void Die();
    void RegainOverTime();
    bool Active() const;

    // The display (HealthHearts.cpp).
    void RefreshHeartSprites();
    void LayoutHearts();
    void SetUpContainer();
    void EnsureContainer();
    void DrawDebugButtons();
    bool canvasMissingLogged_ = false;
    TakenItems taken_;
};

}  // namespace controllers
