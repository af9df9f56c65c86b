// The race screen, the finish panel and its leaderboard on the game scene's own prefabs.
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/SeasonManager.h"
#include "game/runner/Controller.h"
#include "game/ui/FinishUi.h"
#include "game/ui/GamePlayUi.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/UiTexts.h"
#include "tests/ui/MenuFixture.h"

#include <gmock/gmock.h>

using game::PanelType;
using ::testing::HasSubstr;

namespace {

// Every test sets race state on the manager or a singleton first, then shows or updates a panel,
// then reads the result back by scene path. The order matters because the panels are checked
// against the state they were shown or updated with.
class PanelTest : public game::testing::MenuTest {
protected:
    game::GamePlayUi& hud() { return *panels->gamePlayUi; }
    game::FinishUi& finish() { return *panels->finishUi; }
    // Rows count from 0 here while the scene's objects count from 1, so Row(0, "Name") reads
    // Rows/Row1/Name.
    std::string Row(int row, const char* part) {
        return Read("Menus/Finish/Leaderboard/Rows/Row" + std::to_string(row + 1) + "/" + part);
    }
    bool RowShows(int row, const char* part) {
        return driver.IsVisible("Menus/Finish/Leaderboard/Rows/Row" + std::to_string(row + 1) + "/" + part);
    }
    // Replaces the finish list instead of adding to it, so one test can set several situations in
    // turn. The arguments are indices into the manager's players and their order is the order of
    // finishing: Finished({1, 2, 3}) puts player 1 first.
    void Finished(std::initializer_list<int> runners) {
        manager->finishedPlayers.clear();
        for (int i : runners)
            manager->finishedPlayers.emplace_back(manager->players[static_cast<std::size_t>(i)].get());
    }
};

}  // namespace

// SetLapCount takes the laps completed, and the line shows the lap being run: 1 of 3 done reads
// "2/3", 2 of 3 done is the final lap. With 3 of 3 done the same sum would give a fourth lap,
// which is why the text has to stay. Mode and lap count are set before the panel is shown, since
// "1/3" is expected straight from ShowPanel.
TEST_F(PanelTest, TheLapLineCountsUpToTheFinalLapAndThenStays) {
    manager->gameMode = game::GameMode::fixedLap;
    manager->lapCount = 3;
    panels->ShowPanel(PanelType::GamePlay);
    EXPECT_EQ(Read("Menus/GamePlay/Lap/Count"), "1/3");
    EXPECT_EQ(Read("Menus/GamePlay/Lap/Label"), "Lap");
    hud().SetLapCount(1, 3);
    EXPECT_EQ(Read("Menus/GamePlay/Lap/Count"), "2/3");
    hud().SetLapCount(2, 3);
    EXPECT_EQ(Read("Menus/GamePlay/Lap/Count"), "Final lap");
    EXPECT_TRUE(hud().finalLapTextAnim->tween()->isPlaying) << "the title's entrance starts";
    hud().SetLapCount(3, 3);
    EXPECT_EQ(Read("Menus/GamePlay/Lap/Count"), "Final lap") << "after the last lap the line stays";
    // The extra 0.1 seconds carries the run past the end of the animation, so the check does not
    // land on its last frame.
    RunFor(hud().finalLapTextAnim->ShowSeconds() + 0.1);
    EXPECT_FALSE(hud().finalLapTextAnim->tween()->isPlaying) << "and goes again";
}

