/*
 * Switches between the store's preview figures, dresses them and starts or stops their dances.
 * SetActiveCharacter moves currentCharacter, and the animation calls reach their figure through
 * current(), doing nothing when it yields none. The shirt sits in one shared material, so it stays
 * on when the figure changes.
 */
#include "game/ui/StorePreview.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "game/services/AdPlacements.h"

namespace game {

void StorePreviewFigure::Describe(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("anim", anim);
}

void StoreModelScript::Describe(engine::FieldVisitor& v) {
    v.Field("material", material);
    v.Field("characters", characters);
}

void StoreModelScript::Awake() {
    if (currentCharacter < 0 && !characters.empty()) currentCharacter = 0;
}

void StoreModelScript::SetActiveCharacter(int id) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
        engine::Animator* anim = characters[i].anim.get();
        const bool match = characters[i].id == id;
        if (anim) anim->gameObject()->SetActive(match);
        // Keeps the position in the list, not the id: with ids 4, 7 and 9, id 7 gives index 1. An
        // id that matches no figure hides them all and leaves the index as it was.
        if (match) currentCharacter = static_cast<int>(i);
    }
}

void StoreModelScript::SetCharacterTexture(const std::string& texture) {
    engine::MaterialLibrary::Current().Get(material)->SetMainTexture(texture);
}

std::string StoreModelScript::characterTexture() const {
    const auto shared = engine::MaterialLibrary::Current().Find(material);
    return shared ? shared->mainTexture() : std::string();
}

engine::Animator* StoreModelScript::current() const {
    if (currentCharacter < 0 || currentCharacter >= static_cast<int>(characters.size())) return nullptr;
    return characters[static_cast<std::size_t>(currentCharacter)].anim.get();
}

void StoreModelScript::PlayAnimation(int danceType) {
    engine::Animator* anim = current();
    if (!anim) return;
    // The parameter is set before the state is entered, so the dance begins with the chosen type.
    anim->SetFloat("DanceType", static_cast<float>(danceType));
    anim->Play("Dance Tree", 0, 0.0f);
}

void StoreModelScript::StopAnimation() {
    if (engine::Animator* anim = current()) anim->Play("Idle", 0, 0.0f);
}

void StoreModelScript::Rewardcoinbtn() {
    AdPlacements::StorePreviewReward();
}

}  // namespace game
