/*
 * Fills and empties one search slot, keeping its name text, its runner and its visible character
 * model in step. SetPlayer can be repeated with a new name, since it sets the state of each model
 * afresh.
 */
#include "game/ui/SearchingPlayer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/runner/Controller.h"

namespace game {

void SlotCharacter::Describe(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("model", model);
}

void SearchingPlayer::Describe(engine::FieldVisitor& v) {
    v.Field("playerName", playerName);
    v.Field("playerMotor", playerMotor);
    v.Field("characters", characters);
    v.Field("playerNameColor", playerNameColor);
    v.Field("opponentNameColor", opponentNameColor);
}

void SearchingPlayer::SetPlayer(const std::string& name) {
    Controller* racer = playerMotor.get();
    if (playerName) {
        playerName->text = name;
        playerName->color = racer && racer->isAIPlayer ? opponentNameColor : playerNameColor;
    }
    if (racer) racer->SetPlayer(name);
    // Without a runner the id is -1, which hides each model with a non-negative id. With a runner
    // whose character is 2, only models with id 2 stay visible.
    const int shown = racer ? racer->GetActiveCharacterId() : -1;
    for (SlotCharacter& character : characters) {
        if (character.model) character.model->SetActive(character.id == shown);
    }
}

void SearchingPlayer::ResetPlayer() {
    for (SlotCharacter& character : characters) {
        if (character.model) character.model->SetActive(false);
    }
    if (playerName) playerName->text.clear();
}

}  // namespace game
