#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"

namespace game {

class Controller;
class PolePlatform;
class StateManager;

// On every runner: snaps the runner to a pole, pulls it down until it stands on the ground, and
// throws it off with the pole's exit force when it jumps.
class PoleControl : public engine::Script, public IObstacleControl {
    ENGINE_COMPONENT(PoleControl)

public:
    engine::Ref<Controller> controller;
    engine::Ref<StateManager> stateManager;
    // Copies taken at the grab.
    engine::Vector3 exitDirection;
    engine::Vector3 exitForce;
    float downForce = 0.0f;
    bool disabledXVelocity = false;

    void Describe(engine::FieldVisitor& v) override;

    void StartPole(PolePlatform& pole);
    void JumpOnPole();
    void StopControl() override;

protected:
    void Awake() override;

private:
    engine::Routine SlideDown();
    bool Grounded();
    void FlattenDepth();
};

}  // namespace game
