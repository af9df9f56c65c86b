/*
 * Tracks which ads can be shown and passes the game's requests to the ad mediation package, whose
 * reports come back through the handlers bound in Awake. showRewarded and showInterstitial check
 * readiness and keep the caller's step until the matching close report. PlayRewardedVideo,
 * ShowInterstitial and RequestInterstitialAt go to the package without those checks. The
 * interstitial paths still share lastAdTime, which a close report resets whichever path asked.
 * Availability and cool-down are static, so the owning instance puts them back when it is
 * destroyed.
 */
#include "game/services/AdManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "game/common/RaceEvents.h"
#include "game/progress/ProgressPrefs.h"
#include "game/services/ServiceSetup.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

// The reference height of the game's canvases, in canvas units.
constexpr float kCanvasHeight = 1920.0f;
// Density-independent points are 1/160 inch.
constexpr float kPointsPerInch = 160.0f;
// On iPhones whose safe area starts this many pixels above the bottom, the banner is this tall.
constexpr float kIPhoneSafeAreaPixels = 50.0f;
constexpr float kIPhoneBannerPoints = 54.0f;

}  // namespace

// Statics survive the component: without this, a later runtime in the same process would start
// with a raised cool-down and old subscribers.
void AdManager::ResetStatics() {
    instance = nullptr;
    interstitialCooldown = 30.0f;
    adIntervalChange = 0.0f;
    _rewardedAvailable = false;
    _interstitialAvailable = false;
    lastAdTime = 0.0f;
    OnRewardedReady.Clear();
}

void AdManager::Describe(engine::FieldVisitor& v) {
    v.Field("bannerBackgroundGo", bannerBackgroundGo);
}

engine::Services& AdManager::services() const {
    return engine::Services::Current();
}

void AdManager::Awake() {
    // A duplicate leaves before it binds handlers or touches the static state, so the first
    // instance keeps both. Destroy is given the whole object, so the other components on it go
    // too.
    if (instance != nullptr) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Creation counts like an ad, so the first interstitial waits as well: created at 2 s with a
    // cool-down of 30 s, it can show from 32 s.
    lastAdTime = engine::Time::realtimeSinceStartup();
    // A port that is already registered stays in place, and OnDestroy gives the port up only if it
    // is this one.
    if (AdManagerApi::Instance() == nullptr) AdManagerApi::SetInstance(this);

    // Comes before the first requests of InitializeAds::Start, so a runtime set to have no network
    // is already unreachable when they check.
    ApplyServiceOptions();
    const engine::AdMediationConfig& config = services().config().adMediation;
    bannerAdUnits = {config.bannerAdUnit};
    interstitialAdUnits = {config.interstitialAdUnit};
    rewardedAdUnits = {config.rewardedAdUnit};

    engine::AdMediation& package = services().ads();
    package.interstitialClosed.Add(this, [this](const std::string& placement) { OnInterstitialClosed(placement); });
    package.rewardedReady.Add(this, [this] { OnRewardedReadyReport(); });
    package.rewardedClosed.Add(this, [this](const engine::RewardedCloseReport& r) { OnRewardedClosed(r); });
    package.bannerLoaded.Add(this, [this](const engine::BannerLoadedReport& r) { OnBannerLoaded(r); });
    RaceEvents::GameFinishedEvent.Add(this, [this](GameMode, int) { OnGameFinished(); });
}

void AdManager::OnDestroy() {
    // A duplicate destroyed by Awake must not reset the state the surviving instance is using.
    if (instance != this) return;
    // The handlers on the package are bound to this component and leave with it.
    RaceEvents::GameFinishedEvent.RemoveAll(this);
    if (AdManagerApi::Instance() == this) AdManagerApi::SetInstance(nullptr);
    ResetStatics();
}

void AdManager::Update() {
    // The package has no load report for interstitials: what it can show is read each frame.
    _interstitialAvailable = services().ads().IsInterstitialReady();
}

std::string AdManager::PlacementFor(std::string_view moment) const {
    return services().config().adMediation.Placement(moment);
}

void AdManager::Record(std::string_view request, std::string_view placement, std::string_view outcome) const {
    services().recorder().Request("adManager", request,
                                  {{"placement", std::string(placement)}, {"outcome", std::string(outcome)}});
}

// ---- Rewarded videos ----------------------------------------------------------------------------

