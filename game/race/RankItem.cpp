/*
 * Draws one ranking row for the runner it is handed and guards it with three pieces of state: the
 * id of the runner shown, the eliminated flag and the finished flag. SetPlayer leaves the row
 * alone when any of them says it is settled. Within this class, only ResetItem clears the flags
 * and lets the row take a runner again.
 */
#include "game/race/RankItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/runner/Controller.h"

#include <fmt/format.h>

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

void RankItem::Describe(engine::FieldVisitor& v) {
    v.Field("playerName", playerName);
    v.Field("lastPlayerImage", lastPlayerImage);
    v.Field("eliminatedRed", eliminatedRed);
    v.Field("outlineGo", outlineGo);
}

void RankItem::Awake() {
    ResetItem();
}

void RankItem::SetPlayer(int rank, Controller* racer, bool isLast) {
    // The id check keeps repeated ranking passes cheap: the text is formatted again only when
    // another runner takes this rank.
    if (racer == nullptr || isEliminated || discardUpdate || racer->playerID == shownPlayerId) return;
    shownPlayerId = racer->playerID;
    const bool human = !racer->isAIPlayer;
    if (engine::Text* text = playerName.get()) {
        text->text = fmt::format("{}. {}", rank, racer->GetPlayerName());
        text->color = human ? engine::Color::black() : engine::Color::white();
    }
    SetShown(outlineGo, human);
    const GameManager* game = GameManager::Instance();
    // Without a game manager the row is treated as battle royale, so the last-place marker still
    // follows isLast.
    const GameMode mode = game != nullptr ? game->GetCurrentGameMode() : GameMode::battleRoyale;
    if (mode == GameMode::battleRoyale) SetShown(lastPlayerImage, isLast);
}

void RankItem::EliminatePlayer() {
    SetShown(eliminatedRed, true);
    SetShown(lastPlayerImage, false);
    isEliminated = true;
}

void RankItem::PlayerFinished() {
    discardUpdate = true;
}

void RankItem::ResetItem() {
    SetShown(eliminatedRed, false);
    SetShown(outlineGo, false);
    SetShown(lastPlayerImage, false);
    isEliminated = false;
    discardUpdate = false;
    shownPlayerId = -1;
}

}  // namespace game
