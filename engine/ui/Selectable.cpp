/*
 * Gives UI controls a rect when they wake and a single test of whether their own switch and the
 * canvas groups permit interaction.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Does not test active and enabled; UiDriver::EndEdit checks that separately.
bool Selectable::IsInteractable() const {
    return interactable && gameObject() && CanvasGroup::RefusingInteraction(*gameObject()) == nullptr;
}

RectTransform* Selectable::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
}

void Selectable::Describe(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
}

}  // namespace engine
