// The bonus loading and finish screens on the game scene: the loading's two seconds with its
// title timings in English and in a localised language, the bonus race they lead to, and the
// finish screen's race-again button that only a ready rewarded video offers.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/common/LanguageType.h"
#include "game/localisation/MultiLanguageControl.h"
#include "game/race/Level.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceSetup.h"
#include "game/ui/BonusUi.h"
#include "tests/ui/MenuFixture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using game::PanelType;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class BonusScreenTest : public game::testing::MenuTest {
protected:
    BonusScreenTest() {
        game::CreateGameServices();
        loading = panels->bonusLoadingUi.get();
        finish = panels->bonusFinishUi.get();
        RunFor(0.1);
    }

    // A bonus level due: season 3, its bonus race not yet played.
    void MakeBonusDue() {
        engine::Settings::SetInt("CurrentSeason", 3);
        engine::Settings::SetInt("CurrentStage", 0);
        engine::Settings::SetInt("LastPlayedBonusLevelID", 0);
        ASSERT_TRUE(manager->ShouldGoBonusMode());
    }
    // Runs until `seconds` after `start`.
    void RunTo(double start, double seconds) {
        RunUntil([&] { return engine::Time::timeAsDouble() - start >= seconds; }, seconds + 1.0);
    }
    static float ScaleOf(const engine::GameObject* object) { return object->transform()->localScale().x; }

    game::BonusLoadingUi* loading = nullptr;
    game::BonusFinishUi* finish = nullptr;
};

TEST_F(BonusScreenTest, TheLoadingFillsItsBarAndCallsBackAfterTwoSeconds) {
    ASSERT_NE(loading, nullptr);
    const float fullWidth = loading->loadingBar->size().x;
    ASSERT_GT(fullWidth, 0.0f);
    std::optional<double> calledAt;
    const double start = engine::Time::timeAsDouble();
    panels->StartLoading([&] { calledAt = engine::Time::timeAsDouble() - start; });
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_LT(loading->loadingBar->size().x, fullWidth * 0.05f) << "the bar starts empty";

    RunTo(start, 0.5);
    EXPECT_NEAR(loading->loadingBar->size().x, fullWidth * 0.5f, fullWidth * 0.05f);
    RunTo(start, 1.1);
    EXPECT_FLOAT_EQ(loading->loadingBar->size().x, fullWidth) << "full after one second";
    EXPECT_FALSE(calledAt);
    RunTo(start, 2.2);
    ASSERT_TRUE(calledAt);
    EXPECT_NEAR(*calledAt, 2.0, kFrame + 1e-6);

    // A loading started again before its end calls back once, two seconds after the new start.
    int calls = 0;
    const double again = engine::Time::timeAsDouble();
    panels->StartLoading([&] { ++calls; });
    RunTo(again, 1.0);
    const double third = engine::Time::timeAsDouble();
    panels->StartLoading([&] { ++calls; });
    RunTo(third, 2.5);
    EXPECT_EQ(calls, 1);
}

// When the title parts move, in seconds after the loading starts: the first letter (or the
// localised title) grows from `growFrom` to `growTo`, the second letter starts at `secondFrom`;
// the level title rises from `riseFrom` to `riseTo`.
struct TitleCase {
    game::LanguageType language;
    double growFrom, growTo, secondFrom, riseFrom, riseTo;
};

TEST_F(BonusScreenTest, TheTitlesPopInAndRiseOnTheirTimings) {
    const TitleCase cases[] = {
        {game::LanguageType::EN, 0.1, 0.6, 0.35, 4.0 / 3.0, 5.0 / 3.0},
        {game::LanguageType::TR, 0.2, 1.2, 0.0, 0.75, 1.25},
        // Again: the English title stayed below the screen, yet the rise ends in the same place.
        {game::LanguageType::TR, 0.2, 1.2, 0.0, 0.75, 1.25},
    };
    const float target = loading->levelText->transform()->position().y;
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        game::MultiLanguageControl::Instance()->ChangeLanguage(c.language);
        const bool english = c.language == game::LanguageType::EN;
        const engine::GameObject* grows = english ? loading->bonusLetters[0].get() : loading->bonusTextForeign.get();
        const engine::GameObject* second = loading->bonusLetters[1].get();
        const engine::GameObject* rises = english ? loading->levelText.get() : loading->levelTextForeign.get();

        const double start = engine::Time::timeAsDouble();
        panels->StartLoading([] {});
        EXPECT_EQ(loading->levelText->activeSelf(), english);
        EXPECT_EQ(loading->levelTextForeign->activeSelf(), !english);
        EXPECT_EQ(loading->bonusTextForeign->activeSelf(), !english);
        const float lowered = rises->transform()->position().y;
        EXPECT_LT(lowered, target) << "the level title starts below the screen";

        // Checks by time after the start, taken in time order (the titles overlap outside English).
        std::vector<std::pair<double, std::function<void()>>> checks = {
            {c.growFrom - 2 * kFrame, [&] { EXPECT_EQ(ScaleOf(grows), 0.0f) << "before its delay"; }},
            {c.growFrom + 3 * kFrame, [&] { EXPECT_GT(ScaleOf(grows), 0.0f) << "growing"; }},
            {c.growTo + 2 * kFrame, [&] { EXPECT_FLOAT_EQ(ScaleOf(grows), 1.0f) << "grown"; }},
            {c.riseFrom - 2 * kFrame, [&] { EXPECT_FLOAT_EQ(rises->transform()->position().y, lowered) << "low"; }},
            {c.riseFrom + 3 * kFrame, [&] { EXPECT_GT(rises->transform()->position().y, lowered) << "rising"; }},
            {c.riseTo + 2 * kFrame, [&] { EXPECT_NEAR(rises->transform()->position().y, target, 1e-3f) << "up"; }},
        };
        if (english) {
            checks.push_back({c.secondFrom - 2 * kFrame, [&] { EXPECT_EQ(ScaleOf(second), 0.0f) << "waits"; }});
            checks.push_back({c.secondFrom + 3 * kFrame, [&] { EXPECT_GT(ScaleOf(second), 0.0f) << "its turn"; }});
        }
        std::sort(checks.begin(), checks.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [at, check] : checks) {
            RunTo(start, at);
            check();
        }
        RunTo(start, 2.1);
    }
}

