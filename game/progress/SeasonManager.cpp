/*
 * Turns race results into stored season and stage progress. Init hooks the two race events; a
 * finished race outside bonus and record mode updates the store at once, while the reaction to the
 * player's choice waits in a timer until the race flow reports an action. Season and stage are
 * read from the settings store on each use, and the object itself keeps the last result, the
 * subscriptions and a generation number that ends waits from before a Reset.
 */
#include "game/progress/SeasonManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Timers.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/common/TuningController.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/StoredValues.h"

namespace game {

namespace {

constexpr const char* kSeasonKey = "CurrentSeason";
constexpr const char* kStageKey = "CurrentStage";

int CurrentLevelID() {
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    return manager ? manager->GetCurrentLevelID() : 0;
}

FinishAction PendingAction() {
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    return manager ? manager->UserActionOnFinish() : FinishAction::Nothing;
}

}  // namespace

SeasonManager& SeasonManager::Instance() {
    static SeasonManager instance;
    return instance;
}

int SeasonManager::GetCurrentSeason() {
    return StoredValues::AtLeast(kSeasonKey, engine::Settings::GetInt(kSeasonKey, 1), 1);
}

void SeasonManager::SetCurrentSeason(int season) {
    engine::Settings::SetInt(kSeasonKey, season);
}

int SeasonManager::GetCurrentStage() {
    return StoredValues::AtLeast(kStageKey, engine::Settings::GetInt(kStageKey, 0), 0);
}

void SeasonManager::SetCurrentStage(int stage) {
    engine::Settings::SetInt(kStageKey, stage);
}

int SeasonManager::GetStageCount() const {
    const RaceFlowApi* manager = RaceFlowApi::Instance();
    // Without a game manager no thresholds are known: the count of a season past them all.
    return manager ? manager->GetWinCount(GetCurrentSeason()) : kStageCountWithoutThresholds;
}

void SeasonManager::IncreaseStage() {
    SetCurrentStage(GetCurrentStage() + 1);
    StageChanged.Raise(GetCurrentStage());
}

void SeasonManager::Init() {
    RaceEvents::GameFinishedEvent.Remove(gameFinishedToken_);
    RaceEvents::LoadingFinishedEvent.Remove(loadingFinishedToken_);
    // The handlers can hold `this` because the one instance is a function-local static that lives
    // until the program ends.
    gameFinishedToken_ =
        RaceEvents::GameFinishedEvent.Add([this](GameMode mode, int rank) { OnGameFinished(mode, rank); });
    loadingFinishedToken_ = RaceEvents::LoadingFinishedEvent.Add([this] { OnLoadingFinished(); });
}

void SeasonManager::OnGameFinished(GameMode mode, int rank) {
    if (const RaceFlowApi* manager = RaceFlowApi::Instance()) {
        // Bonus and record races leave no trace here: stage and lastResult stay as they were, no
        // wait starts and GameResultProcessed is not raised.
        if (manager->IsInBonusMode() || manager->IsInRecordMode()) return;
    }
    std::function<void(FinishAction)> callback;
    if (rank == 1) {
        // On the deciding win StageChanged carries the full count. With 3 stages, stage 2 becomes
        // 3 and is announced, and only then is 0 stored, without a second StageChanged.
        IncreaseStage();
        if (GetCurrentStage() < GetStageCount()) {
            lastResult = SeasonResult::LevelCompleted;
        } else {
            lastResult = SeasonResult::SeasonCompleted;
            SetCurrentStage(0);
            // The season moves on only after the comparison above, since GetStageCount depends on
            // the current season. SeasonChanged is not raised here but when the player's choice
            // reaches OnSeasonCompletedAction.
            SetCurrentSeason(GetCurrentSeason() + 1);
            ProgressPrefs::AddCompletedMapIDsToPrefs(CurrentLevelID());
        }
        callback = [this](FinishAction action) { OnSeasonCompletedAction(action); };
    } else {
        lastResult = SeasonResult::Failed;
        callback = [this](FinishAction action) { OnFailedAction(action); };
    }
    // The wait is queued before the listeners hear of the result, so a choice made by one of them
    // already has its wait in place.
    WaitForFinishAction(std::move(callback));
    GameResultProcessed.Raise(mode, rank);
}

void SeasonManager::OnLoadingFinished() {
    // Stage counts may have become smaller than the stored progress: roll the surplus over.
    for (int count = GetStageCount(); GetCurrentStage() >= count; count = GetStageCount()) {
        // With a count of 3 in each season, stage 7 becomes 4 and then 1, two seasons later, and
        // SeasonChanged is raised twice. The count is read again each round because it belongs to
        // the season just entered; it must be above 0 for the stage to shrink.
        SetCurrentStage(GetCurrentStage() - count);
        SetCurrentSeason(GetCurrentSeason() + 1);
        RaiseSeasonChanged();
    }
}

void SeasonManager::WaitForFinishAction(std::function<void(FinishAction)> callback) {
    if (!engine::Runtime::Exists()) {
        engine::Debug::LogWarning("season: no running game to wait for the finish action in");
        return;
    }
    // A wait left over from before a Reset ends without effect.
    const std::uint64_t generation = waitGeneration_;
    // A changed generation ends the waiting as a choice does, so a stale wait does not stay in the
    // timers; `decided` then drops it.
    auto undecided = [this, generation] {
        return generation == waitGeneration_ && PendingAction() == FinishAction::Nothing;
    };
    auto decided = [this, generation, callback = std::move(callback)] {
        if (generation != waitGeneration_) return;
        callback(PendingAction());
        // The choice is cleared only after the callback has received it. Left standing, it would
        // settle the wait of the next race at once.
        if (RaceFlowApi* manager = RaceFlowApi::Instance()) manager->SetUserActionOnFinish(FinishAction::Nothing);
    };
    engine::Timers::WaitWhile(undecided, decided);
}

void SeasonManager::OnSeasonCompletedAction(FinishAction action) {
    // Both kinds of win share this callback, so lastResult tells a completed season from a mere
    // stage win at the time the choice arrives.
    if (lastResult != SeasonResult::SeasonCompleted) return;
    if (action == FinishAction::CompleteSeason || action == FinishAction::Exit) RaiseSeasonChanged();
}

void SeasonManager::OnFailedAction(FinishAction action) {
    if (action == FinishAction::Exit) ResetStage();
}

void SeasonManager::ResetStage() {
    if (!TuningController::SeasonRewardedStatus) return;
    SetCurrentStage(0);
    StageReset.Raise(GetCurrentSeason());
}

void SeasonManager::RaiseSeasonChanged() {
    SeasonChanged.Raise(GetCurrentSeason());
}

void SeasonManager::Reset() {
    RaceEvents::GameFinishedEvent.Remove(gameFinishedToken_);
    RaceEvents::LoadingFinishedEvent.Remove(loadingFinishedToken_);
    gameFinishedToken_ = {};
    loadingFinishedToken_ = {};
    // Waits still queued are not removed from the timers; the new number makes them end without
    // calling back.
    ++waitGeneration_;
    SeasonChanged.Clear();
    StageChanged.Clear();
    StageReset.Clear();
    GameResultProcessed.Clear();
    lastResult = SeasonResult::Failed;
}

}  // namespace game
