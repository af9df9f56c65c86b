#pragma once

#include <functional>

namespace game {

// The ad placements of the screens, one entry point per button or moment; each screen calls its
// own when it lands. The race flow's own interstitials go through AdManagerApi instead.
struct AdPlacements {
    static constexpr int kFreeGold = 75;      // the store's coin-reward button
    static constexpr int kPreviewGold = 300;  // the store preview figure's reward button

    // In-race display, first frame: the package initialised, then a bottom banner.
    static void RaceHudFirstFrame();
    // Finish panel's try-again button: an interstitial, then the after-race choice TryAgain.
    static void FinishPanelTryAgain();
    // World-record screen: back to the menu, break the record, play again.
    static void WorldRecordButton();
    // Store preview figure's reward button: a rewarded video, 300 gold when watched to the end.
    static void StorePreviewReward();
    // Store coin-reward button: shown while a video is ready (and when one becomes ready:
    // AdManager::OnRewardedReady); pays 75 gold on reward.
    static bool IsFreeGoldAvailable();
    static void StoreFreeGold();
    // Bonus finish panel: the race-again button shows while a video is ready; its reward runs
    // `restartBonusLevel`.
    static bool IsBonusRaceAgainAvailable();
    static void BonusRaceAgain(std::function<void()> restartBonusLevel);
};

}  // namespace game
