/*
 * Holds the sprite settings of a picture and can resize its rect to the sprite's registered size.
 */
#include "engine/ui/Image.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

std::optional<Vector2> Image::nativeSize() const {
    if (sprite.empty()) return std::nullopt;
    return Sprites::Size(sprite);
}

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    const std::optional<Vector2> size = nativeSize();
    if (!size) {
        Debug::LogWarningf("image '{}': sprite '{}' has no registered size; native size not set",
                           gameObject() ? gameObject()->name() : std::string("?"), sprite);
        return;
    }
    RectTransform* rect = RectTransform::Ensure(gameObject());
    // Passing anchorMin for both anchors collapses them to one point; the position and pivot are
    // handed back as they were.
    rect->SetLayout(rect->anchorMin(), rect->anchorMin(), rect->anchoredPosition(), *size, rect->pivot());
}

void Image::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount_);
    // The visitor gets the field itself and so bypasses SetFillAmount; clamping again restores the
    // range, for example 1.5 becomes 1.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine
