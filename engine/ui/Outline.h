#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// An outline drawn around the graphic of the same object (colour and offset only: no drawing).
class Outline : public Behaviour {
    ENGINE_COMPONENT(Outline)

public:
    Outline() = default;
    Outline(const Outline&) = default;

    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 effectDistance = Vector2(1.0f, -1.0f);
    bool useGraphicAlpha = true;

    void Describe(FieldVisitor& v) override {
        v.Field("effectColor", effectColor);
        v.Field("effectDistance", effectDistance);
        v.Field("useGraphicAlpha", useGraphicAlpha);
    }
};

}  // namespace engine
