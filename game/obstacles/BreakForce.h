#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

// Pushes a runner that enters it: the contact dispatch adds the break direction as a velocity change.
class BreakForce : public engine::Script {
    ENGINE_COMPONENT(BreakForce)

public:
    float breakPower = 0.0f;
    engine::Vector3 breakDirection;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("breakPower", breakPower);
        v.Field("breakDirection", breakDirection);
    }

    engine::Vector3 GetBreakDirection() const { return breakDirection * breakPower; }
};

}  // namespace game
