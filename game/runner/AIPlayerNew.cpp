/*
 * Turns contacts with marker triggers into planned jumps and carries them out through the
 * controller. OnTriggerEnter passes a marker to PlanSwing or PlanFromTrigger, which set onUpdate,
 * the delay and, for the latter, the climbing and double-jump flags. MyUpdate does nothing until
 * onUpdate is set, then counts the delay down and asks the controller to jump. An ordinary plan
 * ends when a jump is accepted, a climbing one when its trigger is left.
 */
#include "game/runner/AIPlayerNew.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/runner/Controller.h"
#include "game/runner/TriggerInfo.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Share of the slow end of a delay range: 1 at skill 0, 0 at skill 100.
float SlowShare(float h) {
    return (100.0f - h) / 100.0f;
}
// Share of the fast end: the same 30 points of skill further on.
float FastShare(float h) {
    return (100.0f - std::min(h + 30.0f, 100.0f)) / 100.0f;
}

float SkillDelay(float min, float max, float h) {
    return engine::Random::Range(Lerp(min, max, SlowShare(h)), Lerp(min, max, FastShare(h)));
}

}  // namespace

void AIPlayerNew::Describe(engine::FieldVisitor& v) {
    v.Field("isDebug", isDebug);
    v.Field("hardnessLevel", hardnessLevel);
    v.Field("climbReactionMin", climbReactionMin);
    v.Field("climbReactionMax", climbReactionMax);
    v.Field("reactionMin", reactionMin);
    v.Field("reactionMax", reactionMax);
    v.Field("secondJumpDelayMin", secondJumpDelayMin);
    v.Field("secondJumpDelayMax", secondJumpDelayMax);
}

void AIPlayerNew::Start() {
    controller = GetComponent<Controller>();
    gameStartedToken_ = RaceEvents::GameStartedEvent.Add(this, [this](Level* level) { OnGameStarted(level); });
    if (controller) controller->SetDoubleJump(false);
    isDebug = false;
}

void AIPlayerNew::OnDestroy() {
    // A driver destroyed before its Start has no token to remove.
    if (!gameStartedToken_.IsNull()) RaceEvents::GameStartedEvent.Remove(gameStartedToken_);
    gameStartedToken_ = {};
}

void AIPlayerNew::OnGameStarted(Level* /*level*/) {
    onUpdate = false;
    isClimbingUp = false;
    isDoubleJumpActive = false;
}

void AIPlayerNew::SetAIHardnessLevel(int level) {
    if (level < 0 || level > 100) {
        engine::Debug::LogWarning("limit exceeded: " + std::to_string(level));
        level = engine::Mathf::Clamp(level, 0, 100);
    }
    hardnessLevel = static_cast<float>(level);
}

Controller* AIPlayerNew::GetController() {
    if (!controller) controller = GetComponent<Controller>();
    return controller.get();
}

int AIPlayerNew::MapIndex() {
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    return manager ? manager->GetCurrentLevelID() : 0;
}

float AIPlayerNew::GetSwingReactionTime() const {
    return SkillDelay(reactionMin, reactionMax, hardnessLevel);
}

float AIPlayerNew::GetDelayedJumpTime() const {
    return SkillDelay(reactionMin, reactionMax, hardnessLevel);
}

float AIPlayerNew::GetClimbReactionTime() const {
    float min = climbReactionMin;
    float max = climbReactionMax;
    const int map = MapIndex();
    if (map == 21 || map == 22) {
        min *= 0.5f;
        max *= 0.5f;
    }
    if (map == 19) {
        min *= 0.8f;
        max *= 0.8f;
    }
    return SkillDelay(min, max, hardnessLevel);
}

float AIPlayerNew::GetDoubleJumpFirstDelay() const {
    return SkillDelay(0.0f, 0.1f, hardnessLevel);
}

// No random draw here: skill 50 waits exactly 0.05 s and skill 100 not at all.
float AIPlayerNew::GetMinDelayTime() const {
    return Lerp(0.0f, 0.1f, SlowShare(hardnessLevel));
}

float AIPlayerNew::GetSecondJumpDelay() const {
    float lo = secondJumpDelayMin;
    float hi = secondJumpDelayMax;
    if (MapIndex() == 18) {
        lo += 0.5f;
        hi += 0.5f;
    }
    // Unlike the reaction delays, more skill waits longer: the second jump lands nearer its peak.
    const float h = hardnessLevel;
    // With the default 0.3 to 0.6, skill 50 draws between 0.45 and 0.54; from skill 70 the upper
    // end stays at 0.6.
    return engine::Random::Range(Lerp(lo, hi, h / 100.0f), Lerp(lo, hi, std::min(h + 30.0f, 100.0f) / 100.0f));
}

// A required double jump on a map above 14 is certain, whatever the skill. Otherwise skill 50
// passes on draws 0 to 50, which is 51 of 101.
bool AIPlayerNew::ShouldDoubleJump(bool isOptional) const {
    if (!isOptional && MapIndex() > 14) return true;
    return hardnessLevel >= static_cast<float>(engine::Random::RangeInclusive(0, 100));
}

// Traps work only while the lap count is 0. The draw stops at 99 and must exceed the skill, so
// skill 40 falls for 59 draws in 100 and skills 99 and 100 for none.
bool AIPlayerNew::FallsForTrap() const {
    const Controller* racer = controller ? controller.get() : GetComponent<Controller>();
    if (racer && racer->GetLapCount() != 0) return false;
    return hardnessLevel < static_cast<float>(engine::Random::RangeInclusive(0, 99));
}

