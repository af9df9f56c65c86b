/*
 * Drives the headless services through the calls a game makes and checks what they record and
 * report. A call leaves a line in the recorder at once, while reports such as a closed video or a
 * loaded banner arrive when a later frame runs, so the tests alternate calls with RunFrame. The
 * recorder also passes its lines to the log and, when set, to a file or a sink. Advertisement
 * outcomes are scripted through the headless settings.
 */
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/services/HeadlessAdMediation.h"
#include "engine/services/HeadlessServices.h"
#include "engine/services/Services.h"
#include "engine/services/WebPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Members are initialised in the order of declaration, so the Runtime exists before
// Services::Current() is called, and ads is taken from services after that. Keep this order. The
// constructor body runs last and can therefore use services.
class ServicesTest : public ::testing::Test {
protected:
    // Told that both kinds are loaded, as the tests below expect.
    ServicesTest() {
        services.headlessAds().settings.interstitialReady = true;
        services.headlessAds().settings.rewardedReady = true;
    }
    Runtime runtime;
    Services& services = Services::Current();
    AdMediation& ads = services.ads();
};

}  // namespace

TEST_F(ServicesTest, EveryRequestIsRecordedInOrderWithSecretsMasked) {
    // Has to exist before the calls below, since it is searched for the lines they log.
    LogCapture log;
    const ServiceConfig& config = services.config();
    ASSERT_TRUE(services.configured());
    ads.Initialize(config.adMediation.appKey);
    ads.ShowBanner(BannerPosition::Bottom);
    ads.ShowInterstitial("RaceEnd");
    services.simpleAds().ShowInterstitial();
    services.analytics().LogEvent("Map3Win");
    services.analytics().LogEvent("FreeGold", {{"amount", "75"}});
    services.attribution().TrackEvent(config.attribution.TokenFor("CompletedLevel15"));
    // A well-formed token that belongs to no configured event, so the recorder has no name to show
    // for it.
    services.attribution().TrackEvent("zzzzzz");
    services.haptics().LightImpact();
    WebPages::Open(config.links.privacyPolicy);
    // Opening a page directly through Application ends up in the same record as WebPages::Open,
    // which is why webPages.Open is expected twice.
    Application::OpenURL("https://example.com/direct");
    services.SetReachability(NetworkReachability::NotReachable);

    EXPECT_EQ(
        services.recorder().Names(),
        (std::vector<std::string>{"adMediation.Initialize", "adMediation.ShowBanner", "adMediation.ShowInterstitial",
                                  "simpleAds.ShowInterstitial", "analytics.LogEvent", "analytics.LogEvent",
                                  "attribution.TrackEvent", "attribution.TrackEvent", "haptics.LightImpact",
                                  "webPages.Open", "webPages.Open", "network.ReachabilityChanged"}));
    const auto tracked = services.recorder().Entries("attribution");
    // The record holds the event's name in place of its token. The real token is still kept by the
    // headless attribution service, as the check of tokens() further down shows.
    EXPECT_EQ(tracked[0]["args"]["event"], "CompletedLevel15");
    EXPECT_TRUE(tracked[1]["args"]["event"].is_null()) << "a token of no configured event";
    EXPECT_EQ(services.recorder().Entries("analytics")[1]["args"]["params"]["amount"], "75");
    EXPECT_EQ(services.openedPages(),
              (std::vector<std::string>{config.links.privacyPolicy, "https://example.com/direct"}));
    EXPECT_EQ(services.headlessAttribution().tokens().front(), config.attribution.TokenFor("CompletedLevel15"));

    const std::string secrets[] = {config.adMediation.appKey, config.adMediation.bannerAdUnit,
                                   config.attribution.TokenFor("CompletedLevel15")};
    for (const std::string& line : services.recorder().lines()) {
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    for (const LogEntry& entry : log.entries()) {
        for (const std::string& secret : secrets) EXPECT_EQ(entry.message.find(secret), std::string::npos);
    }
    // Shows that recorder lines did reach the log, so the search for secrets above had something
    // to look through.
    EXPECT_TRUE(log.Contains("service adMediation"));
    EXPECT_EQ(services.recorder().Entries("adMediation")[0]["args"]["appKey"],
              ServiceRecorder::Mask(config.adMediation.appKey));
}

// Lengths are in bytes and the shown part is rounded down: 3 / 4 gives 0, so only the ellipsis is
// left, and 6 / 4 gives 1. For 32 bytes a quarter would be 8, yet just 4 are shown. The last text
// has 1 + 8 * 2 = 17 bytes, so the cut falls at 4, inside the second accented letter, and moves
// back to 3.
TEST(ServiceRecorder, MasksShowAtMostAQuarterOfASecret) {
    EXPECT_EQ(ServiceRecorder::Mask(""), "");
    EXPECT_EQ(ServiceRecorder::Mask("abc"), "\u2026");
    EXPECT_EQ(ServiceRecorder::Mask("q4m8za"), "q\u2026");
    EXPECT_EQ(ServiceRecorder::Mask("0123456789abcdef0123456789abcdef"), "0123\u2026");
    EXPECT_EQ(ServiceRecorder::Mask("a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"), "a\u00e9\u2026")
        << "a cut inside a two-byte character backs up to its start";
}

TEST_F(ServicesTest, TheRecordFileGetsTheSameLines) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("service-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    // Clears what an earlier run may have left under the same name, so that the count of two lines
    // below covers this run alone.
    std::filesystem::remove(path);
    ASSERT_TRUE(services.recorder().SetFile(path).ok());
    ads.Initialize("secret-application-key");
    services.analytics().LogEvent("CompletedLevel7");
    // An empty path ends the writing to the file before it is read back. The next event is still
    // recorded in memory but must not reach the file.
    ASSERT_TRUE(services.recorder().SetFile({}).ok());
    services.analytics().LogEvent("not written");

    std::ifstream in(path);
    std::vector<std::string> written;
    for (std::string line; std::getline(in, line);) written.push_back(line);
    std::filesystem::remove(path);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], services.recorder().lines()[0]);
    EXPECT_EQ(written[1], services.recorder().lines()[1]);
    EXPECT_EQ(written[0].find("secret-application-key"), std::string::npos);

    // The parent directory does not exist, so the file cannot be opened and the error has to give
    // the path.
    const Status refused =
        services.recorder().SetFile(std::filesystem::temp_directory_path() / "no-such-dir" / "x.jsonl");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("no-such-dir"), std::string::npos);
}

