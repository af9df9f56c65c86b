/*
 * Passes the common renderer fields to the visitor first, then the sprite's own settings.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(FieldVisitor& visitor) {
    Renderer::Describe(visitor);
    visitor.Field("sprite", sprite);
    visitor.Field("color", color);
    visitor.Field("flipX", flipX);
    visitor.Field("flipY", flipY);
}

}  // namespace engine
