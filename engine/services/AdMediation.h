#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class BannerPosition { Top, Bottom };

// How a rewarded video ended.
struct RewardedCloseReport {
    std::string placement;
    bool watchedToEnd = false;
    std::string network;  // the ad network that served it; empty when none was shown
};

// A banner was loaded: its ad unit and its height in density-independent points.
struct BannerLoadedReport {
    std::string adUnit;
    float heightPoints = 0.0f;
};

// The ad-mediation package: interstitials, a banner and rewarded videos. Reports arrive later,
// on a following frame, as from the real package: never inside the call that asked.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Initialize(std::string_view appKey) = 0;
    virtual bool isInitialized() const = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Shows one when ready; `interstitialClosed` reports its end.
    virtual void ShowInterstitial(std::string_view placement) = 0;

    // A screen-wide banner at the top or bottom; `bannerLoaded` reports it the first time.
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool isBannerVisible() const = 0;
    // Height of the shown banner in screen pixels (0 while none is shown).
    virtual float BannerHeightPixels() const = 0;

    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    // Shows a rewarded video; `onClose` is told whether it was watched to the end (false at once
    // on the next frame when none could be shown), then `rewardedClosed` is raised.
    virtual void ShowRewarded(std::string_view placement, std::function<void(bool watchedToEnd)> onClose) = 0;

    Event<const std::string&> interstitialClosed;  // placement
    Event<const BannerLoadedReport&> bannerLoaded;
    Event<> rewardedReady;
    Event<const RewardedCloseReport&> rewardedClosed;
};

}  // namespace engine