// Plays three videos: one watched, one skipped and one that cannot be shown. Each time the
// caller's own callback runs before the rewardedClosed report, and both arrive in the same frame.
TEST_F(ServicesTest, RewardedVideosReportHowTheyClosedOnALaterFrame) {
    ads.Initialize("key");
    std::vector<std::string> events;
    ads.rewardedClosed.Add([&](const RewardedCloseReport& report) {
        events.push_back(report.placement + (report.watchedToEnd ? " watched " : " skipped ") + report.network);
    });
    auto onClose = [&](bool watched) { events.push_back(watched ? "reward" : "no reward"); };

    ASSERT_TRUE(ads.IsRewardedReady());
    ads.ShowRewarded("StoreCoinReward", onClose);
    EXPECT_TRUE(events.empty()) << "never inside the call";
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "StoreCoinReward watched headless"}));

    events.clear();
    services.headlessAds().settings.rewardedWatchedToEnd = false;
    services.headlessAds().settings.rewardedSeconds = 0.5f;
    ads.ShowRewarded("StorePreviewReward", onClose);
    // Half a second takes 30 frames, which fits a step of 1/60 s: after 29 frames about 0.483 s
    // have passed and the video is still open, and the next frame closes it.
    runtime.RunFrames(29);
    EXPECT_TRUE(events.empty()) << "still on screen";
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"no reward", "StorePreviewReward skipped headless"}));

    events.clear();
    services.SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(ads.IsRewardedReady());
    // The callback still comes when nothing can be shown, so a waiting caller is not left hanging.
    // It takes one frame despite the half-second length set above, and the report's network name
    // is empty, hence the trailing space in the expected text.
    ads.ShowRewarded("StoreCoinReward", onClose);
    runtime.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"no reward", "StoreCoinReward skipped "})) << "none could be shown";
    EXPECT_EQ(services.recorder().Entries("adMediation").back()["report"], "RewardedClosed");
}

