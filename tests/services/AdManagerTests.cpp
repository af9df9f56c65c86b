/*
 * Drives AdManager and the AdPlacements buttons against a headless ad package and checks which
 * requests reach it, which callbacks run, what gold is paid and what is logged. The package
 * answers on a later frame, so a typical test makes a request, checks that nothing has happened
 * yet, runs a frame and checks again. Requests are counted by name or listed by placement, while
 * payouts show in captured counters or in flow.gold. One fixture starts without ads, the other
 * with them available, and the trace test builds its own runtime.
 */
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdPlacements.h"
#include "tests/services/ServiceFixture.h"

using namespace game;
using game::testing::ServiceFixture;

namespace {

class AdManagerTest : public ServiceFixture {};

// Loaded() is static because it runs as an argument to the base constructor, before the fixture
// object is ready to be used.
class AdsLoadedTest : public ServiceFixture {
protected:
    AdsLoadedTest() : ServiceFixture(Loaded()) {}
    static ServiceOptions Loaded() {
        ServiceOptions options;
        options.adsAvailable = true;
        return options;
    }
};

}  // namespace

TEST_F(AdManagerTest, NothingIsAvailableUntilThePackageSaysSo) {
    // Only the package's report sets the flag: nothing does by default.
    int readyEvents = 0;
    AdManager::OnRewardedReady.Add([&] { ++readyEvents; });
    RunSeconds(1.0f);
    EXPECT_FALSE(ads->isRewardedReady());
    EXPECT_FALSE(AdManager::_interstitialAvailable);
    EXPECT_FALSE(AdPlacements::IsFreeGoldAvailable()) << "the coin-reward button stays hidden";
    EXPECT_EQ(readyEvents, 0);

    // A show with no video loaded runs no callback and sends no ShowRewarded; it asks for another
    // load instead, which makes the second LoadRewarded.
    bool ran = false;
    ads->showRewarded([&] { ran = true; });
    RunSeconds(1.0f);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("************ REWARDED NOT LOADED*************"));
    EXPECT_EQ(Count("adMediation.LoadRewarded"), 2) << "one at start-up, one for the refused show";
    EXPECT_EQ(Count("adMediation.ShowRewarded"), 0);

    SetAdsAvailable(true);
    runtime.RunFrame();
    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(AdPlacements::IsFreeGoldAvailable()) << "shown once the video is ready";
    EXPECT_TRUE(AdManager::_interstitialAvailable);
}

TEST_F(AdsLoadedTest, TheInterstitialCoolDownRunsTheStepAtOnce) {
    AdManager::adIntervalChange = 5.0f;
    RunSeconds(10.0f);
    // Adding 1 or 10 tells the callers apart. At 10 s the step runs at once (1). At 31 s the first
    // caller's step is held while its ad is up and the second caller's runs at once (11); the held
    // one runs on the next frame (12). The show also lengthens the cool-down by adIntervalChange,
    // from 30 to 35 s.
    int steps = 0;
    ads->showInterstitial([&] { ++steps; });
    EXPECT_EQ(steps, 1) << "10 s after start-up the 30 s cool-down has not run out";
    EXPECT_TRUE(log.Contains("... but cooldown is not reached"));
    EXPECT_FALSE(ads->canShowInterstitialAd());
    EXPECT_TRUE(Placements("ShowInterstitial").empty());

    RunSeconds(21.0f);
    EXPECT_TRUE(ads->canShowInterstitialAd());
    ads->showInterstitial([&] { ++steps; });
    ads->showInterstitial([&] { steps += 10; });
    EXPECT_EQ(steps, 11) << "kept for the end of the one up; a second caller goes on at once";
    EXPECT_TRUE(log.Contains("Do SHOW ADS"));
    EXPECT_FLOAT_EQ(AdManager::interstitialCooldown, 35.0f);
    runtime.RunFrame();
    EXPECT_EQ(steps, 12) << "run when it closes";
    EXPECT_EQ(Placements("ShowInterstitial"), std::vector<std::string>{"interstitial"});
    EXPECT_FALSE(ads->canShowInterstitialAd()) << "the cool-down starts again when the ad ends";

    // 36 s outlasts the 35 s cool-down, so the refusal below comes from the missing ad and not
    // from the timer.
    RunSeconds(36.0f);
    SetAdsAvailable(false);
    runtime.RunFrame();
    ads->showInterstitial([&] { ++steps; });
    EXPECT_EQ(steps, 13);
    EXPECT_TRUE(log.Contains("*******************INTERSTITIAL NOT READY*******************"));
}

