/*
 * Checks how the race ranking turns runners' ranks into row contents. The fixture builds five
 * rows, gives their RankItems to a RankingManager and keeps direct handles to the same scene
 * objects, so the assertions read what the manager wrote. In each test the game manager is made
 * first, ResetRanking follows, and only then come SetRanking, EliminatePlayer or PlayerFinished.
 * Row index i stands for rank i + 1 throughout.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/RankItem.h"
#include "game/race/RankingManager.h"
#include "game/runner/Controller.h"
#include "tests/support/PresentationFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Controller;
using game::RankingManager;
using game::RankItem;
using presentation_test::MakeGameManager;
using presentation_test::MakeRunner;

// Plain pointers into the scene, owned by no Row. They let a test look at a marker or text
// directly instead of asking the RankingManager.
struct Row {
    RankItem* item;
    engine::Text* text;
    GameObject* last;
    GameObject* eliminated;
    GameObject* outline;
};

// The race screen's ranking: five rows, each with its name text and its three markers.
class RankingDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        auto* screen = GameObject::Create("RankingPanel");
        for (int i = 0; i < 5; ++i) {
            auto* object = GameObject::Create("Rank" + std::to_string(i + 1), screen->transform());
            Row row{};
            row.text = GameObject::Create("Name", object->transform())->AddComponent<engine::Text>();
            row.last = GameObject::Create("Last", object->transform());
            row.eliminated = GameObject::Create("Eliminated", object->transform());
            row.outline = GameObject::Create("Outline", object->transform());
            row.item = object->AddComponent<RankItem>();
            row.item->playerName = row.text;
            row.item->lastPlayerImage = row.last;
            row.item->eliminatedRed = row.eliminated;
            row.item->outlineGo = row.outline;
            // The four references are assigned before this call, so the reset works on a fully
            // wired row.
            row.item->ResetItem();
            rows.push_back(row);
        }
        display = screen->AddComponent<RankingManager>();
        // The order matters: rankItems[i] has to be the same row as rows[i], or the expected texts
        // below would be checked against the wrong rank.
        for (const Row& row : rows) display->rankItems.emplace_back(row.item);
    }

    // Runners ranked in list order: the first is the human's.
    std::vector<Controller*> MakeRunners(int count) {
        std::vector<Controller*> runners;
        for (int i = 0; i < count; ++i) {
            Controller* runner = MakeRunner(i == 0 ? "You" : "Bot" + std::to_string(i), Vector3::zero(), i, i != 0);
            // Ranks count from one while the list counts from zero, so runners[3] starts at rank
            // 4.
            runner->SetPlayerRank(i + 1);
            runners.push_back(runner);
        }
        return runners;
    }

    // One flag per row in rank order, so a whole layout compares against a single expected vector.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Row& row : rows) shown.push_back(row.item->gameObject()->activeSelf());
        return shown;
    }

    // Declared first, so it is constructed before SetUp creates any object and destroyed after the
    // members below.
    engine::Runtime runtime;
    std::vector<Row> rows;
    RankingManager* display = nullptr;
};

TEST_F(RankingDisplay, ResetShowsOneRowPerRunnerAndNoneForARunnerAlone) {
    // The instance is already set although no frame has run since the component was added.
    EXPECT_EQ(RankingManager::Instance(), display);
    struct Case {
        int runners;
        std::vector<bool> shown;
    };
    // With two or more runners the first N rows are on. A single runner has nobody to be ranked
    // against, so even row 0 stays off.
    const Case cases[] = {
        {1, {false, false, false, false, false}},
        {2, {true, true, false, false, false}},
        {4, {true, true, true, true, false}},
        {5, {true, true, true, true, true}},
    };
    game::GameManager* game = MakeGameManager({});
    for (const Case& c : cases) {
        // The runner list is empty here, so the number of rows follows activePlayerCount and not
        // the registered runners.
        game->activePlayerCount = c.runners;
        // Dirties row 0 before each reset. Without this the checks on isEliminated and the red
        // marker would hold even if the reset did nothing.
        rows[0].item->EliminatePlayer();
        display->ResetRanking();
        EXPECT_EQ(Shown(), c.shown) << c.runners << " runners";
        EXPECT_FALSE(rows[0].item->isEliminated);
        EXPECT_FALSE(rows[0].eliminated->activeSelf());
        // An id of -1 means the row shows no runner, so the next ranking pass has to fill it.
        EXPECT_EQ(rows[0].item->shownPlayerId, -1);
    }
}

TEST_F(RankingDisplay, RowsShowRankAndNameWithTheHumanOutlinedAndTheLastMarked) {
    const std::vector<Controller*> runners = MakeRunners(4);
    game::GameManager* game = MakeGameManager(runners);
    display->ResetRanking();
    // Rank order differs from list order: the human runs third.
    runners[0]->SetPlayerRank(3);
    // Runners 0 and 2 trade ranks 1 and 3, so the ranks stay a permutation of 1 to 4: Bot2, Bot1,
    // You, Bot3. Each row still has exactly one runner.
    runners[2]->SetPlayerRank(1);
    display->SetRanking();
    EXPECT_EQ(display->activePlayers.size(), 4u);

    EXPECT_EQ(rows[0].text->text, "1. Bot2");
    EXPECT_EQ(rows[1].text->text, "2. Bot1");
    EXPECT_EQ(rows[2].text->text, "3. You");
    EXPECT_EQ(rows[3].text->text, "4. Bot3");
    EXPECT_TRUE(rows[2].outline->activeSelf());
    EXPECT_EQ(rows[2].text->color, engine::Color::black());
    EXPECT_FALSE(rows[0].outline->activeSelf());
    EXPECT_EQ(rows[0].text->color, engine::Color::white());
    // Battle royale: the last of the four living runners is about to go.
    EXPECT_TRUE(rows[3].last->activeSelf());
    EXPECT_FALSE(rows[2].last->activeSelf());

    // A row keeps its runner (and its marker) until another runner takes the rank.
    runners[1]->isGamePlaying = false;
    // Three runners are left alive, which makes rank 3 the last living one. Row 2 still shows the
    // same runner, though, so neither marker moves in this pass.
    display->SetRanking();
    EXPECT_TRUE(rows[3].last->activeSelf()) << "same runner: the row is left alone";
    EXPECT_FALSE(rows[2].last->activeSelf());

    // Fixed laps: no last-runner marker.
    for (const Row& row : rows) row.item->ResetItem();
    // The rows were reset just before, so the next pass writes each of them afresh under the new
    // mode instead of skipping unchanged runners.
    game->gameMode = game::GameMode::fixedLap;
    display->SetRanking();
    // Only three runners are still playing, so rank 3 is the place battle royale would mark. That
    // makes this the row where the mode shows.
    EXPECT_FALSE(rows[2].last->activeSelf());
    EXPECT_EQ(rows[2].text->text, "3. You");
}

TEST_F(RankingDisplay, EliminationMarksTheRowBehindTheLivingAndFreezesIt) {
    const std::vector<Controller*> runners = MakeRunners(4);
    MakeGameManager(runners);
    display->ResetRanking();
    display->SetRanking();

    // Two of four eliminated: the row of rank 3 shows the eliminated mark.
    runners[2]->isGamePlaying = false;
    runners[3]->isGamePlaying = false;
    // Switched on by hand, so the check below shows that elimination itself turns the last-runner
    // marker off.
    rows[2].last->SetActive(true);
    // The row is found from the number still alive: two living runners give index 2, the first row
    // behind them.
    display->EliminatePlayer();
    EXPECT_TRUE(rows[2].item->isEliminated);
    EXPECT_TRUE(rows[2].eliminated->activeSelf());
    EXPECT_FALSE(rows[2].last->activeSelf());
    // Runner 3 is out as well, yet row 3 stays unmarked: one call marks one row.
    for (int i : {0, 1, 3}) EXPECT_FALSE(rows[i].item->isEliminated) << i;

    // Later passes leave the eliminated row as it is.
    runners[0]->SetPlayerRank(3);
    // Rank 3 now belongs to the human, so a row that still followed the ranks would read "3. You".
    runners[2]->SetPlayerRank(1);
    display->SetRanking();
    EXPECT_EQ(rows[2].text->text, "3. Bot2");

    // With every runner of five alive there is no row behind them: nothing is marked.
    const std::vector<Controller*> five = MakeRunners(5);
    // Replaces the earlier four runners, so the living count becomes five.
    game::GameManager::Instance()->players.assign(five.begin(), five.end());
    for (const Row& row : rows) row.item->ResetItem();
    // Five living runners point to index 5, one past the last row, and the call has to leave all
    // rows alone.
    display->EliminatePlayer();
    for (const Row& row : rows) EXPECT_FALSE(row.item->isEliminated);
}

TEST_F(RankingDisplay, AFinishedRowIsNotOverwrittenByLaterPasses) {
    const std::vector<Controller*> runners = MakeRunners(3);
    MakeGameManager(runners);
    display->ResetRanking();
    // The place passed in picks the row: runner 1 still holds rank 2, but finishing first puts it
    // in row 0.
    display->PlayerFinished(runners[1], 1);
    EXPECT_EQ(rows[0].text->text, "1. Bot1");
    // This flag is what keeps the later SetRanking off the row.
    EXPECT_TRUE(rows[0].item->discardUpdate);

    display->SetRanking();  // runner 0 holds rank 1 now
    EXPECT_EQ(rows[0].text->text, "1. Bot1");
    // Bot1 now appears twice, in row 0 as the finisher and here because its rank is still 2.
    EXPECT_EQ(rows[1].text->text, "2. Bot1") << "other rows still follow the ranks";
    // Place 9 would be index 8 of five rows. No assertion follows; the call just has to return.
    display->PlayerFinished(runners[2], 9);  // no such row: nothing happens
}

}  // namespace
