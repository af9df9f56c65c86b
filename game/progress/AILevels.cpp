/*
 * Keeps the computer runners' level and its step sizes in stored settings and moves the level
 * after a race. Nothing is cached: each getter reads the settings and each setter writes them. The
 * level is limited on both sides, more tightly when read than when stored, and UpdateAILevel
 * builds on that pair.
 */
#include "game/progress/AILevels.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* kLevelKey = "CurrentAILevel";
constexpr const char* kIncreaseKey = "IncreaseAmount";
constexpr const char* kDecreaseKey = "DecreaseAmount";
constexpr const char* kStartTakenKey = "AIStartValueTaken";
}  // namespace

AILevels& AILevels::Instance() {
    static AILevels instance;
    return instance;
}

int AILevels::CurrentAILevel() const {
    const int stored = engine::Settings::GetInt(kLevelKey, kMinimumLevel);
    // A maximum tuned below the floor reads as the floor (Clamp tests the minimum first).
    return engine::Mathf::Clamp(stored, kMinimumLevel, std::max(kMinimumLevel, TuningController::AIMaxValue));
}

void AILevels::SetCurrentAILevel(int level) {
    engine::Settings::SetInt(kLevelKey, engine::Mathf::Clamp(level, kMinimumLevel, kStoredMaximum));
}

int AILevels::GetIncreaseAmount() const {
    // The step is 5 until one has been stored. Steps are not limited here; the level's own limits
    // catch the result.
    return engine::Settings::GetInt(kIncreaseKey, 5);
}

void AILevels::SetIncreaseAmount(int amount) {
    engine::Settings::SetInt(kIncreaseKey, amount);
}

int AILevels::GetDecreaseAmount() const {
    return engine::Settings::GetInt(kDecreaseKey, 5);
}

void AILevels::SetDecreaseAmount(int amount) {
    engine::Settings::SetInt(kDecreaseKey, amount);
}

bool AILevels::IsStartValueTaken() const {
    // Only a stored 1 counts as taken; a missing value reads as 0.
    return engine::Settings::GetInt(kStartTakenKey, 0) == 1;
}

void AILevels::SetStartValueTaken(int taken) {
    engine::Settings::SetInt(kStartTakenKey, taken);
}

void AILevels::UpdateAILevel(int rank) {
    const int level = CurrentAILevel();
    int next;
    if (rank == 1) {
        const int raised = level + GetIncreaseAmount();
        // From 48 with a step of 5 and a maximum of 50, the sum 53 becomes 50.
        next = raised <= TuningController::AIMaxValue ? raised : TuningController::AIMaxValue;
    } else {
        // May fall below the floor: 12 less 5 is 7, which SetCurrentAILevel stores as 10.
        next = level - GetDecreaseAmount();
    }
    SetCurrentAILevel(next);
    engine::Debug::Logf("current ai level: {}", CurrentAILevel());
}

}  // namespace game
