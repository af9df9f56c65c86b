#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

// Base of every obstacle a runner rides or bounces on: where the runner goes after leaving it.
class PlatformBase : public engine::Script {
    ENGINE_COMPONENT(PlatformBase)

public:
    // The runner's move force is switched off on leaving, so the exit impulse alone carries it.
    bool disabledXVelocity = false;
    // The runner's move direction after leaving (for a swing, the sign of x picks the release side;
    // for a slide, the direction while sliding).
    engine::Vector3 exitDirection;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("disabledXVelocity", disabledXVelocity);
        v.Field("exitDirection", exitDirection);
    }

    engine::Vector3 GetExitDirection() const { return exitDirection; }
};

// Marks a ramp in level data; no race logic tests for it.
class Ramp : public PlatformBase {
    ENGINE_COMPONENT(Ramp)
};

// Every riding control that runs a timed ride; the racer controller stops them all on a reset.
class IObstacleControl {
public:
    virtual void StopControl() = 0;

protected:
    ~IObstacleControl() = default;
};

// Trigger markers: entering RopeExit while on a rope ends the ride; LadderExit likewise for ladders.
class RopeExit : public engine::Script {
    ENGINE_COMPONENT(RopeExit)
};

class LadderExit : public engine::Script {
    ENGINE_COMPONENT(LadderExit)
};

}  // namespace game