void AdManager::showRewarded(std::function<void()> step, std::string_view moment) {
    const std::string placement = PlacementFor(moment);
    // The flag also guards against overlap: PlayRewardedVideo clears it, and OnRewardedReadyReport
    // does not set it while a video is up. The call below is therefore not refused, which is why
    // its result goes unchecked.
    if (!_rewardedAvailable) {
        Record("showRewarded", placement, "notLoaded");
        RequestRewarded();
        engine::Debug::Log("************ REWARDED NOT LOADED*************");
        return;
    }
    // A video closed early never reaches PayReward and leaves its step behind. Clearing keeps that
    // old step from being paid out with this video.
    rewardStep_.Clear();
    if (step) rewardStep_.Add(std::move(step));
    engine::Debug::Log("************ SHOWING REWARDED*************");
    Record("showRewarded", placement, "shown");
    PlayRewardedVideo(moment, [this](const engine::RewardedCloseReport& report) {
        if (report.watchedToEnd) PayReward();
    });
}

bool AdManager::PlayRewardedVideo(std::string_view moment,
                                  std::function<void(const engine::RewardedCloseReport&)> onClosed) {
    const std::string placement = PlacementFor(moment);
    if (rewarded_.active) {
        Record("playRewarded", placement, "anotherIsUp");
        return false;
    }
    // Set before the package is called, so that a close reported from inside ShowRewarded would
    // already find its show.
    rewarded_ = RewardedShow{true, placement, std::move(onClosed)};
    // The loaded video is used up by this show.
    _rewardedAvailable = false;
    services().ads().ShowRewarded(placement, {});
    return true;
}

void AdManager::OnRewardedReadyReport() {
    // A repeated report of the same loaded video is no news.
    if (_rewardedAvailable || rewarded_.active) return;
    _rewardedAvailable = true;
    OnRewardedReady.Raise();
}

void AdManager::OnRewardedClosed(const engine::RewardedCloseReport& report) {
    // One close per show: a repeated or stray report pays nothing.
    if (!rewarded_.active || report.placement != rewarded_.placement) {
        Record("rewardedClosed", report.placement, "ignored");
        return;
    }
    // The callback is taken out and the show reset before the call, because the callback may start
    // another video and PlayRewardedVideo refuses while active is true.
    auto onClosed = std::move(rewarded_.onClosed);
    rewarded_ = {};
    if (onClosed) onClosed(report);
    // Also reached after a video closed early, so the next one is requested whether or not a
    // reward was paid.
    if (!_rewardedAvailable) RequestRewarded();
}

void AdManager::PayReward() {
    // A paid reward restarts the interstitial cool-down too.
    lastAdTime = engine::Time::realtimeSinceStartup();
    // Emptied before it is raised: a step that calls showRewarded again then fills a fresh
    // rewardStep_, not the one being run.
    engine::Event<> step = std::move(rewardStep_);
    rewardStep_ = {};
    _rewardedAvailable = false;
    engine::Debug::Log("*************REWARDED VIDEO REWARDED**********");
    step.Raise();
}

// A step added here lasts until PayReward runs it or until the next showRewarded that finds a
// loaded video, which clears the list before adding its own.
engine::EventToken AdManager::AddRewardedVideoWatched(std::function<void()> step) {
    return rewardStep_.Add(std::move(step));
}

void AdManager::RemoveRewardedVideoWatched(engine::EventToken token) {
    rewardStep_.Remove(token);
}

// ---- Interstitials ------------------------------------------------------------------------------

bool AdManager::canShowInterstitialAd() const {
    if (engine::Time::realtimeSinceStartup() - lastAdTime < interstitialCooldown) return false;
    return _interstitialAvailable;
}

void AdManager::showInterstitial(std::function<void()> step, std::string_view moment) {
    const std::string placement = PlacementFor(moment);
    engine::Debug::Log("showInterstitial called");
    auto runNow = [&step] {
        if (step) step();
    };
    if (!interstitialPlacement_.empty()) {
        // One is up and keeps its caller's step; this caller goes on at once.
        Record("showInterstitial", placement, "anotherIsUp");
        runNow();
        return;
    }
    // A gap exactly as long as the cool-down passes.
    if (engine::Time::realtimeSinceStartup() - lastAdTime < interstitialCooldown) {
        engine::Debug::Log("... but cooldown is not reached");
        Record("showInterstitial", placement, "cooldown");
        runNow();
        return;
    }
    // The flag dates from the last Update and may be stale, so the package is asked again right
    // before the show.
    if (!_interstitialAvailable || !services().ads().IsInterstitialReady()) {
        Record("showInterstitial", placement, "notReady");
        runNow();
        engine::Debug::Log("*******************INTERSTITIAL NOT READY*******************");
        return;
    }
    engine::Debug::Log("Do SHOW ADS");
    Record("showInterstitial", placement, "shown");
    // Raised when an ad is shown, not when it closes. With adIntervalChange at 5, a cool-down of
    // 30 s before the first ad becomes 35 s before the second and 40 s before the third.
    interstitialCooldown += adIntervalChange;
    // Step and placement are stored before the package call so that OnInterstitialClosed can match
    // them. A non-empty placement is also what marks an interstitial as up.
    interstitialStep_ = std::move(step);
    interstitialPlacement_ = placement;
    ++interstitialRequests_;
    services().ads().ShowInterstitial(placement);
}

