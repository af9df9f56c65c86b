/*
 * Fills the finish board in two passes: the rows are first fitted to the number of active runners,
 * then the visible rows get a rank, a name and a highlight. Both result methods start with Resize,
 * whose return value is the row count they work from. Names come from the game manager's finished
 * list, and places without a finisher get the placeholder. Without a game manager the rows are
 * hidden and no results are written.
 */
#include "game/ui/LeaderboardPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/runner/Controller.h"
#include "game/ui/UiTexts.h"

#include <fmt/format.h>

namespace game {

void LeaderboardItem::Describe(engine::FieldVisitor& v) {
    v.Field("rankText", rankText);
    v.Field("playerNameText", playerNameText);
    v.Field("crownImage", crownImage);
    v.Field("firstPlayerBgColor", firstPlayerBgColor);
    v.Field("defaultBgColor", defaultBgColor);
    v.Field("firstPlayerNameColor", firstPlayerNameColor);
    v.Field("defaultNameColor", defaultNameColor);
}

void LeaderboardItem::Awake() {
    background_ = GetComponent<engine::Image>();
}

// The highlight does not depend on the rank: both result methods pass true for a runner that is
// not an AI player, whatever place it took, and false for an undecided row. Rank 1 hides the
// number and shows the crown instead.
void LeaderboardItem::SetItem(int rank, const std::string& name, bool highlighted) {
    if (rankText) {
        rankText->text = fmt::format("{}.", rank);
        rankText->gameObject()->SetActive(rank != 1);
    }
    if (playerNameText) {
        // Escaped so that markup characters in a name are shown as text and not read as rich-text
        // tags.
        playerNameText->text = EscapeRichText(name);
        playerNameText->color = highlighted ? firstPlayerNameColor : defaultNameColor;
    }
    if (crownImage) crownImage->gameObject()->SetActive(rank == 1);
    // Looked up again because a row may be filled before its Awake has run.
    if (!background_) background_ = GetComponent<engine::Image>();
    if (background_) background_->color = highlighted ? firstPlayerBgColor : defaultBgColor;
}

void LeaderboardPanel::Describe(engine::FieldVisitor& v) {
    v.Field("leaderBoard", leaderBoard);
    v.Field("leaderBoardLayout", leaderBoardLayout);
    v.Field("leaderBoardItems", leaderBoardItems);
}

// Gives null for an index outside the list as well as for an empty entry, so one test by the
// caller covers both.
LeaderboardItem* LeaderboardPanel::Row(int index) const {
    if (index < 0 || index >= static_cast<int>(leaderBoardItems.size())) return nullptr;
    return leaderBoardItems[static_cast<std::size_t>(index)].get();
}

int LeaderboardPanel::Resize() {
    const GameManager* manager = GameManager::Instance();
    const int count = manager ? manager->GetActivePlayerCount() : 0;
    float rows = 0.0f;
    for (int i = 0; i < static_cast<int>(leaderBoardItems.size()); ++i) {
        LeaderboardItem* row = Row(i);
        if (!row) continue;
        row->gameObject()->SetActive(i < count);
        if (i < count) {
            if (const engine::RectTransform* rect = engine::RectTransform::Of(row->gameObject()))
                rows += rect->size().y;
        }
    }
    if (leaderBoard) {
        const float top = leaderBoardLayout ? static_cast<float>(leaderBoardLayout->padding.top) : 0.0f;
        const float spacing = leaderBoardLayout ? leaderBoardLayout->spacing : 0.0f;
        // There is one gap fewer than there are runners. With a top padding of 20, a spacing of 8
        // and five rows 60 high, the height is 20 + 45 + 8 * 4 + 300 = 397.
        const float height = top + kBoardExtraHeight + spacing * static_cast<float>(count - 1) + rows;
        leaderBoard->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
    int active = 0;
    for (const engine::Ref<LeaderboardItem>& row : leaderBoardItems) {
        // activeInHierarchy also depends on the parents, so rows under an inactive panel are not
        // counted. The panel has to be shown before its results are filled in.
        if (row && row->gameObject()->activeInHierarchy()) ++active;
    }
    return active;
}

void LeaderboardPanel::ShowEliminationResults() {
    const int rows = Resize();
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const auto& finished = manager->GetFinishedPlayers();
    const int count = static_cast<int>(finished.size());
    if (count > 5) engine::Debug::LogWarning("finished count more than 5! : " + std::to_string(rows - 1));
    for (int k = 0; k < count; ++k) {
        // The first entry of the finished list takes the last row. With five rows, k = 0 gives row
        // 4 and rank 5, and k = 1 gives row 3 and rank 4.
        const int row = rows - 1 - k;
        const int rank = rows - k;
        // More finished runners than rows: the row would lie above the board; warn and skip it.
        if (!Row(row)) {
            engine::Debug::LogWarning(
                fmt::format("finishedPlayers.Count: {} -- {} --- {} ---- {}", count, rows - 1, k, rank));
            continue;
        }
        const Controller* runner = finished[static_cast<std::size_t>(k)].get();
        Row(row)->SetItem(rank, runner ? runner->GetPlayerName() : std::string(), runner && !runner->isAIPlayer);
    }
    // The rows above the finished runners are still open: with five rows and two finished, rows 0
    // to 2 show ranks 1 to 3.
    for (int row = 0; row < rows - count; ++row) {
        if (!Row(row)) {
            engine::Debug::LogWarning(fmt::format("unknownPlayerCount, finishedPlayers.Count: {} -- {} --- {} ---- {}",
                                                  count, rows - 1, row, row + 1));
            continue;
        }
        Row(row)->SetItem(row + 1, kUndecided, false);
    }
}

void LeaderboardPanel::ShowLapRaceResults() {
    const int rows = Resize();
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const auto& finished = manager->GetFinishedPlayers();
    const int count = static_cast<int>(finished.size());
    // Here the list order is the rank order: k = 0 is row 0 and rank 1. Finishers beyond the
    // visible rows are left out.
    for (int k = 0; k < count && k < rows; ++k) {
        const Controller* runner = finished[static_cast<std::size_t>(k)].get();
        if (Row(k))
            Row(k)->SetItem(k + 1, runner ? runner->GetPlayerName() : std::string(), runner && !runner->isAIPlayer);
    }
    // With two finishers and five rows, rows 2 to 4 are left with ranks 3 to 5.
    for (int row = count; row < rows; ++row) {
        if (Row(row)) Row(row)->SetItem(row + 1, kUndecided, false);
    }
}

}  // namespace game
