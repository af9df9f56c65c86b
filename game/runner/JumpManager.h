#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/runner/RidingControls.h"

namespace game {

class Controller;

// The jump dispatcher of a runner: decides whether a jump is allowed and, by the runner's state,
// makes a plain jump or hands it to the riding control for the obstacle's own exit.
class JumpManager : public engine::Script {
    ENGINE_COMPONENT(JumpManager)

public:
    engine::Ref<Controller> controller;
    // The runner's riding controls, fetched from this object at creation.
    RidingControls riding;

    void Awake() override;

    // Whether a jump or an obstacle exit took place.
    bool Jump();
    void NomalJump(float jumpPower);
    void SwingJump(const engine::Vector3& force);
    void RopeJump(const engine::Vector3& force);
};

}  // namespace game
