/*
 * Moves a texture by reading the material's current offset each frame, adding a step and writing
 * it back. The material, not the offset field, holds the running position, so an offset set from
 * elsewhere is carried on rather than overwritten.
 */
#include "game/obstacles/ScrollTexture.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <memory>

namespace game {

namespace {

// The object's own copy of its first material, or null without a renderer or material.
std::shared_ptr<engine::Material> OwnMaterial(const engine::Component& component) {
    auto* renderer = component.GetComponent<engine::Renderer>();
    return renderer ? renderer->material() : nullptr;
}

}  // namespace

void ScrollTexture::Start() {
    const auto material = OwnMaterial(*this);
    // Only warns: Update looks the material up again, so scrolling begins if one appears later.
    if (!material) {
        engine::Debug::LogWarning(fmt::format("ScrollTexture on '{}' has no material to scroll", gameObject()->name()));
        return;
    }
    offset = material->GetTextureOffset(engine::Material::kMainTexture);
}

void ScrollTexture::Update() {
    const auto material = OwnMaterial(*this);
    if (!material) return;
    offset = material->GetTextureOffset(engine::Material::kMainTexture);
    // At speed 0.05 and a frame of 0.02 seconds the step is 0.001 texture units.
    const float step = engine::Time::deltaTime() * scrollSpeed;
    engine::Vector2 next = offset;
    if (scrollHorizontally) next.x += step;
    if (scrollVertically) next.y += step;
    if (scrollHorizontally || scrollVertically) material->SetTextureOffset(engine::Material::kMainTexture, next);
}

}  // namespace game
