#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a tint, a material handle and whether pointers can hit it.
// Adds a RectTransform to its object when it wakes without one.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    std::string material;  // material handle by name ("" = the default material)
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above (null when the graphic is on none).
    Canvas* canvas() const;
    // color.a times the alphas of the canvas groups above.
    float EffectiveAlpha() const;

    void Describe(FieldVisitor& v) override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void Awake() override;
};

}  // namespace engine
