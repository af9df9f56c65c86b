/*
 * Takes a runner through a race: it listens to the race events, prepares the runner for a new
 * level, releases it at the start, and handles laps, rank icons, death and finish. The level event
 * makes the body kinematic and the start event makes it dynamic again, so physics does not move
 * the runner in between. isPlayerActive gates the event handlers for level, start and finish,
 * while isGamePlaying marks the racing itself. ResetPlayer is the shared way back to a neutral
 * state; the death effect, the dance and the cry are set up after it, because it stops routines
 * and clears animation flags.
 */
#include "game/runner/Controller.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/common/TuningController.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/PlatformBase.h"
#include "game/progress/AILevels.h"
#include "game/runner/CharacterBase.h"

#include <string>

namespace game {

using engine::Time;
using engine::Vector3;

void Controller::Start() {
    // The model set-up waits for the end of the frame, by which time isAIPlayer has been set
    // below. ChooseCharacterId needs that flag to pick between the skin manager and the store.
    engine::Timers::AtEndOfFrame([this] { SetupCharacter(); }, this);
    isAIPlayer = static_cast<bool>(aiPlayer);
    doubleJump = !isAIPlayer;
    RaceEvents::StartSearchingEvent.Add(this, [this] { OnStartSearching(); });
    RaceEvents::GameStartedEvent.Add(this, [this](Level* level) { OnGameStarted(level); });
    RaceEvents::GameFinishedEvent.Add(this, [this](GameMode mode, int rank) { OnGameFinished(mode, rank); });
    RaceEvents::LevelCreatedEvent.Add(this, [this](Level* level) { OnLevelCreated(level); });
}

void Controller::OnDestroy() {
    // The handlers capture this, so they must be gone before the object is; an event raised later
    // would otherwise call into a destroyed runner.
    RaceEvents::StartSearchingEvent.RemoveAll(this);
    RaceEvents::GameStartedEvent.RemoveAll(this);
    RaceEvents::GameFinishedEvent.RemoveAll(this);
    RaceEvents::LevelCreatedEvent.RemoveAll(this);
}

// --- race events ---------------------------------------------------------------------------------

void Controller::OnStartSearching() {
    ActivateCharacterModel();
}

void Controller::OnLevelCreated(Level* level) {
    if (!isPlayerActive) return;
    ResetPlayer();
    if (rigid) {
        // The detection mode is lowered before the body turns kinematic, and OnGameStarted makes
        // the body dynamic before raising the mode again. In this order neither switch passes
        // through a kinematic body with Continuous detection.
        rigid->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        rigid->SetIsKinematic(true);
    }
    // The direction query is tested because it may be unset. Without it, or without a level, the
    // runner keeps the direction it had.
    if (level && LevelQuery::startDirection) moveDirection = LevelQuery::startDirection(*level);
    UpdateRotation();
    playerState = PlayerState::OnGround;
    PlayAnim("Idle", 0, 0.0f);
    SetAnimRotation(Vector3(0.0f, 90.0f, 0.0f));
}

void Controller::OnGameStarted(Level* level) {
    if (!isPlayerActive) return;
    if (rigid) {
        rigid->SetIsKinematic(false);
        rigid->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }
    isGamePlaying = true;
    SetAnimTrigger(anim::kStart);
    if (level && LevelQuery::startDirection) {
        const Vector3 start = LevelQuery::startDirection(*level);
        if (moveDirection != start) moveDirection = start;
    }
}

void Controller::OnGameFinished(GameMode, int rank) {
    // Only the human's result adjusts the AI level, and bonus and record runs do not count. With
    // no race manager present the rank still counts.
    if (!isPlayerActive || isAIPlayer) return;
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    if (manager && (manager->IsInBonusMode() || manager->IsInRecordMode())) return;
    AILevels::Instance().UpdateAILevel(rank);
}

// --- set-up by the race flow ---------------------------------------------------------------------

void Controller::SetActivePlayer() {
    isPlayerActive = true;
    if (activeCharacter) activeCharacter->gameObject()->SetActive(true);
}

void Controller::DeActivePlayer() {
    isGamePlaying = false;
    // With this flag cleared the level, start and finish handlers skip the runner, although it
    // stays subscribed to the events.
    isPlayerActive = false;
    if (activeCharacter) activeCharacter->SetDisableCharacter();
}

void Controller::SetPlayer(const std::string& name) {
    playerName = name;
    if (nameField) nameField->text = name;
}

void Controller::SetStartDirection(const Vector3& direction) {
    UpdateRotation(direction);
    moveDirection = direction;
}

void Controller::SetAIHardness(int skill) {
    if (!aiPlayer) {
        engine::Debug::LogWarning("ai player script is null");
        return;
    }
    aiPlayer->SetAIHardnessLevel(skill);
}

// --- reset ---------------------------------------------------------------------------------------

void Controller::ResetPlayer() {
    // A ride such as the pole slide is a routine of its own control, so each control has to stop
    // its own; the StopAllRoutines call below deals with the controller's routines.
    for (IObstacleControl* control : obstacleControls) control->StopControl();
    StopAllRoutines();
    moveForceRoutine = {};

    SetAnimFloat(anim::kJumpType, 0.0f);
    for (const engine::AnimatorParameterName* flag :
         {&anim::kOnGround, &anim::kOnWall, &anim::kIsJumped, &anim::kOnZipline, &anim::kIsSliding, &anim::kOnPole,
          &anim::kOnLadder, &anim::kOnRope, &anim::kOnSwing, &anim::kIsFlipPlatform}) {
        SetAnimBool(*flag, false);
    }
    SetAnimTrigger(anim::kFinish);
    HideRankIcons();

    if (rigid) rigid->SetVelocity(Vector3::zero());
    transform()->SetEulerAngles(Vector3::zero());
    // Pitch and roll are removed but the yaw is kept: local angles of (10, 90, 5) become (0, 90,
    // 0).
    if (engine::Transform* model = ModelTransform()) {
        model->SetLocalEulerAngles(Vector3(0.0f, model->localEulerAngles().y, 0.0f));
    }

    playerState = PlayerState::OnGround;
    ResetAreaForce();
    SetEffects(false, false);
    HideDieFx();
    UpdatePlayerPosition();

    coinCount = 0;
    // Clearing this flag takes the runner out of the race: UpdateRank then ignores it and
    // OnLapFinished no longer teleports it.
    isGamePlaying = false;
    moveForceDisabled = false;
    doubleJumped = false;
    speedMultiplier = 1.0f;
    lapCount = 0;
    wallDirectionUpdate = false;
    canInteraction = true;
}

// Only the z part of the lane offset is used, so the result depends on the heading: with a zOffset
// of 0.5, facing along +z gives 0.5 and facing along x gives 0. ResetPlayer therefore zeroes the
// rotation before calling this.
void Controller::UpdatePlayerPosition() {
    // The model sits zOffset in front of the body's plane (its lane); the body keeps its own depth.
    const Vector3 lane = transform()->forward() * zOffset;
    if (engine::Transform* model = ModelTransform()) {
        const Vector3 local = model->localPosition();
        model->SetLocalPosition(Vector3(local.x, local.y, lane.z));
    }
    if (dieFx) {
        engine::Transform* fx = dieFx->transform();
        const Vector3 local = fx->localPosition();
        fx->SetLocalPosition(Vector3(local.x, local.y, lane.z));
    }
}

// Unlike UpdatePlayerPosition this ignores the heading and leaves the model at a fifth of the lane
// offset: a zOffset of 0.5 gives 0.1.
void Controller::ResetAnimOffset() {
    if (engine::Transform* model = ModelTransform()) {
        const Vector3 local = model->localPosition();
        model->SetLocalPosition(Vector3(local.x, local.y, zOffset * 0.2f));
    }
}

void Controller::HideDieFx() {
    if (dieFx) dieFx->gameObject()->SetActive(false);
}

// --- death and finish ----------------------------------------------------------------------------

void Controller::Die() {
    // The reset has to come first, since it hides the death effect and stops routines. Run later,
    // it would remove the effect and cancel the routine that hides it after its time.
    ResetPlayer();
    if (activeCharacter) activeCharacter->SetDisableCharacter();
    if (dieFx) {
        dieFx->gameObject()->SetActive(true);
        dieFx->Play();
    }
    StartRoutine(HideDieFxRoutine());
}

// A reset within the two seconds cancels this routine, but ResetPlayer hides the effect itself, so
// it does not stay visible.
engine::Routine Controller::HideDieFxRoutine() {
    co_await engine::WaitForSeconds(2.0f);
    HideDieFx();
}

void Controller::FinishRace(bool won) {
    if (!won) {
        ResetPlayer();
        return;
    }
    if (RaceHudApi* hud = RaceHudApi::Instance()) hud->HideEliminateMarker();
    ResetPlayer();
    const StoreApi* store = StoreApi::Instance();
    // Without a store the winner dances with type 0. The dance comes after the reset, which raises
    // the finish trigger of its own.
    SetAnimFloat(anim::kDanceType, store ? static_cast<float>(store->AnimationInUse()) : 0.0f);
    SetAnimTrigger(anim::kDance);
    SetAnimRotation(Vector3(0.0f, 180.0f, 0.0f));
}

void Controller::FinishGame(bool won) {
    StartRoutine(FinishGameRoutine(won));
}

engine::Routine Controller::FinishGameRoutine(bool won) {
    // A runner that finishes in the air lands before it brakes. The random pause and brake time
    // let runners that finish together stop at different moments.
    co_await engine::WaitUntil([this] { return IsGrounded(); });
    co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.3f));

    float brakeTime = engine::Random::Range(0.2f, 0.5f);
    // The dot product of the two unit vectors is 1 when the body moves along its direction, 0 at
    // right angles and negative when it moves backwards. It is also 0 without a body, so the loop
    // that uses rigid is not entered then.
    auto alignment = [this] {
        return rigid ? Vector3::Dot(rigid->velocity().normalized(), moveDirection.normalized()) : 0.0f;
    };
    float along = alignment();
    while (brakeTime > 0.0f && along > 0.0f) {
        // Each pass keeps 95 percent of the speed: 10 becomes 9.5, then 9.025. At 60 frames a
        // second a brake time of 0.3 seconds is about 18 passes and leaves some 40 percent.
        rigid->SetVelocity(rigid->velocity() * 0.95f);
        along = alignment();
        brakeTime -= Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }

    // The reset stops this script's routines, so the rest of the function must finish without
    // another wait.
    ResetPlayer();
    if (!won) {
        SetAnimFloat(anim::kCryType, static_cast<float>(engine::Random::RangeInclusive(0, 1)));
        SetAnimTrigger(anim::kCry);
    }
}

