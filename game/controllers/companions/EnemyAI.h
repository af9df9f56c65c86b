#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace controllers {

class PlayerController;

// An enemy of the controller family: notices the player in its view cone, turns to it and chases
// it on foot (stopping at drops), hurts it by touch through its Health, takes hits from its attacks
// with a knock-back, heals when left alone, dies and comes back, and shows a health bar.
//
// The steps live by concept: the component and its movement (EnemyAI.cpp), combat, death and
// respawn (EnemyCombat.cpp), the health bar (EnemyHealthBar.cpp).
class EnemyAI : public engine::Script {
    ENGINE_COMPONENT(EnemyAI)

public:
    struct Movement {
        struct SideScrolling {
            bool lockMovementOnZAxis = false;
            float zValue = 0.0f;  // m
            bool lockMovementOnXAxis = false;
            float xValue = 0.0f;  // m
            bool rotateInwards = true;
            void Describe(engine::FieldVisitor& v);
        };
        float movementSpeed = 2.5f;                     // m/s
        float rotationSpeed = 6.0f;                     // fraction of the remaining turn per second
        float distanceToFacePlayerFrom = 10.0f;         // m, horizontal
        float distanceToChasePlayerFrom = 5.0f;         // m, horizontal
        float viewpointPlayerMustBeInToFollow = 70.0f;  // degrees off the forward axis
        bool stopAtEdges = true;
        bool showEdgeDetectors = true;
        float edgeDetectorHeight = 0.0f;   // m
        float edgeDetectorForward = 0.0f;  // m
        float minimumEdgeHeight = 0.0f;    // m
        SideScrolling sideScrolling;
        void Describe(engine::FieldVisitor& v);
    };

    struct Attack {
        int attackPower = 2;  // quarters of a heart per touch
        void Describe(engine::FieldVisitor& v);
    };

    struct EnemyHealth {
        struct HealthBar {
            struct HealthBarMaterials {
                std::string outlineMaterial, healthMaterial, noHealthMaterial;  // material names
                void Describe(engine::FieldVisitor& v);
            };
            engine::Ref<engine::Transform> playerCamera;  // none: the scene's main camera
            bool showHealthBar = true;
            float healthBarUpAmount = 0.0f;       // m above the body, less 0.38
            float healthBarOverallHeight = 1.0f;  // y scale of the bar
            float healthBarOverallWidth = 1.0f;   // x scale of the bar
            float outlineHeight = 1.0f;           // less 0.37
            float outlineWidth = 1.0f;            // less 0.35
            float healthHeight = 1.0f;            // less 0.5
            float healthWidth = 1.0f;             // less 0.37
            HealthBarMaterials healthBarMaterials;
            engine::Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
            engine::Color healthColor{0.0f, 1.0f, 0.0f, 1.0f};
            engine::Color noHealthColor{1.0f, 0.0f, 0.0f, 1.0f};
            float secondsToShowHealthBarAfterEnemyDeath = 0.5f;  // s
            void Describe(engine::FieldVisitor& v);
        };
        float maximumHealth = 3.0f;
        bool regainHealthOverTime = true;
        float healthToRegain = 3.0f;
        float timeNeededToRegainHealth = 7.0f;                 // s of regain time (0.02 per step)
        float minimumDistanceFromPlayerToRegainHealth = 0.0f;  // m, horizontal
        HealthBar healthBar;
        void Describe(engine::FieldVisitor& v);
    };

    struct Damage {
        bool acquirePlayerAttackButtonFromPlayerIfPossible = true;
        std::string playerAttackButton = "Fire1";
        float damageRadius = 1.25f;                          // m, horizontal
        float knockBackFactor = 1.0f;                        // m/s at the start of a knock-back
        float playerViewpointEnemyMustBeInToGetHit = 80.0f;  // degrees off the player's forward axis
        engine::Ref<engine::GameObject> hurtEffect;          // object templates
        engine::Ref<engine::GameObject> deathEffect;
        void Describe(engine::FieldVisitor& v);
    };

    struct Respawn {
        bool allowRespawn = true;
        float respawnWaitTime = 3.0f;  // s of respawn time
        engine::Vector3 respawnLocation;
        engine::Vector3 respawnRotation;  // Euler degrees
        bool respawnAtStartLocationAndRotation = true;
        float minimumDistanceFromPlayerToRespawn = 3.0f;  // m from the respawn point
        engine::Ref<engine::GameObject> respawnEffect;
        void Describe(engine::FieldVisitor& v);
    };

