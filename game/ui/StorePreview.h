#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class FieldVisitor;
}  // namespace engine

namespace game {

// One runner figure of the store's preview: its model number and its state machine (on the
// figure's own object).
struct StorePreviewFigure {
    int id = 0;  // the runner model number it shows
    engine::Ref<engine::Animator> anim;

    void Describe(engine::FieldVisitor& v);
};

// The store's 3-D preview figure: it becomes, wears or dances the selected item.
class StoreModelScript : public engine::Script {
    ENGINE_COMPONENT(StoreModelScript)

public:
    // The shirt material all figures share, by name in the material library.
    std::string material = "StorePreviewShirt";
    std::vector<StorePreviewFigure> characters;
    int currentCharacter = -1;  // index into characters; -1 before the first figure is known

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    // Shows only the figure with model number `id`; it becomes the current one.
    void SetActiveCharacter(int id);
    void SetCharacterTexture(const std::string& texture);
    void PlayAnimation(int danceType);
    void StopAnimation();
    // The figure's own reward button: a rewarded video, 300 gold when watched to the end.
    void Rewardcoinbtn();

    engine::Animator* current() const;
    // The shirt texture the shared material wears now.
    std::string characterTexture() const;
};

}  // namespace game
