#pragma once

#include "engine/services/AdMediation.h"

#include <string>

namespace engine {

class Services;

// What the headless ad package decides; tests change it between calls. Nothing is loaded until
// the package is told so (SetLoaded or these flags): a run never sees ads it did not ask for.
struct HeadlessAdSettings {
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool rewardedWatchedToEnd = true;
    std::string network = "headless";
    float bannerHeightPoints = 50.0f;
    // Real seconds a shown ad stays up before its close report (0: the next frame).
    float interstitialSeconds = 0.0f;
    float rewardedSeconds = 0.0f;
    // Nothing is ready while the network is unreachable.
    bool requiresNetwork = true;
};

// Records every request (service "adMediation") and answers from its settings: ready when
// initialised (and online), rewarded videos watched to the end, reports on a later frame.
class HeadlessAdMediation : public AdMediation {
public:
    explicit HeadlessAdMediation(Services& services) : services_(services) {}

    HeadlessAdSettings settings;

    void Initialize(std::string_view appKey) override;
    bool isInitialized() const override { return initialized_; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool isBannerVisible() const override { return bannerVisible_; }
    float BannerHeightPixels() const override;
    void LoadRewarded() override;
    bool IsRewardedReady() const override;
    void ShowRewarded(std::string_view placement, std::function<void(bool watchedToEnd)> onClose) override;

    // Tells the package whether interstitials and rewarded videos are loaded; a rewarded video
    // that becomes ready is reported on the next frame, as a finished load would be.
    void SetLoaded(bool interstitial, bool rewarded);

private:
    bool Online() const;
    void AnnounceRewardedIfReady();

    Services& services_;
    bool initialized_ = false;
    bool bannerVisible_ = false;
    bool bannerLoaded_ = false;
};

}  // namespace engine
