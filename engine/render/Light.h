#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

ENGINE_ENUM_NAMES(LightType, "Spot", "Directional", "Point", "Area")
ENGINE_ENUM_NAMES(LightShadows, "None", "Hard", "Soft")

// A light of the scene: data the game reads and switches (shadows on and off, colour).
class Light : public Behaviour {
    ENGINE_COMPONENT(Light)

public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights, world units
    float spotAngle = 30.0f;  // degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;

    void Describe(FieldVisitor& visitor) override;
};

}  // namespace engine
