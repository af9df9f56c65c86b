// Lap rules, the human's finish, the after-race choices and the two special races.

#include "engine/core/Debug.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceServices.h"
#include "game/common/TuningController.h"
#include "game/race/GameManager.h"
#include "game/race/GameManagerLinks.h"
#include "game/race/Level.h"
#include "game/runner/Controller.h"

#include <algorithm>

namespace game {

namespace {

// Like the three panel helpers below, this looks the service up at call time and does nothing when
// no instance exists, so the finish flow also runs in scenes without ads or panels.
void ShowInterstitial() {
    if (AdManagerApi* ads = AdManagerApi::Instance()) ads->ShowInterstitial();
}

void ShowPanel(PanelType type) {
    if (PanelManagerApi* panels = PanelManagerApi::Instance()) panels->ShowPanel(type);
}

void ShowEliminationOrder() {
    if (FinishLeaderboardApi* board = FinishLeaderboardApi::Instance()) board->ShowEliminationOrder();
}

void ShowLapOrder() {
    if (FinishLeaderboardApi* board = FinishLeaderboardApi::Instance()) board->ShowLapOrder();
}

void HideBonusFinish() {
    if (BonusScreensApi* bonus = BonusScreensApi::Instance()) bonus->HideFinish();
}

}  // namespace

// Zero marks a bonus season. With a frequency of 5, seasons 1, 6 and 11 give 0 and season 3 gives
// 2. The remainder keeps the sign of season − 1, so a season of 0 gives −1 and does not count as a
// bonus season.
int GameManager::BonusRemainder(int season) {
    const int frequency = TuningController::BonusModeFrequency;
    // A frequency of 0 has no remainder to take; season − 1 stands for it, so only season 1 qualifies.
    if (frequency == 0) return season - 1;
    return (season - 1) % frequency;
}

// ---- Lap rules --------------------------------------------------------------------------------

void GameManager::OnLapFinished(Controller* racer) {
    if (!racer) return;
    if (gameMode == GameMode::fixedLap) {
        OnLapFinishedFixedLap(racer);
    } else {
        OnLapFinishedBattleRoyale(racer);
    }
}

// Keeps the list free of duplicates, so several paths of the battle royale rules may add the same
// runner. Insertion order matters, since it is the order in which runners left the race.
void GameManager::AddFinishedPlayer(Controller* racer) {
    if (std::find(finishedPlayers.begin(), finishedPlayers.end(), racer) == finishedPlayers.end()) {
        finishedPlayers.emplace_back(racer);
    }
}

void GameManager::HumanWins(Controller* racer) {
    AddFinishedPlayer(racer);
    StartRoutine(FinishSequence(racer, true, 1));
    flowlinks::SubmitFinish(currentMapIndex, true);
}

// Each lap knocks out the last runner. The decision falls when a racer completes a lap and at most
// one living runner has fewer laps. With four runners, the first two to finish lap 1 return early,
// and the third leaves one behind, who is out.
void GameManager::OnLapFinishedBattleRoyale(Controller* racer) {
    const int laps = racer->GetLapCount();
    std::vector<Controller*> behind;
    for (const engine::Ref<Controller>& ref : players) {
        Controller* runner = ref.get();
        if (runner && runner != racer && runner->IsPlayerAlive() && runner->GetLapCount() < laps)
            behind.push_back(runner);
    }
    const bool human = !racer->isAIPlayer;
    // Racing alone, the human cannot be beaten: its first lap wins the race (rank 1 of 1), as the
    // season and the computer skill count it, instead of knocking the only runner out.
    const bool alone = human && behind.empty() && GetLivePlayerCount() == 1;

    // The human's final lap: everyone still behind is out at once.
    if (human && (activePlayerCount == laps + 1 || alone)) {
        // The beaten runners are listed before HumanWins adds the human, so the winner ends up
        // after them, as in the one-by-one eliminations below.
        for (Controller* runner : behind) {
            runner->Die();
            AddFinishedPlayer(runner);
        }
        HumanWins(racer);
        return;
    }

    if (behind.size() > 1) return;
    // With nobody behind, the racer is itself the last to complete this lap and goes out.
    Controller* loser = behind.empty() ? racer : behind.front();
    loser->Die();
    AddFinishedPlayer(loser);

    // Counted after the knock-out, so the loser's rank is alive + 1: with two runners left, the
    // loser came third.
    const int alive = GetLivePlayerCount();
    flowlinks::EliminatePlayer();
    // The human's knock-out sets raceDecided further down, so this display starts with the next
    // elimination after it, while the computer runners race on.
    if (raceDecided) ShowEliminationOrder();

    if (!loser->isAIPlayer) {
        engine::Debug::Logf("{} {}", GameModeName(gameMode), alive + 1);
        if (alive == 1) {
            AddFinishedPlayer(racer);
            racer->FinishGame(true);
        }
        StartRoutine(FinishSequence(loser, false, alive + 1));
        raceDecided = true;
        flowlinks::SubmitFinish(currentMapIndex, false);
        // The remaining runners keep racing after the human is out; their later laps come through
        // this method again.
        return;
    }
    // More than one runner left means the race continues.
    if (alive != 1) return;
    // Reached by a human whose last rival has just gone out although laps + 1 does not equal
    // activePlayerCount.
    if (human) {
        engine::Debug::Logf("{} 1", GameModeName(gameMode));
        HumanWins(racer);
    } else {
        racer->FinishGame(true);
        AddFinishedPlayer(racer);
        ShowEliminationOrder();
    }
}

void GameManager::OnLapFinishedFixedLap(Controller* racer) {
    // An exact match, not "at least", keeps laps driven beyond the limit from entering the racer a
    // second time; the list is appended to without a duplicate check here.
    if (racer->GetLapCount() != lapCount) return;
    finishedPlayers.emplace_back(racer);
    ShowLapOrder();

    if (!racer->isAIPlayer) {
        // The human's rank is the number of computer runners already in the list plus one. Two of
        // them ahead give rank 3 and a lost race; none gives rank 1 and a win.
        const int ahead =
            static_cast<int>(std::count_if(finishedPlayers.begin(), finishedPlayers.end(),
                                           [](const engine::Ref<Controller>& r) { return r && r->isAIPlayer; }));
        raceDecided = true;
        engine::Debug::Logf("{} {}", GameModeName(gameMode), ahead + 1);
        StartRoutine(FinishSequence(racer, ahead == 0, ahead + 1));
        flowlinks::EndTimerMarker();
        // In this mode the human has completed the course whatever the rank, so the result is
        // submitted as finished. A battle royale knock-out submits false.
        flowlinks::SubmitFinish(currentMapIndex, true);
    } else {
        // The first finisher settles the race. A computer runner gets true only if nobody finished
        // before it; the flag then makes the later ones receive false.
        racer->FinishGame(!raceDecided);
        raceDecided = true;
    }
}

// ---- The human's finish -----------------------------------------------------------------------

engine::Routine GameManager::FinishSequence(Controller* racer, bool won, int rank) {
    // The routine outlives the call that started it, so the runner is held in a Ref and tested
    // again after each wait instead of relying on the raw pointer.
    const engine::Ref<Controller> runner(racer);
    if (runner) runner->SetInteractionState(false);
    // A runner removed meanwhile no longer holds the finish up.
    const auto landed = [runner] { return !runner || runner->GetState() == PlayerState::OnGround; };
    co_await engine::WaitUntil(landed);

    if (won) {
        if (runner) runner->FinishRace(true);
        if (finishFx && runner) {
            // Moving the parent keeps the effect's own offset within it. An effect without a
            // parent is moved itself.
            engine::Transform* holder = finishFx->transform()->parent();
            if (!holder) holder = finishFx->transform();
            holder->SetPosition(runner->transform()->position() + engine::Vector3(0.0f, 0.5f, 0.0f));
            finishFx->Play();
        }
        flowlinks::WinCam(runner.get());
        // The win shot gets 2.5 seconds before the finish event. Until that event, Level keeps
        // isGamePlaying set and goes on refreshing ranks.
        co_await engine::WaitForSeconds(2.5f);
        GameFinishedEvent.Raise(gameMode, rank);
    } else {
        // A loss is announced without the camera delay, and before FinishRace; a win does these
        // two in the opposite order.
        GameFinishedEvent.Raise(gameMode, rank);
        if (runner) runner->FinishRace(false);
    }
}

// ---- After the race ---------------------------------------------------------------------------

void GameManager::SetUserActionOnFinish(FinishAction action) {
    userActionOnFinish = action;
    switch (action) {
        case FinishAction::Nothing:
            break;
        case FinishAction::TryAgain:
        case FinishAction::NextLevel:
            ShowInterstitial();
            StartSearching();
            break;
        case FinishAction::Exit:
            ShowInterstitial();
            ShowPanel(PanelType::MainMenu);
            break;
        case FinishAction::CompleteSeason: {
            ShowInterstitial();
            const int season = flowlinks::CurrentSeason();
            // The popup needs a fixed map order and a season below the number of maps: with five
            // maps, seasons 1 to 4 qualify and season 5 does not. A bonus season cancels it just
            // below.
            showMapPopup = !TuningController::RandomMap && season < static_cast<int>(mapList.size());
            const bool bonusSeason = BonusRemainder(season) == 0;
            engine::Debug::Logf("complete season: {} --- {}", season, bonusSeason ? "True" : "False");
            if (bonusSeason) showMapPopup = false;
            // The stored flag is written before the panel is requested, so the prompt comes up at
            // most once, from season 3 on.
            if (season > 2 && engine::Settings::GetInt("RateUsShown", 0) == 0) {
                engine::Settings::SetInt("RateUsShown", 1);
                if (PanelManagerApi* panels = PanelManagerApi::Instance()) panels->ShowRateUsPanel();
            }
            ShowPanel(PanelType::MainMenu);
            break;
        }
    }
}

// ---- Bonus race -------------------------------------------------------------------------------

bool GameManager::ShouldGoBonusMode() const {
    // A bonus race opens a bonus season at stage 0 and is offered once. StartBonusLevel stores
    // season − 1, so in season 6 the stored 5 is no longer below 5 and the answer turns false,
    // unless bonusRetry is set.
    const int season = flowlinks::CurrentSeason();
    return BonusRemainder(season) == 0 && flowlinks::CurrentStage() == 0 &&
           (bonusRetry || GetLastPlayedBonusLevelID() < season - 1);
}

void GameManager::StartBonusLevel() {
    gameMode = GameMode::fixedLap;
    // A tuned lap count below 1 falls back to 2, so the fixed-lap rule has a lap number that can
    // be reached.
    lapCount = TuningController::LapCountOnBonus < 1 ? 2 : TuningController::LapCountOnBonus;
    // Recorded at the start, not at the finish: a bonus race left halfway still counts as played.
    SetLastPlayedBonusLevelID(flowlinks::CurrentSeason() - 1);
    if (BonusScreensApi* bonus = BonusScreensApi::Instance()) bonus->HideLoading();
    ShowPanel(PanelType::GamePlay);
    StartGame(0, false);
}

void GameManager::RestartBonusLevel() {
    // Must be set before the search starts: this season's bonus is already recorded as played, and
    // without the flag ShouldGoBonusMode would refuse it.
    bonusRetry = true;
    HideBonusFinish();
    StartSearching();
}

void GameManager::ExitOnBonus() {
    bonusRetry = false;
    showMapPopup = TuningController::RandomMap ? false : flowlinks::CurrentSeason() < static_cast<int>(mapList.size());
    HideBonusFinish();
    ShowPanel(PanelType::MainMenu);
}

// ---- Record attempt ---------------------------------------------------------------------------

void GameManager::StartGameToWorldRecord(int mapIndex) {
    engine::Debug::Logf("start map: {} to break record", mapIndex);
    bonusMode = false;
    recordMode = true;
    activePlayerCount = 1;
    ShowPanel(PanelType::Empty);
    // The mode, laps and race start wait for the end of the frame, after the empty panel has been
    // requested. The map index is captured by value because this call has returned by then.
    engine::Timers::AtEndOfFrame(
        [this, mapIndex] {
            gameMode = GameMode::fixedLap;
            lapCount = kNormalLapCount;
            ShowPanel(PanelType::GamePlay);
            StartGame(mapIndex, true);
        },
        this);
}

}  // namespace game
