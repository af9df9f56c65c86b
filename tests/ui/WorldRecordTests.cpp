// The world-record screen on the game scene: its list of maps, the detail view and the start of a
// record attempt from it, and the end view after an attempt.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/race/Level.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceSetup.h"
#include "game/ui/UiTexts.h"
#include "game/ui/WorldRecordUi.h"
#include "tests/ui/MenuFixture.h"

#include <string>

using game::PanelType;

namespace {

// Drives the world-record screen through real clicks, panel switches and season events, then reads
// back the texts, visibility and row list that result. The fixture builds the game services on top
// of the menu scene and keeps a pointer to the screen, and a derived fixture passes in stored
// progress so that the screen starts with a history. Expected values are partly fixed, such as
// 50.30 for the first map, and partly computed through the game's own formatting and record
// functions. Map ids count from 0 while titles and row names count from 1, so id 0 is "Map 1" in
// Row1.
const std::string kList = "Menus/WorldRecord/List";
const std::string kRow1 = kList + "/Grid/Row1";
const std::string kDetail = "Menus/WorldRecord/Detail";
const std::string kEnd = "Menus/WorldRecord/End";

// A percentage as the screen shows it.
std::string Percent(float value) {
    // The sign comes before the digits. A value of 0 formats to no digits at all, so it leaves a
    // bare "%".
    std::string text("%");
    text += game::FormatOptionalDigits(value);
    return text;
}

// Hands `past` to the base fixture, whose constructor runs before the services are created here,
// then lets the scene run briefly before a test looks at it. The default constructor passes an
// empty function, which gives a player with no progress.
class WorldRecordTest : public game::testing::MenuTest {
protected:
    WorldRecordTest() : WorldRecordTest([] {}) {}
    explicit WorldRecordTest(const std::function<void()>& past) : MenuTest(past) {
        game::CreateGameServices();
        screen = panels->worldRecordUi.get();
        RunFor(0.1);
    }

    int Interstitials() const {
        // -1 marks a missing ad manager, which keeps it apart from a manager that has had 0
        // requests.
        return game::AdManager::instance ? game::AdManager::instance->interstitialRequests() : -1;
    }
    float ListHeight() const { return screen->gridParent->sizeDelta().y; }
    // The grid also holds one row that stands for no map. It has to stay the last child, so a map
    // row added later must go in before it.
    bool FixedRowLast() const {
        const engine::Transform* grid = screen->gridParent->transform();
        return grid->GetChild(grid->childCount() - 1) == screen->passSeasonItem->transform();
    }

    // Borrowed from `panels`, which owns the screen; don't delete it here.
    game::WorldRecordUi* screen = nullptr;
};

TEST_F(WorldRecordTest, AFreshPlayerSeesOneRowForTheCurrentMapWithoutATime) {
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->recordItems.size(), 1u);
    EXPECT_EQ(screen->recordItems[0]->mapId, 0);
    EXPECT_EQ(Read(kRow1 + "/Title"), "Map 1");
    EXPECT_EQ(Read(kRow1 + "/WorldRecord"), "50.30");
    EXPECT_EQ(Read(kRow1 + "/PersonalRecord"), "-");
    EXPECT_EQ(Read(kRow1 + "/Percentage"), "-");
    EXPECT_EQ(Read(kRow1 + "/WorldRecordTitle"), game::UiText("worldRecord"));
    EXPECT_FALSE(driver.IsVisible(kRow1 + "/MapPicture/Lock"));
    // The list grows by 440 for each map row on top of a constant 580, so one row gives 1020, two
    // give 1460 and three give 1900.
    EXPECT_EQ(ListHeight(), 440.0f + 580.0f);
    EXPECT_TRUE(FixedRowLast());
}

TEST_F(WorldRecordTest, ANewSeasonAddsItsMapOnceAndShowingRefreshesTheTimes) {
    // Completion has to be stored before the event is raised, because the new season's map depends
    // on it: with map 0 done, the season moves on to map 1.
    game::ProgressPrefs::AddCompletedMapIDsToPrefs(0);
    game::SeasonManager::Instance().RaiseSeasonChanged();
    RunFor(0.05);
    ASSERT_EQ(screen->recordItems.size(), 2u);
    EXPECT_EQ(screen->recordItems[1]->mapId, 1);
    EXPECT_EQ(Read(kList + "/Grid/Row2/Title"), "Map 2");
    EXPECT_EQ(Read(kList + "/Grid/Row2/WorldRecord"), "45.50");
    EXPECT_EQ(ListHeight(), 2 * 440.0f + 580.0f);
    EXPECT_TRUE(FixedRowLast());

    // Every map completed: the season replays a listed map, which gets no second row.
    for (int map = 1; map < static_cast<int>(manager->mapList.size()); ++map)
        game::ProgressPrefs::AddCompletedMapIDsToPrefs(map);
    game::SeasonManager::Instance().RaiseSeasonChanged();
    EXPECT_EQ(screen->recordItems.size(), 2u);

    // 45.5 equals the world record shown for this map, so the gap is exactly 0. The record changes
    // in memory only, and the row keeps its old text until the panel is shown.
    game::MapRecordManager::Instance().GetRecords().SetBestTime(1, 45.5f);
    EXPECT_EQ(Read(kList + "/Grid/Row2/PersonalRecord"), "-") << "until the screen shows again";
    panels->ShowPanel(PanelType::WorldRecord);
    EXPECT_EQ(Read(kList + "/Grid/Row2/PersonalRecord"), "45.50");
    EXPECT_EQ(Read(kList + "/Grid/Row2/Percentage"), "%") << "level with the record: 0 shows as nothing";
}

