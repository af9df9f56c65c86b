#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/services/AdMediation.h"
#include "game/common/RaceServices.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Services;
}

namespace game {

// The state the game queries about ads (what is loaded, the reward step, the interstitial
// cool-down) over the ad-mediation package of the current runtime, and the race flow's ad port.
// One instance lives for the whole run: a later copy destroys its own object.
class AdManager : public engine::Script, public AdManagerApi {
    ENGINE_COMPONENT(AdManager)

public:
    // Class-wide, as the game reads it without an instance.
    static inline AdManager* instance = nullptr;
    static inline float interstitialCooldown = 30.0f;  // seconds since the last ad before an interstitial
    static inline float adIntervalChange = 0.0f;       // seconds added to the cool-down per interstitial shown
    static inline bool _rewardedAvailable = false;
    static inline bool _interstitialAvailable = false;
    static inline float lastAdTime = 0.0f;  // seconds of real time since start-up when the last ad ended
    static inline engine::Event<> OnRewardedReady;
    // Back to the values of a new process.
    static void ResetStatics();

    // Seconds before a request made without a network is tried again.
    static constexpr float kRetrySeconds = 10.0f;

    // A backdrop behind the bottom banner, hidden until a banner is placed (scene data).
    engine::Ref<engine::GameObject> bannerBackgroundGo;
    // Ad units of the ad account, one each, from the service configuration at creation.
    std::vector<std::string> bannerAdUnits;
    std::vector<std::string> interstitialAdUnits;
    std::vector<std::string> rewardedAdUnits;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool isRewardedReady() const { return _rewardedAvailable; }
    // Shows a rewarded video whose reward runs `step` once; without a loaded one asks for one.
    // `moment` names the placement in the service configuration.
    void showRewarded(std::function<void()> step, std::string_view moment = "rewarded");
    // The manager's own interstitial, with the cool-down; `step` runs when it closes, or at once
    // when none is shown.
    void showInterstitial(std::function<void()> step, std::string_view moment = "interstitial");
    bool canShowInterstitialAd() const;
    void RequestRewarded();
    void RequestInterstitial();
    void RequestBanner();
    // Combines a step into the reward step, or takes it out.
    engine::EventToken AddRewardedVideoWatched(std::function<void()> step);
    void RemoveRewardedVideoWatched(engine::EventToken token);
    void showRewardedForColor() {}
    void NoAdsBuy() {}

    // The race flow's interstitials (a search starts, an after-race choice): straight to the
    // package, without the cool-down; the package decides whether one shows.
    void ShowInterstitial() override;
    // A screen's interstitial request, straight to the package.
    void RequestInterstitialAt(std::string_view moment);
    // The race screen's banner at the bottom, the package initialised first.
    void ShowBottomBanner();
    // A rewarded video asked of the package directly; `onClosed` hears how it ended, once.
    // Refused (false) while another video is up.
    bool PlayRewardedVideo(std::string_view moment, std::function<void(const engine::RewardedCloseReport&)> onClosed);

    // Interstitials asked of the package so far (the program's report).
    int interstitialRequests() const { return interstitialRequests_; }

private:
    engine::Services& services() const;
    std::string PlacementFor(std::string_view moment) const;
    void Record(std::string_view request, std::string_view placement, std::string_view outcome) const;
    void OnInterstitialClosed(const std::string& placement);
    void OnRewardedReadyReport();
    void OnRewardedClosed(const engine::RewardedCloseReport& report);
    void OnBannerLoaded(const engine::BannerLoadedReport& report);
    void PayReward();
    // Only after the race's own result: its after-race choice is the next race interstitial.
    void OnGameFinished();

    engine::Event<> rewardStep_;  // OnRewardedVideoWatched
    std::function<void()> interstitialStep_;
    std::string interstitialPlacement_;  // of the interstitial now up; empty when none
    struct RewardedShow {
        bool active = false;
        std::string placement;
        std::function<void(const engine::RewardedCloseReport&)> onClosed;
    };
    RewardedShow rewarded_;
    bool choiceExpected_ = false;
    int interstitialRequests_ = 0;
};

}  // namespace game