TEST_F(AdsLoadedTest, TheStoreRewardsArriveThroughTheRewardedReport) {
    runtime.RunFrame();
    ASSERT_TRUE(AdPlacements::IsFreeGoldAvailable());
    AdPlacements::StoreFreeGold();
    EXPECT_FALSE(ads->isRewardedReady()) << "the loaded video is being shown";
    EXPECT_EQ(flow.gold, 350) << "nothing before the report";
    runtime.RunFrame();
    EXPECT_EQ(flow.gold, 425);
    EXPECT_TRUE(log.Contains("************ SHOWING REWARDED*************"));
    EXPECT_TRUE(log.Contains("*************REWARDED VIDEO REWARDED**********"));
    EXPECT_FLOAT_EQ(AdManager::lastAdTime, engine::Time::realtimeSinceStartup());
    EXPECT_EQ(services.headlessAnalytics().events(),
              (std::vector<std::string>{"FreeGoldButtonClicked", "FreeGoldButtonCompleted"}));
    EXPECT_EQ(Placements("ShowRewarded"), std::vector<std::string>{"StoreCoinReward"});
    runtime.RunFrame();
    EXPECT_TRUE(ads->isRewardedReady()) << "the next video was asked for and reported";

    // The preview reward is 300 (425 to 725), against 75 for the free gold above (350 to 425).
    AdPlacements::StorePreviewReward();
    runtime.RunFrame();
    EXPECT_EQ(flow.gold, 725);
    EXPECT_TRUE(log.Contains("Closed rewarded from: headless -> Completed True"));

    services.headlessAds().settings.rewardedWatchedToEnd = false;
    // One frame closed the last video; this one lets the next be reported ready, so the show below
    // is not refused for lack of a video.
    runtime.RunFrame();
    AdPlacements::StorePreviewReward();
    runtime.RunFrame();
    EXPECT_EQ(flow.gold, 725) << "closed early: nothing";
    EXPECT_TRUE(log.Contains("Closed rewarded from: headless -> Completed False"));
}

// Once per completed video: never for a skipped or failed one, never twice for a doubled report.
TEST_F(AdsLoadedTest, ARewardIsPaidOncePerCompletedVideo) {
    runtime.RunFrame();
    int paid = 0;
    // The two frames give the next video time to load and be reported. A failed ASSERT_TRUE leaves
    // only this lambda, so the test itself would go on.
    auto show = [&] {
        runtime.RunFrames(2);
        ASSERT_TRUE(ads->isRewardedReady());
        ads->showRewarded([&] { ++paid; }, "storeCoinReward");
    };

    show();
    engine::RewardedCloseReport report{"StoreCoinReward", true, "headless"};
    runtime.RunFrame();
    EXPECT_EQ(paid, 1);
    // This callback is added without a show. Its 100 would stand out from a second payment of the
    // shown video's 1, so the check below covers both.
    ads->AddRewardedVideoWatched([&] { paid += 100; });
    services.ads().rewardedClosed.Raise(report);
    services.ads().rewardedClosed.Raise(report);
    EXPECT_EQ(paid, 1) << "a repeated completion report pays nothing";

    services.headlessAds().settings.rewardedWatchedToEnd = false;
    show();
    runtime.RunFrame();
    EXPECT_EQ(paid, 1) << "skipped";

    services.headlessAds().settings.rewardedWatchedToEnd = true;
    show();
    services.SetReachability(engine::NetworkReachability::NotReachable);
    // Raised by hand before the next frame, which is when the earlier shows got their own close
    // report, so the failure arrives first.
    services.ads().rewardedClosed.Raise({"StoreCoinReward", false, ""});
    runtime.RunFrame();
    EXPECT_EQ(paid, 1) << "failed";
}

