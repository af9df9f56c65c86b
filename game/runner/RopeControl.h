#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"

namespace game {

class Controller;
class Rope;

// Rides a runner on a rope: it climbs the swaying rope, following the segment nearest to it,
// until it jumps off or reaches a rope exit; the exit throws it with the rope's exit force.
// Sits on every runner next to its Controller.
class RopeControl : public engine::Script, public IObstacleControl {
    ENGINE_COMPONENT(RopeControl)

public:
    engine::Ref<Controller> controller;
    float ropeMultiplier = 0.0f;
    engine::Vector3 exitDirection;
    engine::Vector3 exitForce;
    bool disabledXVelocity = false;
    engine::Ref<Rope> activeRope;
    // Offset from the followed segment, mirrored by the side the runner climbs on.
    engine::Vector3 ropeOffset;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    void StartRope(Rope* rope);
    void ExitRope();
    void UpdateActiveRope(Rope* rope);
    // Ends the climb without an exit; the runner is being reset.
    void StopControl() override { StopAllRoutines(); }

private:
    void SnapToPlatform(Rope& rope);
    engine::Routine Climb();
};

}  // namespace game
