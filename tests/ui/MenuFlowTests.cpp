// The menus on the game scene: start-up, the main menu's nickname and play button, the search
// screen's timing and names, and the panel manager's screen switching.
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Settings.h"
#include "game/common/TuningController.h"
#include "game/progress/ProgressPrefs.h"
#include "game/runner/Controller.h"
#include "game/ui/BotNames.h"
#include "game/ui/MainMenuUi.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/SearchUi.h"
#include "tests/ui/MenuFixture.h"

#include <algorithm>

using game::PanelType;

namespace {

using MenuFlowTest = game::testing::MenuTest;
using game::testing::kNickname;
using game::testing::kPlayButton;

// Plays through the menus as a user would, with clicks and edits by path, and checks which panels
// show and what the manager and the stored progress hold afterwards. The fixture has already
// booted the scene and waited for loading to finish, so tests begin at the main menu. From there
// they click, call ShowPanel or raise the game's events directly, and run frames only where
// something needs time to pass.
bool IsBotName(const std::string& name) {
    return std::find(game::kBotNames.begin(), game::kBotNames.end(), name) != game::kBotNames.end();
}

}  // namespace

TEST_F(MenuFlowTest, StartUpShowsTheMainMenuAloneAndOnlySearchRaisesTheStage) {
    EXPECT_TRUE(Shown(PanelType::MainMenu));
    for (PanelType other : {PanelType::Finish, PanelType::Search, PanelType::GamePlay}) EXPECT_FALSE(Shown(other));
    EXPECT_FALSE(panels->searchPlatform->activeSelf());
    EXPECT_FALSE(driver.Click("Menus/Finish/ReturnToMainMenu")) << "a hidden panel takes no touches";

    panels->ShowPanel(PanelType::Search);
    EXPECT_TRUE(panels->searchPlatform->activeSelf());
    panels->ShowPanel(PanelType::Empty);
    for (PanelType type : {PanelType::MainMenu, PanelType::Finish, PanelType::Search, PanelType::GamePlay}) {
        EXPECT_FALSE(Shown(type));
    }
    EXPECT_FALSE(panels->searchPlatform->activeSelf());
}

TEST_F(MenuFlowTest, PlayShowsTheSearchWithTheNicknameAndFillsTheSlotsInTime) {
    ASSERT_TRUE(driver.EndEdit(kNickname, "Ada"));
    EXPECT_EQ(manager->GetPlayerName(), "Ada") << "the end of the edit stores the name";
    ASSERT_TRUE(driver.Click(kPlayButton));
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(Shown(PanelType::Search));
    EXPECT_FALSE(Shown(PanelType::MainMenu));
    const int runners = manager->GetActivePlayerCount();
    ASSERT_EQ(runners, 4);
    const auto& slots = panels->searchUi->players;
    EXPECT_EQ(slots[0]->playerName->text, "Ada") << "the player's slot at once";
    // The other slots fill one after another as time passes, so slot 1 must still be empty right
    // after the click.
    EXPECT_EQ(slots[1]->playerName->text, "");

    ASSERT_TRUE(RunUntil([&] { return Shown(PanelType::GamePlay); }, 5.0));
    const double took = engine::Time::timeAsDouble() - start;
    // The shortest search is 3 * 0.3 + 1 = 1.9 s and the longest 3 * 0.5 + 1 = 2.5 s; the upper
    // limit adds two frames of 1/60 s, since waits can only end on a frame.
    EXPECT_GE(took, 1.9);
    EXPECT_LE(took, 2.5 + 2.0 / 60.0) << "three slots of 0.3 to 0.5 s, then 1 s";
    // Slot 0 is the player's, so the bots start at 1. One index serves both lists: slot i has to
    // name the runner at players[i].
    for (int i = 1; i < runners; ++i) {
        const std::string name = slots[static_cast<std::size_t>(i)]->playerName->text;
        EXPECT_TRUE(IsBotName(name)) << name;
        EXPECT_EQ(manager->players[static_cast<std::size_t>(i)]->GetPlayerName(), name) << "the runner races as it";
    }
    EXPECT_FALSE(slots[static_cast<std::size_t>(runners)]->gameObject()->activeSelf()) << "unused slots are off";
}

