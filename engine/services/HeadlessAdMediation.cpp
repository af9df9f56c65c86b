/*
 * Stands in for an ad package without displaying ads. Requests are written to the service
 * recorder, and their outcome is decided from `settings`, the initialised flag and Online().
 * Results are queued with services_.Post; the queued callback records a report and then raises the
 * event. Nothing is ready or shown unless initialized_ is set, which Initialize does.
 */
#include "engine/services/HeadlessAdMediation.h"

#include "engine/core/Screen.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

constexpr const char* kService = "adMediation";

}  // namespace

bool HeadlessAdMediation::Online() const {
    // Reachability matters only when the settings require a network; otherwise ads count as online
    // even while it is unreachable.
    return !settings.requiresNetwork || services_.isReachable();
}

void HeadlessAdMediation::Initialize(std::string_view appKey) {
    services_.recorder().Request(kService, "Initialize", {{"appKey", ServiceRecorder::Mask(appKey)}});
    initialized_ = true;
    AnnounceRewardedIfReady();
}

void HeadlessAdMediation::AnnounceRewardedIfReady() {
    if (!IsRewardedReady()) return;
    services_.Post(0.0f, [this] {
        // Checked again because settings or the network may have changed since the post; a
        // SetLoaded(true, false) in between cancels the announcement.
        if (!IsRewardedReady()) return;
        services_.recorder().Report(kService, "RewardedReady");
        rewardedReady.Raise();
    });
}

void HeadlessAdMediation::SetLoaded(bool interstitial, bool rewarded) {
    // Taken before the settings change, so only a step from not ready to ready announces.
    // LoadRewarded, by contrast, announces on each call made while a video is ready.
    const bool wasReady = IsRewardedReady();
    settings.interstitialReady = interstitial;
    settings.rewardedReady = rewarded;
    services_.recorder().Request(kService, "SetLoaded", {{"interstitial", interstitial}, {"rewarded", rewarded}});
    if (!wasReady) AnnounceRewardedIfReady();
}

void HeadlessAdMediation::LoadInterstitial() {
    services_.recorder().Request(kService, "LoadInterstitial");
}

bool HeadlessAdMediation::IsInterstitialReady() const {
    return initialized_ && settings.interstitialReady && Online();
}

void HeadlessAdMediation::ShowInterstitial(std::string_view placement) {
    const bool shown = IsInterstitialReady();
    services_.recorder().Request(kService, "ShowInterstitial",
                                 {{"placement", std::string(placement)}, {"shown", shown}});
    // A refused request is recorded with shown = false but raises no interstitialClosed, so a
    // caller must not wait for it without checking readiness.
    if (!shown) return;
    // The placement is copied into a string because the view may no longer be valid when the
    // callback runs.
    services_.Post(settings.interstitialSeconds, [this, name = std::string(placement)] {
        services_.recorder().Report(kService, "InterstitialClosed", {{"placement", name}});
        interstitialClosed.Raise(name);
    });
}

void HeadlessAdMediation::ShowBanner(BannerPosition position) {
    const bool shown = initialized_ && Online();
    const std::string& unit = services_.config().adMediation.bannerAdUnit;
    services_.recorder().Request(kService, "ShowBanner",
                                 {{"position", position == BannerPosition::Top ? "Top" : "Bottom"},
                                  {"adUnit", ServiceRecorder::Mask(unit)},
                                  {"shown", shown}});
    if (!shown) return;
    bannerVisible_ = true;
    // Showing again after HideBanner stops here, without a second report; DestroyBanner clears the
    // flag, so the next shown banner reports anew.
    if (bannerLoaded_) return;
    bannerLoaded_ = true;
    // `unit` is a reference, but capturing it by value copies the string into the callback.
    services_.Post(0.0f, [this, unit] {
        const BannerLoadedReport report{unit, settings.bannerHeightPoints};
        services_.recorder().Report(kService, "BannerLoaded",
                                    {{"adUnit", ServiceRecorder::Mask(unit)}, {"heightPoints", report.heightPoints}});
        bannerLoaded.Raise(report);
    });
}

void HeadlessAdMediation::HideBanner() {
    services_.recorder().Request(kService, "HideBanner");
    bannerVisible_ = false;
}

void HeadlessAdMediation::DestroyBanner() {
    services_.recorder().Request(kService, "DestroyBanner");
    bannerVisible_ = false;
    bannerLoaded_ = false;
}

float HeadlessAdMediation::BannerHeightPixels() const {
    // Points are 1/160 inch, as the phone's density-independent unit.
    return bannerVisible_ ? settings.bannerHeightPoints * Screen::dpi() / 160.0f : 0.0f;
}

void HeadlessAdMediation::LoadRewarded() {
    services_.recorder().Request(kService, "LoadRewarded");
    AnnounceRewardedIfReady();
}

bool HeadlessAdMediation::IsRewardedReady() const {
    return initialized_ && settings.rewardedReady && Online();
}

void HeadlessAdMediation::ShowRewarded(std::string_view placement, std::function<void(bool)> onClose) {
    const bool shown = IsRewardedReady();
    services_.recorder().Request(kService, "ShowRewarded", {{"placement", std::string(placement)}, {"shown", shown}});
    // Unlike an interstitial, a refused video still reports its close: with no delay, watchedToEnd
    // false and an empty network.
    RewardedCloseReport report{std::string(placement), shown && settings.rewardedWatchedToEnd,
                               shown ? settings.network : std::string()};
    services_.Post(shown ? settings.rewardedSeconds : 0.0f, [this, report, onClose = std::move(onClose)] {
        services_.recorder().Report(
            kService, "RewardedClosed",
            {{"placement", report.placement}, {"watchedToEnd", report.watchedToEnd}, {"network", report.network}});
        // The caller's callback runs before the event's listeners. The test is needed because
        // calling an empty std::function throws.
        if (onClose) onClose(report.watchedToEnd);
        rewardedClosed.Raise(report);
    });
}

}  // namespace engine
