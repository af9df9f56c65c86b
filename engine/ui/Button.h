#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable control: a pointer click raises onClick while the button is interactable.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)

public:
    Button() = default;
    Button(const Button&) = default;

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void Describe(FieldVisitor& v) override;
};

}  // namespace engine
