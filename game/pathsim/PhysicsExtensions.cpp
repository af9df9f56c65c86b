/*
 * Turns a capsule collider into the world-space form that the physics overlap query takes, and
 * runs that query. CapsuleWorldEnds does the geometry; OverlapCapsuleCollider passes its result
 * straight on, so both agree on scaling and on the sphere case. No state is kept between calls.
 */
#include "game/pathsim/PhysicsExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

CapsuleEnds PhysicsExtensions::CapsuleWorldEnds(const engine::CapsuleCollider& capsule) {
    const engine::Transform& transform = *capsule.transform();
    const Vector3 centre = transform.TransformPoint(capsule.center());
    const Vector3 lossy = transform.lossyScale();
    // A mirrored object has a negative scale; the absolute value keeps radius and height from
    // turning negative.
    const Vector3 scale(std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z));
    float radius = 0.0f;
    float height = 0.0f;
    Vector3 axis;
    switch (capsule.direction()) {
        case 0:
            radius = capsule.radius() * std::max(scale.y, scale.z);
            height = capsule.height() * scale.x;
            axis = transform.right();
            break;
        case 1:
            // Only the two axes across the capsule widen it, and the larger one wins. With radius
            // 0.5, height 2 and scale (3, 1, 1) along up, the radius is 1.5 and the height stays
            // 2.
            radius = capsule.radius() * std::max(scale.x, scale.z);
            height = capsule.height() * scale.y;
            axis = transform.up();
            break;
        case 2:
            radius = capsule.radius() * std::max(scale.x, scale.y);
            height = capsule.height() * scale.z;
            axis = transform.forward();
            break;
        default:
            break;
    }
    // In that example 2 < 3, so half the height less the radius is -0.5. Without the zero axis the
    // ends would cross over and lie 1 m apart instead of meeting at the centre.
    if (height < radius * 2.0f) axis = Vector3::zero();
    const Vector3 half = axis * (height * 0.5f - radius);
    return CapsuleEnds{centre + half, centre - half, radius};
}

std::vector<engine::Collider*> PhysicsExtensions::OverlapCapsuleCollider(const engine::CapsuleCollider& capsule,
                                                                         int layerMask,
                                                                         engine::QueryTriggerInteraction triggers) {
    const CapsuleEnds ends = CapsuleWorldEnds(capsule);
    return engine::Physics::OverlapCapsule(ends.point0, ends.point1, ends.radius, layerMask, triggers);
}

}  // namespace game