TEST_F(MenuFlowTest, ASecondSearchReplacesTheFirstAndTheRaceStartsOnce) {
    int started = 0, created = 0;
    const auto startedToken = game::GameManager::GameStartedEvent.Add([&](game::Level*) { ++started; });
    const auto createdToken = game::GameManager::LevelCreatedEvent.Add([&](game::Level*) { ++created; });
    ASSERT_TRUE(driver.Click(kPlayButton));
    // No search ends before 1.9 s, so after 0.8 s the first is still under way when the button is
    // pressed.
    RunFor(0.8);
    ASSERT_TRUE(driver.Click("Menus/Search/BackButton")) << "the search screen's own control";
    EXPECT_TRUE(panels->searchUi->searching());
    // Leaves time for the second search and the countdown to end, and for a first search that had
    // kept going to show up as a second level.
    RunFor(8.0);
    EXPECT_EQ(created, 1) << "one level for one race";
    EXPECT_EQ(started, 1) << "one countdown, one start";
    // The events are static and outlive the test, while the handlers hold references to its local
    // counters, so they are removed before the counters go out of scope.
    game::GameManager::GameStartedEvent.Remove(startedToken);
    game::GameManager::LevelCreatedEvent.Remove(createdToken);
}

TEST_F(MenuFlowTest, OnlyANormalRaceCountsAsAPlayedGame) {
    const int before = game::ProgressPrefs::GetGameCount();
    manager->bonusMode = true;
    // Raising the event directly saves running a race; the mode flags set on the manager
    // beforehand decide how the finish is treated.
    game::GameManager::GameFinishedEvent.Raise(game::GameMode::fixedLap, 1);
    EXPECT_FALSE(Shown(PanelType::Finish));
    manager->bonusMode = false;
    manager->recordMode = true;
    game::GameManager::GameFinishedEvent.Raise(game::GameMode::fixedLap, 1);
    EXPECT_TRUE(Shown(PanelType::WorldRecord) || panels->CurrentPanel() == PanelType::WorldRecord);
    EXPECT_EQ(game::ProgressPrefs::GetGameCount(), before);
    // Both flags have to be off by now, or the last finish would not be a normal race and the
    // count would not rise by one.
    manager->recordMode = false;
    game::GameManager::GameFinishedEvent.Raise(game::GameMode::fixedLap, 2);
    EXPECT_EQ(game::ProgressPrefs::GetGameCount(), before + 1);
    EXPECT_TRUE(Shown(PanelType::Finish));
}

TEST_F(MenuFlowTest, TheNewMapPopUpShowsOncePerSetting) {
    engine::GameObject* popup = panels->mainMenuUi->popupPanel.get();
    ASSERT_FALSE(popup->activeSelf());
    manager->showMapPopup = true;
    panels->ShowPanel(PanelType::MainMenu);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(manager->showMapPopup) << "the flag is used up";
    // The pop-up is closed by hand so that the last check sees only what the second ShowPanel does
    // with the flag already cleared.
    popup->SetActive(false);
    panels->ShowPanel(PanelType::MainMenu);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MenuFlowTest, ADueBonusLevelReplacesTheSeasonBarOnEveryShow) {
    engine::GameObject* bar = panels->mainMenuUi->progressBarScript->gameObject();
    engine::GameObject* title = panels->mainMenuUi->bonusLevelTitle.get();
    ASSERT_TRUE(bar->activeSelf());
    // Season 3 with its bonus race not yet played: a bonus level is due.
    engine::Settings::SetInt("CurrentSeason", 3);
    engine::Settings::SetInt("CurrentStage", 0);
    engine::Settings::SetInt("LastPlayedBonusLevelID", 0);
    ASSERT_TRUE(manager->ShouldGoBonusMode());
    panels->ShowPanel(PanelType::MainMenu);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(title->activeSelf()) << "the English title is a picture";
    // With the last played ID equal to the current season, 3, no bonus level is due any more, and
    // the next show of the menu brings the season bar back.
    engine::Settings::SetInt("LastPlayedBonusLevelID", 3);
    panels->ShowPanel(PanelType::MainMenu);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(title->activeSelf());
}

TEST_F(MenuFlowTest, ASecondPanelManagerGoesAndTheFirstKeepsTheScreens) {
    game::UiManagerNew* second = engine::GameObject::Create("Second")->AddComponent<game::UiManagerNew>();
    // The Ref turns false once its object is destroyed, so it can still be tested after the frame,
    // when the raw pointer must no longer be followed.
    engine::Ref<engine::GameObject> object = second->gameObject();
    boot.runtime().RunFrame();
    EXPECT_FALSE(object) << "it destroys itself";
    EXPECT_EQ(game::UiManagerNew::Instance(), panels);
    ASSERT_TRUE(driver.Click(kPlayButton));
    EXPECT_TRUE(Shown(PanelType::Search));
}

TEST_F(MenuFlowTest, TheRecordButtonFollowsTheTuningOnceLoadingHasFinished) {
    EXPECT_TRUE(driver.IsVisible("Menus/MainMenu/MainPanel/RecordButton"));
    game::TuningController::RecordOn = false;
    // The fixture has already waited for this event once, so it is raised again to make the menu
    // look at RecordOn, which has to be changed before the raise.
    game::GameManager::LoadingFinishedEvent.Raise();
    EXPECT_FALSE(driver.IsVisible("Menus/MainMenu/MainPanel/RecordButton"));
}
