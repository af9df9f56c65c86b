#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace game {

// A capsule collider as the two centres of its caps and its radius, in world space.
struct CapsuleEnds {
    engine::Vector3 point0;
    engine::Vector3 point1;
    float radius = 0.0f;  // m
};

// Queries shaped like a collider.
class PhysicsExtensions {
public:
    // The capsule's world ends: radius and height scaled by the object's world scale, the axis the
    // object's own right, up or forward; a capsule shorter than its diameter is a sphere. An axis
    // other than 0, 1 or 2 gives a point of radius 0 at the centre.
    static CapsuleEnds CapsuleWorldEnds(const engine::CapsuleCollider& capsule);
    static std::vector<engine::Collider*> OverlapCapsuleCollider(const engine::CapsuleCollider& capsule, int layerMask,
                                                                 engine::QueryTriggerInteraction triggers);
};

}  // namespace game
