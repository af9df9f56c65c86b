/*
 * Draws one of three colour sets when the level starts and hands each arrow the picture at its
 * direction's index. Setting a picture looks up a missing renderer itself, so the manager does not
 * depend on an arrow's own Start having run first.
 */
#include "game/obstacles/DirectionArrow.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/common/RaceServices.h"

namespace game {

void DirectionArrow::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void DirectionArrow::SetArrowSprite(const std::string& sprite) {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->sprite = sprite;
}

void DirectionArrowManager::Start() {
    const int colour = engine::Random::RangeInclusive(0, 2);
    const ThemeArrowsApi* themes = ThemeArrowsApi::Instance();
    if (!themes) {
        engine::Debug::LogWarning("DirectionArrowManager: no theme manager; the arrows keep their pictures");
        return;
    }
    SetArrowSprites(themes->ArrowSprites(colour));
}

void DirectionArrowManager::SetArrowSprites(const std::vector<std::string>& sprites) {
    for (const engine::Ref<DirectionArrow>& ref : arrows) {
        DirectionArrow* arrow = ref.get();
        if (!arrow) continue;
        const auto index = static_cast<std::size_t>(arrow->direction);
        // A set of four sprites covers cc0 to cc135; an arrow at cc180 has index 4, so it is
        // logged and skipped while the others still get their pictures.
        if (index >= sprites.size()) {
            engine::Debug::LogWarning("DirectionArrowManager: no arrow sprite for direction " + std::to_string(index));
            continue;
        }
        arrow->SetArrowSprite(sprites[index]);
    }
}

}  // namespace game
