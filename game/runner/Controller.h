#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/common/RaceTypes.h"
#include "game/obstacles/ObstacleRider.h"
#include "game/runner/AnimatorParameters.h"
#include "game/runner/RacerDriver.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class CapsuleCollider;
class Material;
class ParticleSystem;
class Rigidbody;
class TextMesh;
}  // namespace engine

namespace game {

class CharacterBase;
class IObstacleControl;
class JumpManager;
class Level;
class LevelFinish;
class PlatformBase;
class StateManager;

// One runner of a race: the human's and every computer runner's. Owns the runner's state, its move
// direction and speed, the vertical forces and the speed and jump factors of surfaces and areas,
// and the thin wrappers through which obstacles, state detection, contacts and the race flow move
// and animate it. The course is the x–y plane: the free states hold the body's z velocity at 0.
// A computer runner carries a driver (RacerDriver, the computer runner's component) beside it.
class Controller : public engine::Script, public ObstacleRider {
    ENGINE_COMPONENT(Controller)

public:
    // Raised on every completed lap, with the runner that completed it.
    static inline engine::Event<Controller*> LapFinishedEvent;

    // Scene data and state, in declaration order.
    std::vector<engine::Ref<CharacterBase>> characters;
    engine::Ref<CharacterBase> activeCharacter;
    PlayerState playerState = PlayerState::OnGround;
    float gravity = 0.0f;
    float climbGravity = 0.0f;
    float moveSpeed = 0.0f;
    float jumpPower = 0.0f;
    float doubleJumpPower = 0.0f;
    bool doubleJump = false;
    bool jumpStun = false;
    std::string playerName;
    int activeCharacterTypeId = 0;
    float zOffset = 0.0f;
    engine::Ref<engine::ParticleSystem> dieFx;
    float disabledMoveGravity = 0.0f;
    float climbStartTime = 0.0f;
    float lastJumpTime = 0.0f;
    float areaSpeedFactor = 1.0f;
    float areaJumpFactor = 1.0f;
    bool areaForceApplyed = false;
    bool wallDirectionUpdate = false;
    bool canInteraction = true;
    float speedMultiplier = 1.0f;
    int lapCount = 0;
    int coinCount = 0;
    int activeCharacterIndex = 0;
    std::vector<IObstacleControl*> obstacleControls;
    bool moveForceDisabled = false;
    bool doubleJumped = false;
    bool isGamePlaying = false;
    bool isPlayerActive = false;
    std::string playerMaterial;
    engine::Ref<engine::CapsuleCollider> coll;
    engine::Vector3 moveDirection{1.0f, 0.0f, 0.0f};
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Animator> anim;
    engine::Ref<StateManager> stateManager;
    engine::Ref<JumpManager> jumpManager;
    engine::Ref<PlatformBase> lastPlatform;
    engine::Ref<engine::TextMesh> nameField;
    engine::RoutineHandle moveForceRoutine;
    float moveForceDisabledTime = 0.0f;
    bool isAIPlayer = false;
    engine::Ref<RacerDriver> aiPlayer;
    engine::LayerMask groundLayerMask;
    int playerID = 0;
    int playerRank = 1;
    std::vector<engine::Vector3> path;

    void Describe(engine::FieldVisitor& v) override;

    // Engine callbacks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Movement, jumps and forces.
    bool Jump();
    bool CanJump() const;
    bool IsJumped() const;
    void UpdateLastJumpTime();
    float GetLastJumpTime() const { return lastJumpTime; }
    void TrampolineJump(const engine::Vector3& force);
    void AddForce(const engine::Vector3& force, engine::ForceMode mode);
    void ResetVelocity();
    void ResetYVelocity();
    void SetDefaultSpeed();
    void SetAfterMotionSpeed(float factor);
    void CheckStopped();
    void CheckFirstTouch();
    void UpdateSpeedMultiplier(float factor);
    void SetSpeedMultiplier(float value);
    float GetSpeedMultiplier() const { return speedMultiplier; }
    void ApplyAreaForce(float speedFactor, float jumpFactor, bool wallFlag) override;
    void ResetAreaForce();
    bool IsAreaForceApplyed() const { return areaForceApplyed; }
    bool GetWallDirectionState() const { return wallDirectionUpdate; }
    void DisableMoveForce();
    void DisableMoveForce(float gravityValue);
    void ResetDisabledForces() { moveForceDisabled = false; }
    bool CanRestoreMoveForce() const;