TEST_F(AdManagerTest, RequestsWithoutANetworkRetryEveryTenSeconds) {
    SetNetworkAvailable(false);
    SetAdsAvailable(true);
    // Counted from here because start-up has already made a request. The retries fall at about 10,
    // 20 and 30 s: the checks at 9.9 and 20.1 s find no new load, and the network is back only for
    // the third, which loads once and ends the retrying.
    const int loads = Count("adMediation.LoadRewarded");
    ads->RequestRewarded();
    ads->RequestRewarded();
    RunSeconds(9.9f);
    EXPECT_EQ(Count("adMediation.LoadRewarded"), loads);
    EXPECT_TRUE(ads->IsInvoking("RequestRewarded")) << "one retry, however often it was asked";
    RunSeconds(10.2f);
    EXPECT_EQ(Count("adMediation.LoadRewarded"), loads) << "still offline: tried again";
    EXPECT_FALSE(ads->isRewardedReady());

    SetNetworkAvailable(true);
    RunSeconds(10.0f);
    EXPECT_EQ(Count("adMediation.LoadRewarded"), loads + 1);
    EXPECT_FALSE(ads->IsInvoking("RequestRewarded"));
    EXPECT_TRUE(ads->isRewardedReady());

    SetNetworkAvailable(false);
    ads->RequestBanner();
    ads->RequestInterstitial();
    EXPECT_TRUE(ads->IsInvoking("RequestBanner"));
    EXPECT_TRUE(ads->IsInvoking("RequestInterstitial"));
}

TEST_F(AdManagerTest, TheBannerHeightBecomesTheTapThreshold) {
    engine::GameObject* backdrop = engine::GameObject::Create("BannerBackground");
    backdrop->SetActive(false);
    ads->bannerBackgroundGo = backdrop;
    struct Case {
        engine::RuntimePlatform platform;
        float dpi;
        float safeBottom;
        float expectedTop;
    };
    // The density is dpi / 160, so 440 dpi gives 2.75 and a 50-point banner is 137.5 pixels high.
    // The safe area's bottom is added and the fraction dropped: 40 + 137.5 becomes 177.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 320.0f, 0.0f, 100.0f},        // 50 points at twice the base density
        {engine::RuntimePlatform::Android, 440.0f, 60.0f, 197.0f},       // 60 + 137.5 truncated
        {engine::RuntimePlatform::IPhonePlayer, 440.0f, 60.0f, 208.0f},  // 54 points: 60 + 148.5 truncated
        {engine::RuntimePlatform::IPhonePlayer, 440.0f, 40.0f, 177.0f},  // no home bar: the reported 50
    };
    EXPECT_EQ(ProgressPrefs::tapMinScreenY, 0.0f) << "every tap jumps until a banner is placed";
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        engine::Screen::SetDpi(c.dpi);
        engine::Screen::SetSafeArea({0.0f, c.safeBottom, 1080.0f, 1920.0f - c.safeBottom});
        // Takes down the previous case's banner, so that each case places one under its own
        // platform, density and safe area.
        services.ads().DestroyBanner();
        AdPlacements::RaceHudFirstFrame();
        runtime.RunFrame();
        EXPECT_EQ(ProgressPrefs::tapMinScreenY, c.expectedTop) << c.dpi << " " << c.safeBottom;
        EXPECT_TRUE(backdrop->activeSelf());
        const engine::RectTransform* rect = engine::RectTransform::Of(backdrop);
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.expectedTop);  // a 1920-pixel screen: canvas units
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.expectedTop / 2.0f);
    }
    EXPECT_TRUE(log.Contains(" OPENING BG "));
    EXPECT_EQ(Count("adMediation.Initialize"), 1) << "initialised already on the first frame";

    // Cleared first, so that a report wrongly accepted would show as a change from 0.
    ProgressPrefs::tapMinScreenY = 0.0f;
    services.ads().bannerLoaded.Raise({"00000000000000000000000000000000", 90.0f});
    EXPECT_EQ(ProgressPrefs::tapMinScreenY, 0.0f) << "not the banner's ad unit";
}

