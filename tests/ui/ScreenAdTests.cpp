// The ad placements of the race screen and the finish panel, on the game scene with its services.
#include "engine/core/Screen.h"
#include "game/progress/ProgressPrefs.h"
#include "game/services/AdManager.h"
#include "game/ui/FinishUi.h"
#include "game/ui/UiManagerNew.h"
#include "tests/ui/StoreScreenFixture.h"

namespace {

using ScreenAdTest = game::testing::StoreScreenTest;

// Collects one argument of each recorded ad request with the given name, in the order the recorder
// returns them. The argument has to be a string in every matching entry, because get throws on
// another type. It reads the services current at the time of the call, so the tests call it after
// Boot.
std::vector<std::string> Requests(const std::string& request, const char* arg) {
    std::vector<std::string> out;
    for (const auto& entry : engine::Services::Current().recorder().Entries("adMediation")) {
        if (entry.value("request", "") == request) out.push_back(entry["args"][arg].get<std::string>());
    }
    return out;
}

TEST_F(ScreenAdTest, TheRaceScreenPlacesTheBottomBannerAndItsBackdropOnItsFirstFrame) {
    Boot();
    EXPECT_EQ(Requests("ShowBanner", "position"), std::vector<std::string>{"Bottom"});
    engine::GameObject* backdrop = driver.Find("Menus/GamePlay/BannerBackground");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(game::AdManager::instance->bannerBackgroundGo.get(), backdrop);
    // The banner loads once the network has it; then the taps above it are the runner's.
    RunUntil([&] { return game::ProgressPrefs::tapMinScreenY > 0.0f; }, 2.0);
    EXPECT_GT(game::ProgressPrefs::tapMinScreenY, 0.0f);
    EXPECT_TRUE(backdrop->activeSelf());
    // The value is static and would carry over into later tests in the same process.
    game::ProgressPrefs::tapMinScreenY = 0.0f;
}

// Calls the handler directly instead of clicking the button. That one call leads to three
// interstitial requests, and the first must carry the placement configured for "tryAgain".
TEST_F(ScreenAdTest, TheFinishPanelsTryAgainAsksForAnInterstitialThenTriesAgain) {
    Boot();
    const engine::ServiceConfig& config = engine::Services::Current().config();
    game::UiManagerNew::Instance()->finishUi->tryagain();
    const std::vector<std::string> shown = Requests("ShowInterstitial", "placement");
    // Fatal on purpose: front() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), config.adMediation.Placement("tryAgain"));
    EXPECT_EQ(manager->userActionOnFinish, game::FinishAction::TryAgain);
    EXPECT_EQ(shown.size(), 3u) << "then the choice's own interstitial and the search's";
}

}  // namespace
