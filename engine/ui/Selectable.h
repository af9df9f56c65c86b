#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

// Base of the UI controls: the interactable switch and the graphic that shows the control.
// A control takes input only while it is active and enabled, interactable, and no canvas group
// above it refuses interaction.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    RectTransform* rectTransform() const;

    void Describe(FieldVisitor& v) override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void Awake() override;
};

}  // namespace engine
