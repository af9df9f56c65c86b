#pragma once

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "game/controllers/locomotion/PlayerPorts.h"

namespace controllers::test {

// Stands in for the ledge controller, under its registered name.
class LedgeClimbController : public engine::Script, public LedgeClimbState {
    ENGINE_COMPONENT(LedgeClimbController)

public:
    bool grabBackOn = true;
    bool canGrabBackOn() const override { return grabBackOn; }
};

}  // namespace controllers::test
