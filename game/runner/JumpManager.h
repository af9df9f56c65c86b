#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

class Controller;
class LadderControl;
class PoleControl;
class RopeControl;
class SwingControl;
class ZiplineControl;

// The jump dispatcher of a runner: decides whether a jump is allowed and, by the runner's state,
// makes a plain jump or hands it to the riding control for the obstacle's own exit.
class JumpManager : public engine::Script {
    ENGINE_COMPONENT(JumpManager)

public:
    engine::Ref<Controller> controller;
    // The riding controls' references are added here by the helpers that build them.
    engine::Ref<SwingControl> swingControl;
    engine::Ref<RopeControl> ropeControl;
    engine::Ref<PoleControl> poleControl;
    engine::Ref<LadderControl> ladderControl;
    engine::Ref<ZiplineControl> ziplineControl;

    void Awake() override;

    // Whether a jump or an obstacle exit took place.
    bool Jump();
    void NomalJump(float jumpPower);
    void SwingJump(const engine::Vector3& force);
    void RopeJump(const engine::Vector3& force);
};

}  // namespace game