// --- laps and rank -------------------------------------------------------------------------------

void Controller::OnLapFinished(LevelFinish* finish) {
    // The lap is counted before the event is raised, so listeners already see the finished lap
    // included.
    ++lapCount;
    LapFinishedEvent.Raise(this);

    const RaceFlowApi* manager = RaceFlowApi::Instance();
    // Laps are shown for the human runner alone: in fixedLap mode regardless of the switch, in
    // other modes only when ShowLapOnBR is on.
    if (!isAIPlayer && manager &&
        (manager->GetCurrentGameMode() == GameMode::fixedLap || TuningController::ShowLapOnBR)) {
        if (PanelManagerApi* panels = PanelManagerApi::Instance())
            panels->SetLapCount(lapCount, manager->GetLapTotal());
    }

    // The event may have ended this runner's race: an eliminated or finished runner stays put.
    if (isGamePlaying && finish && finish->IsTeleportFinish()) {
        const Vector3 target = finish->GetTeleportPosition();
        if (rigid) {
            rigid->SetPosition(target);
        } else {
            transform()->SetPosition(target);
        }
        moveDirection = finish->GetTeleportDirection();
    }
}

// With the developer panel present only bonus mode suppresses the indicator; without it record
// mode does so as well.
bool Controller::ShouldShowIndicator() const {
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    const bool bonus = manager && manager->IsInBonusMode();
    const bool record = manager && manager->IsInRecordMode();
    // The developer panel's switch replaces the tuning value while the panel exists.
    if (const DeveloperPanelApi* panel = DeveloperPanelApi::Instance()) return panel->ShowIndicator() && !bonus;
    return TuningController::IndicatorOn && !bonus && !record;
}

void Controller::UpdateRank(int rank) {
    if (!isGamePlaying) return;
    playerRank = rank;
    const bool allowed = ShouldShowIndicator();
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    const GameMode mode = manager ? manager->GetCurrentGameMode() : GameMode::battleRoyale;

    // Rank 1 is tested before the last place, so a sole survivor, who is both first and last, gets
    // the crown. With five runners alive, rank 5 gets the skull and ranks 2 to 4 get no icon.
    if (allowed && rank == 1) {
        ShowCrown();
        return;
    }
    if (mode == GameMode::battleRoyale && allowed && manager) {
        // The last of the runners still racing is about to be eliminated.
        if (rank == manager->GetLivePlayerCount()) {
            ShowSkull();
            return;
        }
    }
    HideRankIcons();
}

}  // namespace game