    // State and simple accessors.
    PlayerState GetState() const { return playerState; }
    void UpdateState(PlayerState state) { playerState = state; }
    bool IsGrounded() const { return playerState == PlayerState::OnGround; }
    engine::Vector3 GetMoveDirection() const { return moveDirection; }
    void SetMoveDirection(const engine::Vector3& direction) override { moveDirection = direction; }
    engine::Transform* RiderBody() const override { return transform(); }
    void ReverseMoveDirection() { moveDirection = moveDirection * -1.0f; }
    float GetMoveSpeed() const { return moveSpeed; }
    float GetJumpPower() const { return jumpPower; }
    float GetDoubleJumpPower() const { return doubleJumpPower; }
    bool GetDoubleJump() const { return doubleJump; }
    void SetDoubleJump(bool value) { doubleJump = value; }
    bool IsDoubleJumped() const { return doubleJumped; }
    void SetDoubleJumpState(bool value) { doubleJumped = value; }
    PlatformBase* GetLastPlatform() const;
    void SetLastPlatform(PlatformBase* platform);
    void ResetLastPlatform();
    bool GetInteractionState() const { return canInteraction; }
    void SetInteractionState(bool value) { canInteraction = value; }
    bool IsPlayerAlive() const { return isGamePlaying; }
    bool PlayerIsActive() const { return isPlayerActive; }
    engine::Rigidbody* GetRigidbody() const;
    engine::Animator* GetCurrentAnim() const;
    float GetCurrentGravity() const;
    engine::Vector3 GetCamDirection() const;
    void UpdateClimbTime();
    void UpdateRotation();
    void UpdateRotation(const engine::Vector3& forward);
    void SetAnimRotation(const engine::Vector3& eulerAngles);
    void SetAnimBool(const std::string& name, bool value);
    void SetAnimInt(const std::string& name, int value);
    void SetAnimFloat(const std::string& name, float value);
    void SetAnimTrigger(const std::string& name);
    bool GetAnimBool(const std::string& name) const;
    // The same for the names of AnimatorParameters.h, hashed once.
    void SetAnimBool(const engine::AnimatorParameterName& name, bool value);
    void SetAnimInt(const engine::AnimatorParameterName& name, int value);
    void SetAnimFloat(const engine::AnimatorParameterName& name, float value);
    void SetAnimTrigger(const engine::AnimatorParameterName& name);
    bool GetAnimBool(const engine::AnimatorParameterName& name) const;
    void PlayAnim(const std::string& state, int layer, float normalizedTime);
    void SetAnimPlay(const std::string& state, int layer, float normalizedTime) {
        PlayAnim(state, layer, normalizedTime);
    }
    float GetPlayerOffset() const { return zOffset; }
    bool IsJumpedStunActive() const { return jumpStun; }
    int GetLapCount() const { return lapCount; }
    int GetPlayerCoinCount() const { return coinCount; }
    void UpdateCointCount() { ++coinCount; }

    // The jump-path simulator steps the physics by hand outside a race (no isGamePlaying test).
    void SimulatePhysics(float stepTime);
    void SimulateJump();
    void SimulateSecondJump();
    void SwingJumpSimulate(const engine::Vector3& force);
    void TrampolineSimulate(const engine::Vector3& force);
    void AddSimulationForce(const engine::Vector3& force, engine::ForceMode mode);
    void DisableMoveForceSimulate();
    void DisableMoveForceSimulate(float gravityValue);

    // Life cycle across a race.
    void SetActivePlayer();
    void DeActivePlayer();
    void SetPlayer(const std::string& name);
    const std::string& GetPlayerName() const { return playerName; }
    void SetPlayerRank(int rank) { playerRank = rank; }
    int GetPlayerRank() const { return playerRank; }
    void UpdateRank(int rank);
    void SetStartDirection(const engine::Vector3& direction);
    void SetAIHardness(int skill);
    int GetActiveCharacterId() const { return activeCharacterIndex; }
    void UpdatePlayerPath(const std::vector<engine::Vector3>& points) { path = points; }
    void Die();
    void FinishRace(bool won);
    void FinishGame(bool won);
    void UpdatePlayerPosition();
    void ResetAnimOffset();
    void ResetPlayer();
    bool ShouldShowIndicator() const;

    // Models and indicators.
    int ChooseCharacterId();
    void ActivateCharacterModel();
    void SetupCharacter();
    void ShowCrown();
    void ShowSkull();
    void HideRankIcons();

    // Handlers of the race events.
    void OnStartSearching();
    void OnLevelCreated(Level* level);
    void OnGameStarted(Level* level);
    void OnGameFinished(GameMode mode, int rank);
    // A lap completed at this finish line (reported by the contact dispatch).
    void OnLapFinished(LevelFinish* finish);

    // Timed routines: the move-force restore, hiding the death effect, a computer runner's finish.
    engine::Routine RestoreMoveForceRoutine();
    engine::Routine HideDieFxRoutine();
    engine::Routine FinishGameRoutine(bool won);

private:
    bool InFreeState() const;
    float CapsuleHeight() const;
    engine::Transform* ModelTransform() const;
    void HandleTap();
    void SetEffects(bool step, bool slide);
    void HideDieFx();
    void DrawPath() const;

    // The factors of the force area in effect, and the values they were applied to.
    float speedBeforeArea = 1.0f;
    float jumpPowerBeforeArea = 0.0f;

    // The model's look rotation for the last direction it was turned to (a runner runs one way
    // for many frames).
    engine::Vector3 lookForward_;
    engine::Quaternion lookRotation_;
    bool lookRotationKnown_ = false;
};

}  // namespace game
