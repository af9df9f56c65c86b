/*
 * Decides which screen is visible as the game moves from menu to search, race and result. The game
 * manager's events drive it: each handler switches panels through ShowPanel and then hands the new
 * panel its data. It also registers as the panel manager and, if the place is free, as the
 * provider of the bonus screens, which are handled apart from the numbered panels. One instance is
 * live at a time, and it owns the event subscriptions.
 */
#include "game/ui/UiManagerNew.h"

#include "engine/core/Application.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Timers.h"
#include "engine/render/Camera.h"
#include "game/obstacles/CoinManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/race/GameManager.h"
#include "game/ui/BonusUi.h"
#include "game/ui/FinishUi.h"
#include "game/ui/GamePlayUi.h"
#include "game/ui/MainMenuUi.h"
#include "game/ui/SearchUi.h"
#include "game/ui/WorldRecordUi.h"

namespace game {

void UiManagerNew::Describe(engine::FieldVisitor& v) {
    v.Field("uiCamera", uiCamera);
    v.Field("mainMenuUi", mainMenuUi);
    v.Field("finishUi", finishUi);
    v.Field("searchUi", searchUi);
    v.Field("gamePlayUi", gamePlayUi);
    v.Field("worldRecordUi", worldRecordUi);
    v.Field("rateusPanel", rateusPanel);
    v.Field("bonusLoadingUi", bonusLoadingUi);
    v.Field("bonusFinishUi", bonusFinishUi);
    v.Field("searchPlatform", searchPlatform);
    v.Field("androidStoreUrl", androidStoreUrl);
    v.Field("iosStoreUrl", iosStoreUrl);
}

void UiManagerNew::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        // Destruction may not take effect at once, so the flag stops Start from showing a panel
        // and subscribing on behalf of the surplus object.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    PanelManagerApi::SetInstance(this);
    // Unlike the panel manager's place, which is taken over outright, this one is left to whoever
    // already holds it.
    if (BonusScreensApi::Instance() == nullptr) BonusScreensApi::SetInstance(this);
}

std::vector<UiPanelBase*> UiManagerNew::panels() const {
    // In PanelType order; a missing panel keeps its place so the indexes still match.
    return {mainMenuUi.get(), finishUi.get(), searchUi.get(), gamePlayUi.get(), worldRecordUi.get()};
}

void UiManagerNew::OnDestroy() {
    // A surplus manager never subscribed or registered, and must not clear what belongs to the
    // live one.
    if (instance_ != this) return;
    instance_ = nullptr;
    if (PanelManagerApi::Instance() == this) PanelManagerApi::SetInstance(nullptr);
    if (BonusScreensApi::Instance() == this) BonusScreensApi::SetInstance(nullptr);
    // The handlers capture this object, so they have to go before it does.
    GameManager::StartSearchingEvent.RemoveAll(this);
    GameManager::GameStartedEvent.RemoveAll(this);
    GameManager::GameFinishedEvent.RemoveAll(this);
}

void UiManagerNew::Start() {
    if (duplicate_) return;
    // The menu is shown before the events are subscribed, so the first panel does not depend on
    // any of them.
    ShowPanel(PanelType::MainMenu);
    GameManager::StartSearchingEvent.Add(this, [this] { OnSearchStarted(); });
    GameManager::GameStartedEvent.Add(this, [this](Level* level) { OnGameStarted(level); });
    GameManager::GameFinishedEvent.Add(this, [this](GameMode mode, int rank) { OnGameFinished(mode, rank); });
}

void UiManagerNew::ShowPanel(PanelType type) {
    // Raised while current_ still names the old panel; panelShown follows only after the switch,
    // when current_ is already the new one.
    panelChanging.Raise(current_, type);
    const std::vector<UiPanelBase*> all = panels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Compares list position with the type's number, so position 2, the search screen, is
        // shown for type 2 and the others are hidden. A type whose number matches no position
        // hides them all.
        if (all[i]) all[i]->Show(static_cast<int>(i) == static_cast<int>(type));
    }
    // The stage is a separate object from the search panel, so it has to be switched along with it
    // here.
    if (searchPlatform) searchPlatform->SetActive(type == PanelType::Search);
    current_ = type;
    panelShown.Raise(type);
}

void UiManagerNew::ShowRateUsPanel() {
    if (rateusPanel) rateusPanel->SetActive(true);
}

void UiManagerNew::SetLapCount(int lap, int lapTotal) {
    if (gamePlayUi) gamePlayUi->SetLapCount(lap, lapTotal);
}

void UiManagerNew::SetEliminatePlayer(int playerId, const std::string& playerName, const engine::Color& color) {
    if (gamePlayUi) gamePlayUi->SetEliminateInfo(playerId, playerName, color);
}

void UiManagerNew::GoToStorePage() {
    // Platforms other than these two open nothing.
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            engine::Application::OpenURL(androidStoreUrl);
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            engine::Application::OpenURL(iosStoreUrl);
            break;
        default:
            break;
    }
}

void UiManagerNew::OnSearchStarted() {
    ShowPanel(PanelType::Search);
    // The screen is made visible first, then the search begins; its callback leads on to the race.
    if (searchUi) searchUi->StartForSearching([this] { OnSearchCompleted(); });
}

void UiManagerNew::OnSearchCompleted() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame(0, false);
    // Does not depend on the manager: the race panel replaces the search screen even if there was
    // none to start a game.
    ShowPanel(PanelType::GamePlay);
}

void UiManagerNew::OnGameStarted(Level*) {
    ShowPanel(PanelType::GamePlay);
}

void UiManagerNew::OnGameFinished(GameMode mode, int rank) {
    const GameManager* manager = GameManager::Instance();
    // The bonus test comes first, so it wins over record mode. Without a manager, the finish is
    // treated as that of an ordinary race.
    if (manager && manager->IsInBonusMode()) {
        ShowPanel(PanelType::Empty);
        const CoinManager* coins = CoinManager::Instance();
        // Without a coin manager the bonus result is set up with 0 gold.
        SetupFinish(coins ? coins->collectedCoinCountInOneLevel : 0);
        return;
    }
    if (manager && manager->IsInRecordMode()) {
        ShowPanel(PanelType::WorldRecord);
        if (worldRecordUi) worldRecordUi->SetEndPanel();
        return;
    }
    // Only ordinary races reach this point, since bonus and record runs have returned above: a
    // count of 7 becomes 8 here and stays 7 after a bonus run. It is stored before the finish
    // panel appears, so that panel can already read the new count.
    ProgressPrefs::SetGameCount(ProgressPrefs::GetGameCount() + 1);
    ShowPanel(PanelType::Finish);
    if (finishUi) finishUi->UpdateFinishUi(mode, rank);
}

void UiManagerNew::StartLoading(std::function<void()> onFinished) {
    // The callback is moved into just one of the two paths, so the return is needed to keep the
    // timer from being started with an emptied callback.
    if (bonusLoadingUi) {
        bonusLoadingUi->StartLoading(std::move(onFinished));
        return;
    }
    // No screen to show, but the bonus race must not wait for one forever.
    engine::Timers::After(BonusLoadingUi().loadingDuration, std::move(onFinished), this);
}

void UiManagerNew::HideLoading() {
    if (bonusLoadingUi) bonusLoadingUi->Hide();
}

void UiManagerNew::SetupFinish(int gold) {
    if (bonusFinishUi) bonusFinishUi->SetupPanel(gold);
}

void UiManagerNew::HideFinish() {
    if (bonusFinishUi) bonusFinishUi->Hide();
}

}  // namespace game
