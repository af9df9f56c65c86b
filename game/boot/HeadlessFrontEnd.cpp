#include "game/boot/HeadlessFrontEnd.h"

#include "engine/core/Timers.h"
#include "engine/math/Random.h"
#include "game/obstacles/CoinManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/race/GameManager.h"
#include "game/runner/Controller.h"

#include <utility>

namespace game {

void HeadlessFrontEnd::Register(bool on) {
    // Only the first front end of a scene serves; a second one stays silent.
    auto swap = [on]<class Api>(Api* self) {
        if (on && Api::Instance() == nullptr) Api::SetInstance(self);
        if (!on && Api::Instance() == self) Api::SetInstance(nullptr);
    };
    swap(static_cast<PanelManagerApi*>(this));
    swap(static_cast<BonusScreensApi*>(this));
    swap(static_cast<MainMenuApi*>(this));
    swap(static_cast<FinishLeaderboardApi*>(this));
    swap(static_cast<RaceHudApi*>(this));
    swap(static_cast<StoreApi*>(this));
}

void HeadlessFrontEnd::Awake() {
    Register(true);
}

void HeadlessFrontEnd::OnDestroy() {
    Register(false);
    GameManager::StartSearchingEvent.RemoveAll(this);
    GameManager::GameStartedEvent.RemoveAll(this);
    GameManager::GameFinishedEvent.RemoveAll(this);
}

void HeadlessFrontEnd::Start() {
    ShowPanel(PanelType::MainMenu);
    GameManager::StartSearchingEvent.Add(this, [this] { OnSearchStarted(); });
    GameManager::GameStartedEvent.Add(this, [this](Level*) { ShowPanel(PanelType::GamePlay); });
    GameManager::GameFinishedEvent.Add(this, [this](GameMode mode, int rank) { OnGameFinished(mode, rank); });
}

void HeadlessFrontEnd::Update() {
    auto now = std::move(pressed_);
    pressed_.clear();
    for (auto& action : now) action();
}

void HeadlessFrontEnd::Press(std::function<void()> action) {
    pressed_.push_back(std::move(action));
}

PanelType HeadlessFrontEnd::CurrentPanel() const {
    return log.panels.empty() ? PanelType::Empty : log.panels.back();
}

// ---- Panel manager ------------------------------------------------------------------------------

void HeadlessFrontEnd::ShowPanel(PanelType type) {
    log.panels.push_back(type);
}

void HeadlessFrontEnd::ShowRateUsPanel() {
    ++log.rateUsPanels;
}

void HeadlessFrontEnd::SetLapCount(int lap, int lapTotal) {
    log.lap = lap;
    log.lapTotal = lapTotal;
}

void HeadlessFrontEnd::OnSearchStarted() {
    ShowPanel(PanelType::Search);
    ++log.searches;
    log.lap = 0;
    StartRoutine(SearchRoutine());
}

engine::Routine HeadlessFrontEnd::SearchRoutine() {
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    // The player's slot shows the nickname at once; it becomes the runner's name for the race.
    if (!manager->players.empty()) {
        if (Controller* human = manager->players.front().get()) human->SetPlayer(manager->GetPlayerName());
    }
    co_await engine::WaitForEndOfFrame{};
    const int slots = manager->GetActivePlayerCount();
    for (int i = 1; i < slots; ++i) {
        const float fill =
            GameManager::DEVELOPMENT_MODE() ? 0.0f : engine::Random::Range(kSlotSecondsMin, kSlotSecondsMax);
        co_await engine::WaitForSeconds(fill);
    }
    co_await engine::WaitForSeconds(GameManager::DEVELOPMENT_MODE() ? 0.0f : kSearchEndSeconds);
    OnSearchCompleted();
}

void HeadlessFrontEnd::OnSearchCompleted() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame(0, false);
    ShowPanel(PanelType::GamePlay);
}

void HeadlessFrontEnd::OnGameFinished(GameMode, int) {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->IsInBonusMode()) {
        ShowPanel(PanelType::Empty);
        const CoinManager* coins = CoinManager::Instance();
        log.bonusGold = coins ? coins->collectedCoinCountInOneLevel : 0;
        ++log.bonusFinishes;
        return;
    }
    if (manager && manager->IsInRecordMode()) {
        ShowPanel(PanelType::WorldRecord);
        return;
    }
    // Every result of a normal race counts as a played game.
    ProgressPrefs::SetGameCount(ProgressPrefs::GetGameCount() + 1);
    ShowPanel(PanelType::Finish);
}

// ---- Services and small screens -----------------------------------------------------------------

void HeadlessFrontEnd::ShowInterstitial() {
    ++log.interstitials;
}

void HeadlessFrontEnd::StartLoading(std::function<void()> onFinished) {
    ++log.bonusLoadings;
    engine::Timers::After(kBonusLoadingSeconds, std::move(onFinished), this);
}

void HeadlessFrontEnd::HideLoading() {}

void HeadlessFrontEnd::HideFinish() {}

void HeadlessFrontEnd::CheckForBonusLevel() {
    ++log.mainMenuBonusChecks;
}

void HeadlessFrontEnd::ShowEliminationOrder() {
    ++log.eliminationOrders;
}

void HeadlessFrontEnd::ShowLapOrder() {
    ++log.lapOrders;
}

void HeadlessFrontEnd::HideEliminateMarker() {
    ++log.eliminateMarkersHidden;
}

}  // namespace game