void AdManager::OnInterstitialClosed(const std::string& placement) {
    // Set before the placement is checked, so interstitials requested straight from the package
    // delay the manager's own as well. The step below runs only for the placement that
    // showInterstitial stored.
    lastAdTime = engine::Time::realtimeSinceStartup();
    if (interstitialPlacement_.empty() || placement != interstitialPlacement_) return;
    // Cleared before the step runs, so a step that calls showInterstitial does not meet the branch
    // for one already up.
    interstitialPlacement_.clear();
    auto step = std::move(interstitialStep_);
    interstitialStep_ = {};
    if (step) step();
}

void AdManager::OnGameFinished() {
    const RaceFlowApi* flow = RaceFlowApi::Instance();
    // Also true when no race flow is registered. After a bonus or record race the next request
    // counts as a search.
    choiceExpected_ = !(flow && (flow->IsInBonusMode() || flow->IsInRecordMode()));
}

void AdManager::ShowInterstitial() {
    // After a normal race the first request is its after-race choice's; any other starts a search.
    const char* moment = choiceExpected_ ? "raceEnd" : "searchStarted";
    // Used up by one request: after a normal race the first call asks for raceEnd, the second for
    // searchStarted.
    choiceExpected_ = false;
    RequestInterstitialAt(moment);
}

void AdManager::RequestInterstitialAt(std::string_view moment) {
    // Counts what is asked of the package, shown or not. Calls that showInterstitial turns down
    // are not counted.
    ++interstitialRequests_;
    services().ads().ShowInterstitial(PlacementFor(moment));
}

// ---- Requests -----------------------------------------------------------------------------------

void AdManager::RequestRewarded() {
    if (!services().isReachable()) {
        // While offline, repeated calls share one pending retry instead of piling up. The retry
        // calls this method again, so it goes on every kRetrySeconds until the network is back.
        if (!IsInvoking("RequestRewarded")) Invoke("RequestRewarded", kRetrySeconds, [this] { RequestRewarded(); });
        return;
    }
    services().ads().LoadRewarded();
}

void AdManager::RequestInterstitial() {
    if (!services().isReachable()) {
        // The retry has its own name, so it can be pending at the same time as the rewarded one.
        if (!IsInvoking("RequestInterstitial")) {
            Invoke("RequestInterstitial", kRetrySeconds, [this] { RequestInterstitial(); });
        }
        return;
    }
    services().ads().LoadInterstitial();
}

void AdManager::RequestBanner() {
    if (!services().isReachable() && !IsInvoking("RequestBanner")) {
        Invoke("RequestBanner", kRetrySeconds, [this] { RequestBanner(); });
    }
}

// ---- Banner -------------------------------------------------------------------------------------

void AdManager::ShowBottomBanner() {
    engine::AdMediation& ads = services().ads();
    if (!ads.isInitialized()) ads.Initialize(services().config().adMediation.appKey);
    ads.ShowBanner(engine::BannerPosition::Bottom);
}

void AdManager::OnBannerLoaded(const engine::BannerLoadedReport& report) {
    if (bannerAdUnits.empty() || report.adUnit != bannerAdUnits.front()) return;
    engine::Debug::Logf("OnAdLoadedEvent: {} height: {}", report.adUnit, report.heightPoints);
    engine::Debug::Log(" OPENING BG ");
    float height = report.heightPoints;
    const engine::Rect safe = engine::Screen::safeArea();
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
        safe.yMin() > kIPhoneSafeAreaPixels) {
        height = kIPhoneBannerPoints;
    }
    // Top edge of the banner in screen pixels, from points by density. A 50-point banner at 320
    // dpi takes 50 * 320 / 160 = 100 pixels, so a safe area starting at 20 puts the edge at 120.
    const float top = safe.yMin() + std::trunc(height * (engine::Screen::dpi() / kPointsPerInch));
    // Stored in pixels, and even when the scene has no backdrop.
    ProgressPrefs::tapMinScreenY = top;
    if (engine::GameObject* backdrop = bannerBackgroundGo.get()) {
        backdrop->SetActive(true);
        engine::RectTransform* rect = engine::RectTransform::Ensure(backdrop);
        if (rect && engine::Screen::height() > 0) {
            // Pixels to canvas units: a top of 120 on a screen 2400 pixels high gives 120 * 1920 /
            // 2400 = 96. The check above keeps a zero height out of the division.
            const float size = top * kCanvasHeight / static_cast<float>(engine::Screen::height());
            rect->SetSizeDelta({0.0f, size});
            // Raised by half its height, so a rect with a central pivot rests its lower edge on
            // its anchor.
            rect->SetAnchoredPosition3D({0.0f, size / 2.0f, 0.0f});
        }
    }
}

}  // namespace game
