#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace game {

// An arrow sign's direction in 45-degree steps; also the index of its picture in a sprite set.
enum class ArrowDirection { cc0 = 0, cc45 = 1, cc90 = 2, cc135 = 3, cc180 = 4, cc225 = 5, cc270 = 6, cc315 = 7 };

}  // namespace game

namespace engine {
ENGINE_ENUM_NAMES(game::ArrowDirection, "cc0", "cc45", "cc90", "cc135", "cc180", "cc225", "cc270", "cc315")
}  // namespace engine

namespace game {

// An arrow sign of a level showing the running direction.
class DirectionArrow : public engine::Script {
    ENGINE_COMPONENT(DirectionArrow)

public:
    ArrowDirection direction = ArrowDirection::cc0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("direction", direction);
        v.Field("spriteRenderer", spriteRenderer);
    }

    void Start() override;
    // Shows `sprite`, fetching the renderer first when it is still missing.
    void SetArrowSprite(const std::string& sprite);
};

// Gives every arrow of a level the picture for its direction from one colour set, drawn anew each
// time the level is created.
class DirectionArrowManager : public engine::Script {
    ENGINE_COMPONENT(DirectionArrowManager)

public:
    std::vector<engine::Ref<DirectionArrow>> arrows;

    void Describe(engine::FieldVisitor& v) override { v.Field("arrows", arrows); }

    void Start() override;
    // Every arrow gets the entry of `sprites` at its direction; an arrow whose direction the set
    // does not reach keeps its picture.
    void SetArrowSprites(const std::vector<std::string>& sprites);
};

}  // namespace game
