#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine::detail {

// Bullet's sweep of a convex shape against a triangle mesh object, hit for hit, less the cost of
// triangles the shape cannot come near: Bullet casts against every triangle whose box meets the
// box around the whole sweep (a GJK advancement each), which for a slanted sweep is mostly
// triangles beside its path. A triangle is passed over only when the sweep's path stays farther
// from it than the shape reaches (across the triangle's plane, or its bounding radius around the
// triangle's bounding sphere), plus the margins and a centimetre. Other concave
// shapes go through Bullet's own query.
void SweepMesh(const btConvexShape& cast, const btTransform& from, const btTransform& to,
               const btCollisionObject& object, btCollisionWorld::ConvexResultCallback& callback);

}  // namespace engine::detail
