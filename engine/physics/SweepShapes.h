#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

namespace engine::detail {

enum class SweepAnswer { NotAPrimitive, Miss, Hit };

struct SweepShapeHit {
    btScalar fraction = 1;      // along the sweep from..to
    btVector3 point{0, 0, 0};   // world space, on the hit shape's surface
    btVector3 normal{0, 0, 0};  // world space, unit length, from the hit shape toward the swept one
};

// A sphere, a capsule or a box moved without turning (its centre from..to, turned by
// `orientation`) against a box, a sphere or a capsule at `pose` (a box against a box excepted). Bullet advances the
// shape by the distance between the two until it is within 1 mm (a GJK run each time); the distances here are in closed
// form, the advancement and its stopping rules are Bullet's, so hits come at the same place: up to
// 1 mm early, none when moving away, a fraction 0 hit when starting within 1 mm and moving closer.
// Shapes whose cores overlap at the start (a penetration solve) and other shapes are left to Bullet.
SweepAnswer SweepPrimitive(const btConvexShape& cast, const btQuaternion& orientation, const btVector3& from,
                           const btVector3& to, const btCollisionShape& target, const btTransform& pose,
                           SweepShapeHit& hit);

// Whether a box moved without turning (its centre from..to, turned by `orientation`) stays more than
// a centimetre clear of a box at `pose` all the way: along some face axis of either box, or across
// the sweep and an edge of either, their shadows never come that close. Bullet's sweep of the pair stops only within 1
// mm of touching, so it would report nothing. False for other shapes, and whenever no such axis is found.
bool SweepClearOfBox(const btConvexShape& cast, const btQuaternion& orientation, const btVector3& from,
                     const btVector3& to, const btCollisionShape& target, const btTransform& pose);

// Whether SweepPrimitive may answer for this swept shape at all.
bool IsSweepPrimitive(const btConvexShape& cast);

}  // namespace engine::detail