// Gives the screen a player with two finished maps, so its list is filled from stored progress
// instead of by a season event.
class StoredPastTest : public WorldRecordTest {
protected:
    StoredPastTest()
        : WorldRecordTest([] {
              // Maps 1 and 2 completed, the first one in 55 s.
              game::ProgressPrefs::AddCompletedMapIDsToPrefs(0);
              game::ProgressPrefs::AddCompletedMapIDsToPrefs(1);
              game::LevelRecordData records;
              records.SetBestTime(0, 55.0f);
              game::MapRecordManager::Instance().SaveRecords(records);
          }) {}
};

TEST_F(StoredPastTest, CompletedMapsComeFirstThenTheCurrentOne) {
    ASSERT_EQ(screen->recordItems.size(), 3u);
    // Ids 0 and 1 are the completed maps and 2 is the season's current one, so row order and id
    // order agree.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(screen->recordItems[static_cast<std::size_t>(k)]->mapId, k);
    EXPECT_EQ(Read(kList + "/Grid/Row3/Title"), "Map 3");
    EXPECT_EQ(Read(kRow1 + "/PersonalRecord"), "55.00");
    // Taken from the manager's own calculation, so this checks that the row shows that figure for
    // 55 s against 50.30 s, not the formula itself.
    const float behind = manager->worldRecord.GetPercentBehindRecord(0, 55.0f);
    EXPECT_EQ(Read(kRow1 + "/Percentage"), Percent(behind));
    EXPECT_EQ(ListHeight(), 3 * 440.0f + 580.0f);
}

TEST_F(WorldRecordTest, TheButtonsMoveBetweenTheViewsAndTheMenu) {
    ASSERT_TRUE(driver.Click("Menus/MainMenu/MainPanel/RecordButton"));
    ASSERT_TRUE(Shown(PanelType::WorldRecord));
    EXPECT_TRUE(driver.IsVisible(kRow1 + "/Title"));
    EXPECT_FALSE(driver.IsVisible(kDetail + "/WorldRecord"));

    ASSERT_TRUE(driver.Click(kRow1));
    EXPECT_EQ(screen->selectedMapId, 0);
    EXPECT_TRUE(driver.IsVisible(kDetail + "/WorldRecord"));
    EXPECT_FALSE(driver.IsVisible(kRow1 + "/Title")) << "only the detail view shows";
    EXPECT_EQ(Read(kDetail + "/WorldRecord"), "50.30");
    EXPECT_EQ(Read(kDetail + "/PersonalRecord"), "-");
    EXPECT_EQ(Read(kDetail + "/Percentile"), "-");
    EXPECT_EQ(screen->searchMapImage->sprite, "map1");

    ASSERT_TRUE(driver.Click(kDetail + "/BackButton"));
    EXPECT_TRUE(driver.IsVisible(kRow1 + "/Title"));
    const int before = Interstitials();
    // Going back takes two steps: the detail view returns to the list, and only the list's button
    // leaves for the main menu.
    ASSERT_TRUE(driver.Click(kList + "/BackButton"));
    EXPECT_TRUE(Shown(PanelType::MainMenu));
    EXPECT_EQ(Interstitials(), before) << "the list's own back button asks for no advertisement";
}

TEST_F(WorldRecordTest, ALockedRowTakesNoClick) {
    game::RecordMapItem* row = screen->recordItems[0].get();
    // The fourth argument, false, locks the row. Showing the panel afterwards refreshes the times
    // but must leave the lock in place.
    row->SetItem(0, 0, "map1", false, screen->deactiveMapSprite);
    panels->ShowPanel(PanelType::WorldRecord);
    EXPECT_TRUE(driver.IsVisible(kRow1 + "/MapPicture/Lock"));
    EXPECT_EQ(row->mapImage->sprite, "");
    // The click's result is ignored on purpose; what counts is that the detail view stays hidden.
    driver.Click(kRow1);
    EXPECT_FALSE(driver.IsVisible(kDetail + "/WorldRecord"));
    // Unlocking the same row and clicking again shows that the lock alone had stopped the first
    // click.
    row->SetUnlocked(screen->activeMapSprite, "map1");
    ASSERT_TRUE(driver.Click(kRow1));
    EXPECT_TRUE(driver.IsVisible(kDetail + "/WorldRecord"));
}

