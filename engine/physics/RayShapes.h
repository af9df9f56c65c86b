#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace engine::detail {

enum class RayAnswer { NotAPrimitive, Miss, Hit };

struct RayShapeHit {
    btScalar fraction = 1;      // along the segment from..to
    btVector3 normal{0, 0, 0};  // world space, unit length
};

// A ray from..to against a box, a sphere or a capsule at `pose`, in closed form (Bullet casts a
// convex shape for each ray, which costs a GJK run). A ray that starts inside misses, as Bullet's
// rays do. Other shapes are left to Bullet.
RayAnswer RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                       const btVector3& to, RayShapeHit& hit);

}  // namespace engine::detail