TEST_F(BonusScreenTest, ADueBonusRunsTheLoadingScreenThenTheBonusRace) {
    MakeBonusDue();
    int created = 0;
    const auto token = game::GameManager::LevelCreatedEvent.Add([&](game::Level*) { ++created; });
    ASSERT_TRUE(driver.Click(game::testing::kPlayButton));
    const double start = engine::Time::timeAsDouble();
    EXPECT_TRUE(manager->IsInBonusMode());
    EXPECT_EQ(panels->CurrentPanel(), PanelType::Empty);
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return created > 0; }, 3.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 2.0, 2 * kFrame);
    EXPECT_FALSE(loading->gameObject()->activeSelf()) << "the callback hides the loading";
    EXPECT_EQ(panels->CurrentPanel(), PanelType::GamePlay);
    game::GameManager::LevelCreatedEvent.Remove(token);
}

TEST_F(BonusScreenTest, RaceAgainShowsOnlyWithAReadyVideoAndRestartsOnlyOnItsReward) {
    ASSERT_NE(finish, nullptr);
    MakeBonusDue();
    int searches = 0;
    const auto searched = game::GameManager::StartSearchingEvent.Add([&] { ++searches; });

    // No video loaded: the finish screen offers no race-again, and pressing it anyway restarts nothing.
    panels->SetupFinish(37);
    EXPECT_TRUE(finish->gameObject()->activeSelf());
    EXPECT_EQ(Read("Menus/BonusFinish/Gold/Count"), "37");
    EXPECT_FALSE(driver.IsVisible("Menus/BonusFinish/RaceAgain"));
    EXPECT_TRUE(driver.IsVisible("Menus/BonusFinish/Title/Letter1")) << "English: the picture title";
    EXPECT_FALSE(finish->bonusTextForeign->activeSelf());
    finish->RaceAgainButtonClicked();
    RunFor(0.5);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(manager->bonusRetry);

    // A video loaded: race-again shows; its reward restarts the bonus level.
    game::SetAdsAvailable(true);
    RunFor(0.2);
    ASSERT_TRUE(game::AdManager::_rewardedAvailable);
    panels->SetupFinish(12);
    ASSERT_TRUE(driver.IsVisible("Menus/BonusFinish/RaceAgain"));
    const auto started = engine::Time::timeAsDouble();
    ASSERT_TRUE(driver.Click("Menus/BonusFinish/RaceAgain"));
    EXPECT_TRUE(finish->gameObject()->activeSelf()) << "nothing before the reward";
    ASSERT_TRUE(RunUntil([&] { return loading->gameObject()->activeSelf(); }, 2.0));
    EXPECT_LT(engine::Time::timeAsDouble() - started, 1.0);
    EXPECT_TRUE(manager->bonusRetry);
    EXPECT_FALSE(finish->gameObject()->activeSelf());
    EXPECT_EQ(searches, 0) << "a bonus race has no search screen";
    game::GameManager::StartSearchingEvent.Remove(searched);
}

TEST_F(BonusScreenTest, ExitLeavesToTheMainMenuAndALocalisedFinishShowsTexts) {
    game::MultiLanguageControl::Instance()->ChangeLanguage(game::LanguageType::DE);
    panels->ShowPanel(PanelType::Empty);
    panels->SetupFinish(5);
    EXPECT_TRUE(finish->bonusTextForeign->activeSelf());
    EXPECT_TRUE(finish->levelTextForeign->activeSelf());
    EXPECT_FALSE(finish->levelImage->activeSelf());
    EXPECT_FALSE(finish->bonusLetters[0]->activeSelf());
    ASSERT_TRUE(driver.Click("Menus/BonusFinish/Exit"));
    EXPECT_FALSE(finish->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(PanelType::MainMenu));
}

}  // namespace
