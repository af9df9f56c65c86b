#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace controllers {

// Shuttles its object between two local positions, resting at each end, and optionally turns it
// by a fixed angle per fixed step. Riders are carried by their own component
// (MovingPlatformController_Standalone), which knows platforms by tag alone.
class MovingPlatform : public engine::Script {
    ENGINE_COMPONENT(MovingPlatform)

public:
    struct Movement {
        engine::Vector3 startPosition;         // m, local
        engine::Vector3 endPosition;           // m, local
        float movementSpeed = 3.0f;            // m/s
        float waitingTimeBeforeMoving = 1.0f;  // s of rest at each end (0.02 per fixed step)
        bool startMovingImmediately = true;    // no rest before the first move
        void Describe(engine::FieldVisitor& v);
    };

    struct Rotation {
        engine::Vector3 rotationDirection;  // degrees per fixed step about the own x, y and z axes
        bool onlyRotateWhenMoving = false;
        void Describe(engine::FieldVisitor& v);
    };

    MovingPlatform() = default;
    MovingPlatform(const MovingPlatform&) = default;

    Movement movement;
    Rotation rotation;
    bool movingToEnd = false;
    float waitTimer = 0.0f;  // s, 0.02 per fixed step; reset on arrival

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Turn();
};

}  // namespace controllers
