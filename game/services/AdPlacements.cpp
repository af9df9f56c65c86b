/*
 * Turns button presses and screen moments into ad requests and pays out what they earn. Calls go
 * through AdManager::instance and do nothing ad-related when there is none. Rewards run later,
 * from a callback after the video closes, so gold and analytics are looked up again at that time
 * and not captured at the press.
 */
#include "game/services/AdPlacements.h"

#include "engine/core/Debug.h"
#include "game/common/RaceServices.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"

#include <utility>

namespace game {

namespace {

// Without a registered race flow the amount is not credited anywhere.
void AddGold(int amount) {
    if (RaceFlowApi* flow = RaceFlowApi::Instance()) flow->SetGoldCount(flow->GoldCount() + amount);
}

}  // namespace

void AdPlacements::RaceHudFirstFrame() {
    if (AdManager* ads = AdManager::instance) ads->ShowBottomBanner();
}

// The interstitial is requested before the choice is handed over and skips the cool-down. The
// choice is set even when there is no ad manager.
void AdPlacements::FinishPanelTryAgain() {
    if (AdManager* ads = AdManager::instance) ads->RequestInterstitialAt("tryAgain");
    if (RaceFlowApi* flow = RaceFlowApi::Instance()) flow->SetUserActionOnFinish(FinishAction::TryAgain);
}

void AdPlacements::WorldRecordButton() {
    if (AdManager* ads = AdManager::instance) ads->RequestInterstitialAt("worldRecord");
}

void AdPlacements::StorePreviewReward() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    // Goes to the package without asking isRewardedReady. Nothing is paid if another video is up,
    // as the request is then refused and this callback never runs.
    ads->PlayRewardedVideo("storePreviewReward", [](const engine::RewardedCloseReport& report) {
        engine::Debug::Logf("Closed rewarded from: {} -> Completed {}", report.network,
                            report.watchedToEnd ? "True" : "False");
        if (report.watchedToEnd) AddGold(kPreviewGold);
    });
}

bool AdPlacements::IsFreeGoldAvailable() {
    return AdManager::instance && AdManager::instance->isRewardedReady();
}

void AdPlacements::StoreFreeGold() {
    // Counts the press itself, so it is sent even if no video is loaded. The completed event below
    // is sent only with the reward.
    if (AnalyticsManager* analytics = AnalyticsManager::instance) analytics->FreeGoldButtonClicked();
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    ads->showRewarded(
        [] {
            AddGold(kFreeGold);
            if (AnalyticsManager* analytics = AnalyticsManager::instance) analytics->FreeGoldButtonCompleted();
        },
        "storeCoinReward");
}

bool AdPlacements::IsBonusRaceAgainAvailable() {
    return AdManager::instance && AdManager::instance->isRewardedReady();
}

void AdPlacements::BonusRaceAgain(std::function<void()> restartBonusLevel) {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    // If no video is loaded, showRewarded drops this step and asks for a video, so the restart
    // does not happen later by itself.
    ads->showRewarded(
        [restart = std::move(restartBonusLevel)] {
            // An empty function is allowed: the reward is still reported, only the restart is left
            // out.
            if (restart) restart();
            if (AnalyticsManager* analytics = AnalyticsManager::instance) analytics->BonusRewardedButtonCompleted();
        },
        "bonusRaceAgain");
}

}  // namespace game