// The same call picks its placement from what came before: the first after a normal race is
// RaceEnd, and that uses up the finish, so the next is SearchStart. TryAgain in between does not
// use it up, and a bonus race sets none. The requests go out with no ad loaded and no time
// passing, so neither readiness nor the cool-down holds them back, unlike showInterstitial.
TEST_F(AdManagerTest, RaceAndScreenInterstitialsGoToThePackageByPlacement) {
    ads->ShowInterstitial();  // the main menu's play
    RaceEvents::GameFinishedEvent.Raise(GameMode::fixedLap, 1);
    ads->ShowInterstitial();  // the choice NextLevel …
    ads->ShowInterstitial();  // … and its search
    RaceEvents::GameFinishedEvent.Raise(GameMode::fixedLap, 3);
    AdPlacements::FinishPanelTryAgain();
    ads->ShowInterstitial();
    ads->ShowInterstitial();
    flow.bonus = true;
    RaceEvents::GameFinishedEvent.Raise(GameMode::fixedLap, 1);
    ads->ShowInterstitial();  // the bonus race has no after-race choice: the next search
    AdPlacements::WorldRecordButton();

    EXPECT_EQ(Placements("ShowInterstitial"),
              (std::vector<std::string>{"SearchStart", "RaceEnd", "SearchStart", "TryAgain", "RaceEnd", "SearchStart",
                                        "SearchStart", "WorldRecord"}));
    EXPECT_EQ(flow.choices, std::vector<FinishAction>{FinishAction::TryAgain});
    EXPECT_EQ(ads->interstitialRequests(), 8);
}

TEST_F(AdsLoadedTest, TheBonusRaceAgainButtonRestartsOnReward) {
    EXPECT_FALSE(AdPlacements::IsBonusRaceAgainAvailable()) << "reported on the frame after the load";
    runtime.RunFrame();
    ASSERT_TRUE(AdPlacements::IsBonusRaceAgainAvailable());
    int restarts = 0;
    AdPlacements::BonusRaceAgain([&] { ++restarts; });
    EXPECT_EQ(restarts, 0);
    runtime.RunFrame();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(services.headlessAnalytics().events(), std::vector<std::string>{"BonusRewardedButtonCompleted"});
}

TEST_F(AdManagerTest, ASecondAdManagerDestroysItself) {
    // Ref tests false once its object is destroyed, so it can be checked after the frame where a
    // raw pointer would dangle.
    const engine::Ref<engine::GameObject> first(object);
    const engine::Ref<engine::GameObject> second(engine::GameObject::Create("LaterScene"));
    second->AddComponent<AdManager>();
    runtime.RunFrame();
    EXPECT_EQ(AdManager::instance, ads);
    EXPECT_EQ(AdManagerApi::Instance(), static_cast<AdManagerApi*>(ads));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "its whole object goes";
}

TEST(ServiceTrace, EveryAdRequestAndEventIsOneJsonLine) {
    engine::LogCapture log;
    std::vector<std::string> lines;
    {
        ServiceOptions options;
        options.adsAvailable = true;
        options.trace = [&](const std::string& line) { lines.push_back(line); };
        // The options are set before the runtime and services are created, so that the trace
        // catches the start-up requests too.
        SetServiceOptions(options);
        engine::Runtime runtime;
        engine::Services& services = engine::Services::Current();
        CreateGameServices();
        runtime.RunFrames(2);
        AdManager::instance->ShowInterstitial();
        AnalyticsManager::instance->CompletedLevel(3);
        services.haptics().LightImpact();
        runtime.RunFrame();
        // The options hold a callback that refers to the local lines vector, so they are cleared
        // before the test returns and the vector goes.
        SetServiceOptions({});
    }
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        names.push_back(entry["service"].get<std::string>() + "." +
                        entry.value("request", entry.value("report", std::string())));
    }
    // The order matters. Level 3 is low enough to send both an analytics and an attribution event,
    // and both come before InterstitialClosed, which waits for the frame after the show.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "adMediation.SetLoaded", "analytics.Initialize", "attribution.Initialize",
                         "adMediation.Initialize", "adMediation.LoadInterstitial", "adMediation.LoadRewarded",
                         "adMediation.RewardedReady", "adMediation.RewardedReady", "adMediation.ShowInterstitial",
                         "analytics.LogEvent", "attribution.TrackEvent", "adMediation.InterstitialClosed"}))
        << "haptics are left out";
}
