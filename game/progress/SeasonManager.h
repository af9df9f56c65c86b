#pragma once

#include "engine/core/Event.h"
#include "game/common/RaceTypes.h"

#include <cstdint>
#include <functional>

namespace game {

// The season keeper. A season is won by collecting a number of race wins (stages); completing it
// records its map as completed and moves on to the next season. Season and stage are stored
// ("CurrentSeason", default 1; "CurrentStage", default 0). One instance, made on first use and
// kept for the life of the program.
class SeasonManager {
public:
    static SeasonManager& Instance();

    // Raised with the current season, the new stage, the current season, and the race's mode and rank.
    engine::Event<int> SeasonChanged;
    engine::Event<int> StageChanged;
    engine::Event<int> StageReset;
    engine::Event<GameMode, int> GameResultProcessed;

    // Outcome of the last processed race.
    SeasonResult lastResult = SeasonResult::Failed;

    static int GetCurrentSeason();
    static void SetCurrentSeason(int season);
    static int GetCurrentStage();
    static void SetCurrentStage(int stage);

    // Wins needed in the current season (the game manager's GetWinCount).
    int GetStageCount() const;
    static constexpr int kStageCountWithoutThresholds = 3;
    // Stores stage + 1 and raises StageChanged with it.
    void IncreaseStage();

    // Subscribes to the game manager's race-finished and loading-finished events. Called on the game
    // manager's first frame; calling it again (a reloaded scene) keeps a single subscription.
    void Init();

    void OnGameFinished(GameMode mode, int rank);
    void OnLoadingFinished();
    // From the next frame on, waits for the player's after-race choice on the game manager; hands
    // it to `callback` and sets the choice back to Nothing.
    void WaitForFinishAction(std::function<void(FinishAction)> callback);
    void OnSeasonCompletedAction(FinishAction action);
    void OnFailedAction(FinishAction action);
    // With the tuning flag SeasonRewardedStatus: stage 0 and StageReset.
    void ResetStage();
    void RaiseSeasonChanged();

    // Back to the state of a fresh start of the program: unsubscribed, no pending wait, events
    // without subscribers (for tools and tests; the stored progress stays).
    void Reset();

private:
    SeasonManager() = default;

    engine::EventToken gameFinishedToken_;
    engine::EventToken loadingFinishedToken_;
    std::uint64_t waitGeneration_ = 0;
};

}  // namespace game