TEST_F(PanelTest, TheEliminationNoticeNamesTheRunnerInItsColourWithoutItsMarkup) {
    panels->ShowPanel(PanelType::GamePlay);
    EXPECT_FALSE(driver.IsVisible("Menus/GamePlay/Eliminate/Text"));
    panels->SetEliminatePlayer(2, "<b>Bo</b>", engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(driver.IsVisible("Menus/GamePlay/Eliminate/Text"));
    const std::string shown = Read("Menus/GamePlay/Eliminate/Text");
    // The colour is looked for in the component's raw text, where red (1, 0, 0) stands as FF0000;
    // the name is checked in what the driver reads.
    EXPECT_THAT(hud().eliminateText->text, HasSubstr("<color=#FF0000>"));
    // A zero-width space after each "<" keeps the name's tags from being parsed. The escape takes
    // exactly four hex digits, so the "b" after 200B is the tag's own letter.
    EXPECT_THAT(shown, HasSubstr("<\u200Bb>Bo<\u200B/b>")) << "the name's own tags stay text: " << shown;
    hud().HideEliminateMarker();
    EXPECT_FALSE(driver.IsVisible("Menus/GamePlay/Eliminate/Text"));
}

TEST_F(PanelTest, GoldAlwaysAndTheTimerOnlyInRecordMode) {
    panels->ShowPanel(PanelType::GamePlay);
    EXPECT_EQ(Read("Menus/GamePlay/Gold/Count"), "350");
    EXPECT_FALSE(hud().timePanel->activeSelf());
    game::MapRecordManager::Instance().onTimeChanged.Raise(3.5f);
    EXPECT_EQ(hud().timeText->text, "00.00") << "outside record mode the timer hears nothing";

    manager->recordMode = true;
    panels->ShowPanel(PanelType::GamePlay);
    EXPECT_TRUE(hud().timePanel->activeSelf());
    EXPECT_EQ(Read("Menus/GamePlay/Time/Count"), "00.00");
    // 7.256 is rounded to two decimals and padded to two digits before the point, giving "07.26".
    game::MapRecordManager::Instance().onTimeChanged.Raise(7.256f);
    EXPECT_EQ(Read("Menus/GamePlay/Time/Count"), "07.26");
    manager->recordMode = false;
    // Showing the panel again with record mode off has to end the listening begun by the previous
    // show; otherwise the 9.0 raised next would replace "07.26" with "09.00".
    panels->ShowPanel(PanelType::GamePlay);
    game::MapRecordManager::Instance().onTimeChanged.Raise(9.0f);
    EXPECT_EQ(Read("Menus/GamePlay/Time/Count"), "07.26");
}

TEST_F(PanelTest, ALossOffersTryAgainOnTheNextFrame) {
    game::SeasonManager::Instance().lastResult = game::SeasonResult::Failed;
    panels->ShowPanel(PanelType::Finish);
    finish().UpdateFinishUi(game::GameMode::fixedLap, 4);
    EXPECT_FALSE(driver.IsVisible("Menus/Finish/TryAgain"));
    // The buttons are decided one frame after UpdateFinishUi, so TryAgain is checked on both sides
    // of this frame.
    boot.runtime().RunFrame();
    EXPECT_TRUE(driver.IsVisible("Menus/Finish/TryAgain"));
    EXPECT_EQ(Read("Menus/Finish/TryAgain/Label"), "Race again");
    EXPECT_FALSE(driver.IsVisible("Menus/Finish/NextMatch"));
    EXPECT_TRUE(driver.IsVisible("Menus/Finish/ReturnToMainMenu"));
    EXPECT_EQ(Read("Menus/Finish/Records/PersonalRecordTime"), "-") << "no time of the player's on this map";
}

TEST_F(PanelTest, AWinOffersTheNextMatchOnlyAfterTheBarFill) {
    game::SeasonManager::Instance().lastResult = game::SeasonResult::LevelCompleted;
    panels->ShowPanel(PanelType::Finish);
    // The added stage gives the bar something to fill, and NextMatch waits for it: still hidden
    // after 0.9 seconds, visible after 0.9 + 0.2 = 1.1. Without a fill, as in the loss above, one
    // frame is enough.
    finish().progressBarScript->IncreaseCompletedStageCount();
    finish().UpdateFinishUi(game::GameMode::fixedLap, 1);
    RunFor(0.9);
    EXPECT_FALSE(driver.IsVisible("Menus/Finish/NextMatch")) << "the bar is still filling";
    RunFor(0.2);
    ASSERT_TRUE(driver.IsVisible("Menus/Finish/NextMatch"));
    EXPECT_FALSE(driver.IsVisible("Menus/Finish/TryAgain"));
    ASSERT_TRUE(driver.Click("Menus/Finish/NextMatch"));
    EXPECT_EQ(manager->UserActionOnFinish(), game::FinishAction::NextLevel);
}

// With this result the return button records CompleteSeason as the player's choice, and the main
// menu is expected right after the click, with no further frame run by the test.
TEST_F(PanelTest, AfterACompletedSeasonBothButtonsCompleteIt) {
    game::SeasonManager::Instance().lastResult = game::SeasonResult::SeasonCompleted;
    panels->ShowPanel(PanelType::Finish);
    finish().UpdateFinishUi(game::GameMode::fixedLap, 1);
    boot.runtime().RunFrame();
    EXPECT_TRUE(driver.IsVisible("Menus/Finish/SeasonCompleted"));
    ASSERT_TRUE(driver.Click("Menus/Finish/ReturnToMainMenu"));
    EXPECT_EQ(manager->UserActionOnFinish(), game::FinishAction::CompleteSeason);
    EXPECT_TRUE(Shown(PanelType::MainMenu));
}

// The two orders fill the board from opposite ends. With four runners, the first across the line
// takes row 0, while the first one eliminated takes row 3 with rank "4.". Rows without a runner
// yet keep their rank and show "?" as the name.
TEST_F(PanelTest, TheLeaderboardShowsUndecidedPlacesAndTheWinnersCrown) {
    panels->ShowPanel(PanelType::Finish);
    manager->activePlayerCount = 4;
    Finished({0});  // only the player has crossed the line
    finish().ShowLapOrder();
    EXPECT_EQ(Row(0, "Name"), "Player1");
    EXPECT_TRUE(RowShows(0, "Crown"));
    EXPECT_FALSE(RowShows(0, "Rank"));
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(Row(row, "Name"), "?");
        EXPECT_EQ(Row(row, "Rank"), std::to_string(row + 1) + ".");
        EXPECT_FALSE(RowShows(row, "Crown"));
    }
    EXPECT_FALSE(driver.IsVisible("Menus/Finish/Leaderboard/Rows/Row5")) << "the board shrinks to the race";

    Finished({2});  // a battle royale's first elimination takes the bottom row
    finish().ShowEliminationOrder();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(row, "Name"), "?");
    EXPECT_EQ(Row(3, "Name"), manager->players[2]->GetPlayerName());
    EXPECT_EQ(Row(3, "Rank"), "4.");
    EXPECT_TRUE(RowShows(0, "Crown")) << "rank 1 shows the crown even undecided";
}

