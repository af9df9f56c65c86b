/*
 * Raises onClick for left clicks only, and only while the button is active, enabled and
 * interactable; other clicks are ignored.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Describe(FieldVisitor& v) {
    Selectable::Describe(v);
    v.Field("onClick", onClick);
}

}  // namespace engine
