#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/runner/RacerDriver.h"

#include <map>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Controller;
class Level;
class TriggerInfo;

// The computer driver of a runner. It never steers (the course sets the direction); it only decides
// when to jump, from the marker triggers on the AITrigger layer that level designers place along the
// course. Its skill (0..100) turns reaction delays, optional routes, double jumps and traps into
// random draws from the engine's seeded random source.
class AIPlayerNew : public RacerDriver {
    ENGINE_COMPONENT(AIPlayerNew)

public:
    // Only objects on this layer are decision triggers.
    static constexpr int kTriggerLayer = 11;
    // A swing entry re-entered within this many seconds plans no jump.
    static constexpr float kSwingReentryWindow = 10.0f;
    // Pause after a wall jump before the climbing countdown runs again.
    static constexpr float kClimbJumpPause = 0.03f;

    float reactionFreezeTime = 0.0f;
    float climbingReactionFreezeTime = 0.0f;
    engine::Ref<Controller> controller;  // fetched at the first frame
    bool onUpdate = false;               // a jump is planned
    engine::Ref<engine::GameObject> currentTrigger;
    bool isDebug = false;
    bool isClimbingUp = false;
    bool isDoubleJumpActive = false;
    float hardnessLevel = 0.0f;
    float climbReactionMin = 0.0f;
    float climbReactionMax = 0.5f;
    float reactionMin = 0.0f;
    float reactionMax = 0.4f;
    float secondJumpDelayMin = 0.3f;
    float secondJumpDelayMax = 0.6f;
    // When each swing entry (by its TriggerInfo) was last entered, in seconds since the level loaded.
    std::map<engine::Handle, float> swingTriggerTimes;
    bool perfectClimb = false;

    void Describe(engine::FieldVisitor& v) override;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Skill 0..100; a value outside is logged and clamped.
    void SetAIHardnessLevel(int level) override;
    float GetHardnessLevel() const { return hardnessLevel; }
    // Called by the controller every frame while racing, after its state detection.
    void MyUpdate() override;
    // The race start returns the driver to idle.
    void OnGameStarted(Level* level);
    // The second jump of a double jump, scheduled after the first.
    void SecondJump();

    // Delay and decision draws.
    float GetSwingReactionTime() const;
    float GetDelayedJumpTime() const;
    float GetClimbReactionTime() const;
    float GetDoubleJumpFirstDelay() const;
    float GetMinDelayTime() const;
    float GetSecondJumpDelay() const;
    bool ShouldDoubleJump(bool isOptional) const;
    bool FallsForTrap() const;

private:
    Controller* GetController();
    void PlanFromTrigger(const TriggerInfo& info);
    void PlanSwing(const TriggerInfo& info);
    // The game manager's current level index (0 without a game manager).
    static int MapIndex();

    engine::EventToken gameStartedToken_;
};

}  // namespace game