TEST_F(WorldRecordTest, BreakingTheRecordAsksForAnInterstitialAndStartsARecordRace) {
    int searches = 0;
    const auto token = game::GameManager::StartSearchingEvent.Add([&] { ++searches; });
    panels->ShowPanel(PanelType::WorldRecord);
    // Opens the detail view for map 0 directly, without going through a click on its row.
    screen->SetSearchPanel(0);
    const int before = Interstitials();
    ASSERT_TRUE(driver.Click(kDetail + "/BreakRecord"));
    EXPECT_EQ(Interstitials(), before + 1);
    EXPECT_TRUE(manager->IsInRecordMode());
    EXPECT_EQ(manager->GetActivePlayerCount(), 1);
    // The race doesn't open within the click: the panel is Empty first, and GamePlay appears only
    // after the game has run for a moment.
    EXPECT_EQ(panels->CurrentPanel(), PanelType::Empty);
    RunFor(0.05);
    EXPECT_EQ(panels->CurrentPanel(), PanelType::GamePlay);
    ASSERT_TRUE(manager->currentLevel);
    EXPECT_EQ(manager->currentMapIndex, 0);
    EXPECT_EQ(manager->GetCurrentGameMode(), game::GameMode::fixedLap);
    EXPECT_EQ(searches, 0) << "a record attempt has no search";
    // The handler holds a reference to the local `searches`, so it must not stay registered once
    // this test has returned.
    game::GameManager::StartSearchingEvent.Remove(token);
}

// The end view after a record run of `run` seconds, with `best` the stored best after it (the run
// itself when it was the best) and map 1's record of 50.30 s.
struct EndCase {
    float run;
    float best;
    bool banner;
    // Null when no banner is expected; it is read only if `banner` is true.
    const char* bannerKey;
};

TEST_F(WorldRecordTest, TheEndViewNamesANewBestAndANewWorldRecord) {
    const EndCase cases[] = {
        {52.0f, 52.0f, true, "newPersonelRecord"},  // equal to the best: a new personal record
        {49.0f, 49.0f, true, "newWorldRecord"},     // and under the world record
        {50.3f, 50.3f, true, "newPersonelRecord"},  // level with the world record is not under it
        {53.0f, 52.0f, false, nullptr},             // slower than the best
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.run);
        game::LevelRecordData records;
        // The best is stored before the end view opens, as the view compares the run with it. A
        // run of 52 against a stored 52 therefore counts as a new best, while 53 against 52 does
        // not.
        records.SetBestTime(0, c.best);
        game::MapRecordManager::Instance().SaveRecords(records);
        game::MapRecordManager::Instance().elapsedTime = c.run;
        // No row was clicked, so the map whose records the end view shows has to be set by hand.
        screen->selectedMapId = 0;
        panels->ShowPanel(PanelType::WorldRecord);
        // Called after ShowPanel, so that the end view replaces the list within the panel already
        // on screen.
        screen->SetEndPanel();
        EXPECT_TRUE(driver.IsVisible(kEnd + "/FinishTime"));
        EXPECT_FALSE(driver.IsVisible(kRow1 + "/Title"));
        EXPECT_EQ(Read(kEnd + "/FinishTime"), game::FormatSeconds(c.run));
        EXPECT_EQ(Read(kEnd + "/WorldRecord"), "50.30");
        EXPECT_EQ(Read(kEnd + "/PersonalRecord"), game::FormatSeconds(c.best));
        // Measured from the stored best, not from the run: in the last case it uses 52, although
        // the finish time reads 53.
        EXPECT_EQ(Read(kEnd + "/Percentile"), Percent(manager->worldRecord.GetPercentBehindRecord(0, c.best)));
        EXPECT_EQ(screen->newBestBanner->activeSelf(), c.banner);
        if (c.banner) {
            EXPECT_EQ(Read(kEnd + "/NewBest/Text"), game::UiText(c.bannerKey));
        }
    }
    // The last case leaves the end view open. Its back button goes straight to the main menu and
    // asks for one interstitial, unlike the list's button.
    const int before = Interstitials();
    ASSERT_TRUE(driver.Click(kEnd + "/BackButton"));
    EXPECT_EQ(Interstitials(), before + 1);
    EXPECT_TRUE(Shown(PanelType::MainMenu));
    EXPECT_FALSE(driver.IsVisible(kEnd + "/FinishTime"));
}

}  // namespace