// The fixture has already scripted both kinds as ready, so the first refusals here come from the
// missing Initialize call alone.
TEST_F(ServicesTest, ReadinessNeedsInitialisationAndANetwork) {
    int readyReports = 0;
    ads.rewardedReady.Add([&] { ++readyReports; });
    EXPECT_FALSE(ads.IsInterstitialReady());
    // A request that cannot be met is still recorded, with shown set to false.
    ads.ShowInterstitial("RaceEnd");
    EXPECT_FALSE(services.recorder().Entries("adMediation").back()["args"]["shown"].get<bool>());

    ads.Initialize("key");
    runtime.RunFrame();
    EXPECT_EQ(readyReports, 1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    services.headlessAds().settings.interstitialReady = false;
    EXPECT_FALSE(ads.IsInterstitialReady()) << "scripted by the settings";
    services.headlessAds().settings.interstitialReady = true;

    std::vector<std::string> closed;
    ads.interstitialClosed.Add([&](const std::string& placement) { closed.push_back(placement); });
    ads.ShowInterstitial("SearchStart");
    runtime.RunFrame();
    EXPECT_EQ(closed, (std::vector<std::string>{"SearchStart"}));

    services.SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(ads.IsInterstitialReady());
    // The request is made offline and a frame is run to give a report the chance to arrive. The
    // count staying at 1 shows that none was made.
    ads.LoadRewarded();
    runtime.RunFrame();
    EXPECT_EQ(readyReports, 1) << "nothing loads offline";
    services.SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    ads.LoadRewarded();
    runtime.RunFrame();
    EXPECT_EQ(readyReports, 2);
}

// Uses TEST with its own Runtime because the fixture would set both ready flags. Initialising,
// loading and running frames do not make anything ready until SetLoaded is called.
TEST(Services, NothingIsLoadedUntilThePackageIsTold) {
    Runtime runtime;
    Services& services = Services::Current();
    HeadlessAdMediation& ads = services.headlessAds();
    int readyReports = 0;
    ads.rewardedReady.Add([&] { ++readyReports; });
    ads.Initialize("key");
    ads.LoadRewarded();
    runtime.RunFrames(3);
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_EQ(readyReports, 0);

    ads.SetLoaded(true, true);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_EQ(readyReports, 0) << "reported on a later frame";
    runtime.RunFrame();
    EXPECT_EQ(readyReports, 1);
    // Repeating the same state is not a change. The report belongs to the step from not ready to
    // ready, so the count stays at 1.
    ads.SetLoaded(true, true);
    runtime.RunFrame();
    EXPECT_EQ(readyReports, 1) << "already ready: no second report";
    ads.SetLoaded(false, false);
    EXPECT_FALSE(ads.IsRewardedReady());
}

// The sink sees only lines recorded while it is set: earlier ones are not replayed, and an empty
// function removes it. The line for Map1Win is at index 1 because the event logged before the sink
// was set took index 0.
TEST_F(ServicesTest, ASinkGetsEveryLaterLineWithItsService) {
    std::vector<std::string> seen;
    services.analytics().LogEvent("before");
    services.recorder().SetSink(
        [&](std::string_view service, const std::string& line) { seen.push_back(std::string(service) + " " + line); });
    services.analytics().LogEvent("Map1Win");
    services.recorder().SetSink({});
    services.analytics().LogEvent("after");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "analytics " + services.recorder().lines()[1]);
}

TEST_F(ServicesTest, BannersReportTheirLoadOnceAndTheirHeightInPixels) {
    // The base density is 160 dpi, so 320 gives a scale of 2 and the 50 point banner is 100 pixels
    // high.
    Screen::SetDpi(320.0f);
    std::vector<BannerLoadedReport> loaded;
    ads.bannerLoaded.Add([&](const BannerLoadedReport& report) { loaded.push_back(report); });
    ads.Initialize("key");
    ads.ShowBanner(BannerPosition::Bottom);
    EXPECT_FLOAT_EQ(ads.BannerHeightPixels(), 100.0f) << "50 points at twice the base density";
    runtime.RunFrame();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].adUnit, services.config().adMediation.bannerAdUnit);
    EXPECT_FLOAT_EQ(loaded[0].heightPoints, 50.0f);
    // Hiding keeps the loaded banner, so showing it again brings no second report. Destroying
    // drops it, so the next ShowBanner loads anew and the count becomes 2. A hidden banner has a
    // height of 0.
    ads.HideBanner();
    EXPECT_EQ(ads.BannerHeightPixels(), 0.0f);
    ads.ShowBanner(BannerPosition::Bottom);
    runtime.RunFrame();
    EXPECT_EQ(loaded.size(), 1u) << "shown again, not loaded again";
    ads.DestroyBanner();
    ads.ShowBanner(BannerPosition::Top);
    runtime.RunFrame();
    EXPECT_EQ(loaded.size(), 2u);
    // The dpi is set through a static call and not through the fixture, so it is put back here for
    // later tests.
    Screen::Reset();
}

// The Runtime sits in an inner block because it must end while the test is still running, which a
// fixture member could not do.
TEST(Services, TheUrlHandlerIsPutBackWhenTheRuntimeEnds) {
    std::vector<std::string> outside;
    Application::SetUrlHandler([&](std::string_view url) { outside.emplace_back(url); });
    {
        Runtime runtime;
        // The result is not needed. The call comes before OpenURL so that the services take the
        // address and the outer handler stays unused.
        Services::Current();
        Application::OpenURL("https://example.com/inside");
        EXPECT_TRUE(outside.empty());
    }
    Application::OpenURL("https://example.com/outside");
    EXPECT_EQ(outside, (std::vector<std::string>{"https://example.com/outside"}));
    // The handler refers to the local vector, so it has to be removed before that vector goes out
    // of scope.
    Application::SetUrlHandler({});
}
