/*
 * Chooses which of a runner's character models is shown, binds the controller's animator handle to
 * it and switches the icons on that model. The id comes from the skin manager for a computer
 * runner and from the store for a human, and the icon methods work on the activeCharacter which
 * that choice leaves behind. While activeCharacter is null they do nothing, so a model has to be
 * activated before an icon can show.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/common/RaceServices.h"
#include "game/runner/AiSkinManager.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/Controller.h"

namespace game {

int Controller::ChooseCharacterId() {
    if (isAIPlayer) {
        const AiSkinManager* skins = AiSkinManager::Instance();
        activeCharacterTypeId = skins ? skins->GetCharacterId() : 0;
    } else if (const StoreApi* store = StoreApi::Instance()) {
        activeCharacterTypeId = store->CharacterInUse();
    }
    // Without a store the human keeps the character chosen last.
    return activeCharacterTypeId;
}

void Controller::ActivateCharacterModel() {
    int index = ChooseCharacterId();
    if (characters.empty()) return;
    // The id is used directly as an index: with three models, 0 to 2 are accepted, while 3 or -1
    // falls back to the first model.
    if (index < 0 || index >= static_cast<int>(characters.size())) {
        engine::Debug::LogWarningf("character {} is not among the {} models of {}; the first one is used", index,
                                   characters.size(), gameObject()->name());
        index = 0;
    }
    activeCharacterIndex = index;
    // All models are disabled before the chosen one is enabled, so a repeated call after a change
    // of character does not leave the previous one active.
    for (const auto& character : characters) {
        if (character) character->SetDisableCharacter();
    }
    activeCharacter = characters[static_cast<std::size_t>(index)];
    // An empty slot clears the animator handle too, so that it does not go on driving the previous
    // character's animator.
    if (!activeCharacter) {
        anim.Reset();
        return;
    }
    activeCharacter->SetActiveCharacter(playerMaterial);
    anim = activeCharacter->GetAnim();
}

void Controller::SetupCharacter() {
    ActivateCharacterModel();
    UpdatePlayerPosition();
}

void Controller::ShowCrown() {
    if (!activeCharacter) return;
    activeCharacter->SetCrownState(true);
    activeCharacter->SetSkullState(false);
    activeCharacter->SetRankState(false);
}

void Controller::ShowSkull() {
    if (!activeCharacter) return;
    activeCharacter->SetCrownState(false);
    activeCharacter->SetSkullState(true);
    activeCharacter->SetRankState(false);
}

void Controller::HideRankIcons() {
    if (!activeCharacter) return;
    activeCharacter->SetCrownState(false);
    activeCharacter->SetSkullState(false);
    activeCharacter->SetRankState(false);
}

}  // namespace game
