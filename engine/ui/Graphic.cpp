/*
 * Resolves what a drawable needs from its place in the hierarchy: its rect, the nearest canvas
 * above and its combined fade.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

// Without an object there are no groups to consult, so the result is the tint's own alpha.
float Graphic::EffectiveAlpha() const {
    return gameObject() ? color.a * CanvasGroup::EffectiveAlpha(*gameObject()) : color.a;
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

void Graphic::Describe(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("material", material);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
