#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

// A trigger marker in a level: a runner that passes it takes this move direction.
class DirectionCheck : public engine::Script {
    ENGINE_COMPONENT(DirectionCheck)

public:
    engine::Vector3 MoveDirection;

    void Describe(engine::FieldVisitor& v) override { v.Field("MoveDirection", MoveDirection); }
};

}  // namespace game
