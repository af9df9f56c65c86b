/*
 * Maps race ranks to the rows of the on-screen ranking: the runner of rank r goes to row r - 1,
 * and the row itself decides whether to accept the change. Row turns an index outside the list
 * into null, which callers skip. ResetRanking prepares the rows, SetRanking refreshes them, and
 * EliminatePlayer and PlayerFinished freeze single rows until the next reset.
 */
#include "game/race/RankingManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/race/GameManager.h"
#include "game/race/RankItem.h"
#include "game/runner/Controller.h"

namespace game {

namespace {
constexpr int kRowCount = 5;
}

void RankingManager::Describe(engine::FieldVisitor& v) {
    v.Field("rankItems", rankItems);
}

void RankingManager::Awake() {
    instance_ = this;
}

void RankingManager::OnDestroy() {
    // A newer ranking may already have replaced this one; its pointer must survive.
    if (instance_ == this) instance_ = nullptr;
}

RankItem* RankingManager::Row(int index) const {
    if (index < 0 || index >= static_cast<int>(rankItems.size())) return nullptr;
    return rankItems[static_cast<std::size_t>(index)].get();
}

void RankingManager::ResetRanking() {
    for (const engine::Ref<RankItem>& item : rankItems) {
        if (item) item->ResetItem();
    }
    const GameManager* game = GameManager::Instance();
    const int activePlayerCount = game != nullptr ? game->GetActivePlayerCount() : 0;
    for (int i = 0; i < kRowCount; ++i) {
        if (RankItem* row = Row(i)) row->gameObject()->SetActive(i < activePlayerCount);
    }
    // The loop above has just shown row 0 for a lone runner, so it is hidden again here.
    if (activePlayerCount == 1) {
        if (RankItem* row = Row(0)) row->gameObject()->SetActive(false);
    }
}

void RankingManager::SetRanking() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    const std::vector<Controller*> players = game->GetActivePlayers();
    activePlayers.assign(players.begin(), players.end());
    const int alive = game->GetLivePlayerCount();
    for (Controller* runner : players) {
        if (runner == nullptr) continue;
        const int rank = runner->GetPlayerRank();
        if (rank <= 0) continue;
        if (RankItem* row = Row(rank - 1)) row->SetPlayer(rank, runner, rank == alive);
    }
}

// Relies on the live count being lowered first: when one of 5 runners drops out, 4 remain, and
// index 4 is the row of rank 5.
void RankingManager::EliminatePlayer() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // With every row's runner still alive there is no row behind them to mark.
    if (RankItem* row = Row(game->GetLivePlayerCount())) row->EliminatePlayer();
}

void RankingManager::PlayerFinished(Controller* runner, int rank) {
    if (runner == nullptr) return;
    RankItem* row = Row(rank - 1);
    if (row == nullptr) return;
    const GameManager* game = GameManager::Instance();
    const int alive = game != nullptr ? game->GetLivePlayerCount() : 0;
    // The row must take the runner before it is frozen, since SetPlayer is ignored after
    // PlayerFinished.
    row->SetPlayer(rank, runner, rank == alive);
    row->PlayerFinished();
}

}  // namespace game
