#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

// Draws a sprite (by name) tinted by `color`, optionally mirrored.
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)

public:
    std::string sprite;  // empty: nothing drawn
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Describe(FieldVisitor& visitor) override;
};

}  // namespace engine
