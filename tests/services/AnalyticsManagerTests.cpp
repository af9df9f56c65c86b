/*
 * Checks that the AnalyticsManager operations send their event and log their line, and which
 * completed levels also send an attribution event. The two table tests share the fixture's manager
 * across their cases and compare the headless lists before and after each call, so entries from
 * earlier calls do not matter. The last test builds its own runtime, because it must change the
 * configuration before the manager is added.
 */
#include "tests/services/ServiceFixture.h"

#include <functional>

using namespace game;
using game::testing::ServiceFixture;

namespace {

class AnalyticsTest : public ServiceFixture {};

}  // namespace

TEST_F(AnalyticsTest, EachOperationSendsItsEventAndLogsItsLine) {
    struct Case {
        std::function<void(AnalyticsManager&)> call;
        const char* event;
        const char* line;
    };
    // Map numbers are passed from zero and sent from one, so 11 becomes Map12Lose, while a level
    // is sent as given. The event and the logged name can differ, as with RewardedButtonShown, so
    // both are spelled out.
    const Case cases[] = {
        {[](AnalyticsManager& a) { a.BonusRewardedButtonClicked(); }, "BonusRewardedButtonClicked",
         "Analytic BonusRewardedButtonClicked"},
        {[](AnalyticsManager& a) { a.BonusRewardedButtonCompleted(); }, "BonusRewardedButtonCompleted",
         "Analytic BonusRewardedButtonCompleted"},
        {[](AnalyticsManager& a) { a.RewardedButtonShown(); }, "RestartRewardedButtonShown",
         "Analytic RewardedButtonShown"},
        {[](AnalyticsManager& a) { a.RewardedButtonClicked(); }, "RestartRewardedButtonClicked",
         "Analytic RewardedButtonClicked"},
        {[](AnalyticsManager& a) { a.RewardedButtonCompleted(); }, "RewardedButtonCompleted",
         "Analytic RewardedButtonCompleted"},
        {[](AnalyticsManager& a) { a.FreeGoldButtonClicked(); }, "FreeGoldButtonClicked",
         "Analytic FreeGoldButtonClicked"},
        {[](AnalyticsManager& a) { a.FreeGoldButtonCompleted(); }, "FreeGoldButtonCompleted",
         "Analytic FreeGoldButtonCompleted"},
        {[](AnalyticsManager& a) { a.GameWinEvent(0); }, "Map1Win", "Analytic Game Win Map 1"},
        {[](AnalyticsManager& a) { a.GameLoseEvent(11); }, "Map12Lose", "Analytic Game Lose Map 12"},
        {[](AnalyticsManager& a) { a.CompletedLevel(7); }, "CompletedLevel7", "Analytic CompletedLevel7"},
    };
    for (const Case& c : cases) {
        log.Clear();
        const std::size_t before = services.headlessAnalytics().events().size();
        c.call(*analytics);
        // An ASSERT, because back() on an empty list below would be undefined.
        ASSERT_EQ(services.headlessAnalytics().events().size(), before + 1) << c.event;
        EXPECT_EQ(services.headlessAnalytics().events().back(), c.event);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
    EXPECT_TRUE(analytics->ready);
}

TEST_F(AnalyticsTest, CompletedLevelsSendAttributionForTheFirstFifteen) {
    const engine::AttributionConfig& config = services.config().attribution;
    struct Case {
        int level;
        const char* event;  // null: nothing at all
        bool attributed;
    };
    // The pairs sit on the limits: 15 and 16 for attribution, 100 and 101 for the analytics event.
    // Zero and negative levels still send the event but no attribution.
    const Case cases[] = {
        {1, "CompletedLevel1", true},      {15, "CompletedLevel15", true}, {16, "CompletedLevel16", false},
        {100, "CompletedLevel100", false}, {101, nullptr, false},          {0, "CompletedLevel0", false},
        {-3, "CompletedLevel-3", false},
    };
    for (const Case& c : cases) {
        // Copies of the lists as they were before the call; the references taken after it see the
        // live lists.
        const auto events = services.headlessAnalytics().events();
        const auto tokens = services.headlessAttribution().tokens();
        analytics->CompletedLevel(c.level);
        const auto& sent = services.headlessAnalytics().events();
        if (c.event) {
            ASSERT_EQ(sent.size(), events.size() + 1) << c.level;
            EXPECT_EQ(sent.back(), c.event);
        } else {
            EXPECT_EQ(sent.size(), events.size()) << c.level;
        }
        const auto& tracked = services.headlessAttribution().tokens();
        ASSERT_EQ(tracked.size(), tokens.size() + (c.attributed ? 1 : 0)) << c.level;
        if (c.attributed) {
            EXPECT_EQ(tracked.back(), config.TokenFor("CompletedLevel" + std::to_string(c.level)));
        }
    }
    // Level 15 was the last attributed case, so its entry is still at the back. The record names
    // the event, and the log must not show its token.
    EXPECT_EQ(services.recorder().Entries("attribution").back()["args"]["event"], "CompletedLevel15");
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(config.TokenFor("CompletedLevel15")), std::string::npos) << "tokens stay masked";
    }
}

TEST(AnalyticsConfig, AMissingLevelTokenIsNamedAndSendsNoAttribution) {
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::Services& services = engine::Services::Current();
    // A copy is edited and handed back whole. This comes before AddComponent, since the missing
    // token is already expected in the log right after it.
    engine::ServiceConfig config = services.config();
    config.attribution.eventTokens.erase("CompletedLevel4");
    services.Configure(config);
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    AnalyticsManager* analytics = object->AddComponent<AnalyticsManager>();
    EXPECT_TRUE(log.Contains("config/services.json: /attribution/eventTokens: field 'CompletedLevel4' is missing"));
    // Level 4 is within the first fifteen, so only the missing token holds back its attribution;
    // the analytics event still goes out.
    analytics->CompletedLevel(4);
    EXPECT_TRUE(services.headlessAttribution().tokens().empty());
    EXPECT_EQ(services.headlessAnalytics().events(), std::vector<std::string>{"CompletedLevel4"});
}