    EnemyAI() = default;
    EnemyAI(const EnemyAI&) = default;

    void Describe(engine::FieldVisitor& v) override;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override { HitTest(); }
    void OnDisable() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // Settings.
    engine::Ref<engine::Transform> player;
    Movement movement;
    Attack attack;
    EnemyHealth health;
    Damage damage;
    Respawn respawn;
    engine::LayerMask collisionLayers{-5};  // every layer but 2

    // Working copies, refreshed every fixed step.
    int attackPower = 0;
    std::string playerAttackButton;
    float maximumHealth = 0.0f;
    bool regainHealthOverTime = true;
    float healthToRegain = 0.0f, timeNeededToRegainHealth = 0.0f, minimumDistanceFromPlayerToRegainHealth = 0.0f;
    bool allowRespawn = false;
    float respawnWaitTime = 0.0f;
    engine::Vector3 respawnLocation;
    engine::Quaternion respawnRotation = engine::Quaternion::identity();
    float minimumDistanceFromPlayerToRespawn = 0.0f;

    // State.
    engine::Vector3 directionToPlayer;
    float horizontalDistance = 0.0f, verticalDistance = 0.0f;         // m
    float angleFromPlayerFacing = 0.0f, angleFromEnemyFacing = 0.0f;  // degrees
    bool followingPlayer = false;
    engine::Quaternion sideScrollFacing = engine::Quaternion::identity();
    engine::Vector3 edgeHeightOffset, edgeForwardOffset, edgeDropOffset;
    float chaseSpeed = 0.0f;  // m/s
    float attackWindowTimer = 0.0f;
    bool playerAttackActive = false, attackButtonLatched = false, hitAvailable = false;
    float damageTaken = 0.0f, lastDamageTaken = 0.0f;
    bool knockedBack = false;
    engine::Vector3 knockBackVelocity;  // m/s
    float regainTimer = 0.0f;
    bool isDead = false;
    float deathTimer = 0.0f, respawnTimer = 0.0f;   // s
    std::vector<engine::Renderer*> enemyRenderers;  // gathered anew every fixed step
    bool deathColliderOff = false, deathRenderersOff = false, deathMoverOff = false, deathGravityOff = false;
    engine::Vector3 heldPosition;
    engine::Ref<engine::GameObject> healthBarRoot;
    engine::Vector3 deadBarPosition;

    // Health bar.
    engine::Ref<engine::Transform> barCamera;
    engine::Ref<engine::GameObject> outlineObject, barObject, fillPivot;
    engine::Ref<engine::GameObject> outlineQuad, noHealthQuad, healthQuad;
    std::shared_ptr<engine::Material> outlineQuadMaterial, healthQuadMaterial, noHealthQuadMaterial;
    float barLift = 0.0f, barRootHeight = 0.0f, barRootWidth = 0.0f;
    float outlineScaleY = 0.0f, outlineScaleX = 0.0f, barScaleY = 0.0f, barScaleX = 0.0f;
    float barShowAfterDeath = 0.0f;
    float bodyBottom = 0.0f, bodyTop = 0.0f, bodyHeight = 0.0f;

    // The fixed-step sequence.
    void SyncSettings();
    void MeasureViewAngle();
    void MeasurePlayerDistance();
    void FacePlayer();
    void FaceSideScrollDirection();
    void PlaceHealthBar();
    void LockSideScrollAxis();
    void ChasePlayer();
    void ReadPlayerAttackInput();
    void RegainHealthOverTime();
    void HandleDeathAndRespawn();
    void ApplyKnockBack();
    void UpdateHealthBar();
    void HoldWhilePlayerDead();
    // The late-frame hit test and the contact touch test.
    void HitTest();
    void TouchTest(const engine::GameObject& touched);

    // The health bar's steps and the hide and show of its quads.
    void LoadHealthBarLayout();
    void ColorHealthBar();
    void CreateHealthBar();
    void SetHealthBarMaterials();
    void ScaleHealthBar();
    void MeasureBodyHeight();
    void OrientHealthBar();
    void ShowHealthBarQuads(bool show);

    // The yaw that faces along `axis` (the rotateInwards pick of the two just beside it).
    float SideScrollYaw(float inwards, float outwards) const {
        return movement.sideScrolling.rotateInwards ? inwards : outwards;
    }
    PlayerController* PlayerControl() const;
    void MoveBy(const engine::Vector3& motion);

private:
    bool Ready();
    bool playerWarningGiven_ = false;
};

}  // namespace controllers