void AIPlayerNew::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (object->layer() != kTriggerLayer) return;

    perfectClimb = false;
    currentTrigger = object;
    if (isDebug) engine::Debug::Log("on trigger enter: " + object->name());

    const TriggerInfo* info = object->GetComponent<TriggerInfo>();
    if (!info) {
        // A trigger without TriggerInfo means a jump at the next update, with no delay.
        onUpdate = true;
        reactionFreezeTime = 0.0f;
        return;
    }
    if (info->isSwing) {
        PlanSwing(*info);
        return;
    }
    PlanFromTrigger(*info);
}

void AIPlayerNew::PlanSwing(const TriggerInfo& info) {
    const float now = engine::Time::timeSinceLevelLoad();
    auto entry = swingTriggerTimes.find(info.handle());
    if (entry != swingTriggerTimes.end()) {
        // The same swing entry touched again while riding past it: only a late return counts.
        if (now - entry->second > kSwingReentryWindow) {
            onUpdate = true;
            reactionFreezeTime = GetSwingReactionTime();
        }
        // The time moves on even when the entry is ignored, so the window runs from the last
        // touch: entries at 0, 8 and 16 s plan only the first jump, since each later one comes 8 s
        // after the one before.
        entry->second = now;
        return;
    }
    swingTriggerTimes.emplace(info.handle(), now);
    onUpdate = true;
    reactionFreezeTime = GetSwingReactionTime();
}

// The steps run in order of rising priority, each able to overrule onUpdate or the delay set above
// it, so reordering them changes which marker flag wins.
void AIPlayerNew::PlanFromTrigger(const TriggerInfo& info) {
    const float h = hardnessLevel;
    // The more skilled the runner, the more often it skips optional jumps.
    onUpdate = !info.isOptional || h < static_cast<float>(engine::Random::RangeInclusive(0, 100));

    bool bestWay = false;
    if (info.isBestWay) {
        // Replaces the draw for optional jumps. Skill 50 takes the best way on draws up to 80, and
        // from skill 70 it is certain.
        onUpdate = h >= static_cast<float>(engine::Random::RangeInclusive(0, 100) - 30);
        bestWay = true;
    }
    // Without a flag that sets a delay, whatever is left in reactionFreezeTime stands; leaving the
    // current trigger zeroes it.
    if (info.isDelayedJump) reactionFreezeTime = GetDelayedJumpTime();
    isClimbingUp = info.isClimbingUp;

    if (info.isDoubleJump && ShouldDoubleJump(info.isOptional)) {
        reactionFreezeTime =
            info.suddenFirstJumpWhenDoubleJump ? engine::Random::Range(0.0f, 0.05f) : GetDoubleJumpFirstDelay();
        isDoubleJumpActive = true;
        onUpdate = true;
    } else {
        isDoubleJumpActive = false;
    }
    // On the best way the second jump is armed even if the draw above failed, but whether to jump
    // at all stays with the best-way draw.
    if (bestWay && info.isDoubleJump) isDoubleJumpActive = true;

    if (isClimbingUp) {
        climbingReactionFreezeTime = GetClimbReactionTime();
        if (info.isPerfectClimbingUp) {
            perfectClimb = true;
            climbingReactionFreezeTime = 0.0f;
        }
    }
    // A runner that declined an optional double jump still makes a single jump.
    if (info.isOptional && info.isDoubleJump && !isDoubleJumpActive) onUpdate = true;
    // The trap decision overrides every earlier one, including a double jump that had just set
    // onUpdate.
    if (info.isTrap) onUpdate = FallsForTrap();
    // Comes last so that it replaces a delayed-jump or double-jump delay already chosen.
    if (onUpdate && info.isMinDelayed) reactionFreezeTime = GetMinDelayTime();
}

void AIPlayerNew::MyUpdate() {
    if (!onUpdate) return;
    Controller* racer = GetController();
    if (!racer) return;

    const float dt = engine::Time::deltaTime();
    reactionFreezeTime -= dt;
    if (reactionFreezeTime > 0.0f) return;

    if (isClimbingUp) {
        // Keep jumping off the wall until the climbing trigger is left.
        if (racer->CanJump()) {
            // This countdown runs only in frames where a jump is possible. If Jump then refuses,
            // it stays at or below zero and the next such frame tries again.
            climbingReactionFreezeTime -= dt;
            if (climbingReactionFreezeTime <= 0.0f && racer->Jump()) {
                reactionFreezeTime = kClimbJumpPause;
                climbingReactionFreezeTime = perfectClimb ? 0.0f : GetClimbReactionTime();
            }
        }
        return;
    }

    // A refused jump (airborne with the double jump used up, inside a force area) keeps the plan.
    if (!racer->Jump()) return;
    if (isDoubleJumpActive) {
        // The controller must allow a double jump before SecondJump runs, because Start switched
        // it off and each SecondJump switches it off again.
        racer->SetDoubleJump(true);
        Invoke("SecondJump", GetSecondJumpDelay(), [this] { SecondJump(); });
    }
    onUpdate = false;
}

void AIPlayerNew::SecondJump() {
    Controller* racer = GetController();
    if (!racer) return;
    racer->Jump();
    // A computer runner only ever double-jumps where a trigger told it to.
    racer->SetDoubleJump(false);
}

void AIPlayerNew::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (isDebug) engine::Debug::Log("on trigger exit: " + object->name());
    // Triggers may overlap: if the next one was entered before this one is left, currentTrigger
    // already points to the next, and its plan must survive this exit.
    if (object->layer() == kTriggerLayer && currentTrigger.get() == object) {
        // An ordinary plan still pending keeps onUpdate and loses only its remaining delay, so the
        // runner jumps at the next update instead of running on past the marker. A climbing plan
        // is dropped.
        reactionFreezeTime = 0.0f;
        if (isClimbingUp) onUpdate = false;
        isClimbingUp = false;
    }
    if (isDebug) engine::Debug::Log("on trigger exit: " + object->name());
}

}  // namespace game