// Elimination order counts upwards from the last row: with two rows, player 1 lands in row 1 and
// player 2 in row 0. Player 3 would need row -1, so that runner gets a warning and the two filled
// rows stay as they are.
TEST_F(PanelTest, MoreRunnersOutThanRowsIsAWarningNotARowAboveTheBoard) {
    manager->activePlayerCount = 2;
    Finished({1, 2, 3});
    engine::LogCapture log;
    engine::Debug::SetLogEnabled(true);  // the game switched its log off at start-up
    finish().ShowEliminationOrder();
    EXPECT_EQ(Row(1, "Name"), manager->players[1]->GetPlayerName());
    EXPECT_EQ(Row(0, "Name"), manager->players[2]->GetPlayerName());
    bool warned = false;
    for (const engine::LogEntry& entry : log.entries()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on after it.
        warned |= entry.message.rfind("finishedPlayers.Count: 3 -- 1 --- 2 ---- 0", 0) == 0;
    }
    EXPECT_TRUE(warned);
}

TEST(UiTexts, NumbersAsTheScreensShowThem) {
    // The optional form drops a leading zero, trailing zeros and a zero value altogether; the
    // seconds form keeps two decimals and at least two digits before the point, so 100 is widened
    // and not cut. 12.345 as a float lies just above the half, hence 12.35 in both.
    const struct {
        float value;
        const char* optional;
        const char* seconds;
    } cases[] = {{0.0f, "", "00.00"}, {0.5f, ".5", "00.50"}, {12.345f, "12.35", "12.35"}, {100.0f, "100", "100.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::FormatOptionalDigits(c.value), c.optional) << c.value;
        EXPECT_EQ(game::FormatSeconds(c.value), c.seconds) << c.value;
    }
    EXPECT_EQ(game::EscapeRichText("a<b>c"), "a<\u200Bb>c");
}
