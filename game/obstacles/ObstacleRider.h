#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// What the obstacles themselves do to a runner that touches them: move it, turn it, scale its
// speed and jumps. The racer controller (a layer above) implements it.
class ObstacleRider {
public:
    virtual engine::Transform* RiderBody() const = 0;
    virtual void SetMoveDirection(const engine::Vector3& direction) = 0;
    // While the runner is inside a force area: speed and jump power scaled, wall direction off.
    virtual void ApplyAreaForce(float speedFactor, float jumpFactor, bool wallFlag) = 0;

protected:
    ~ObstacleRider() = default;
};

}  // namespace game
