#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <optional>

namespace engine::detail {

// Whether two objects with convex shapes are closer than `threshold` (or overlap): the test a
// trigger pair needs, without contact points. Boxes, spheres and capsules among themselves have
// direct tests; other convex pairs go through GJK on their cores. Box against box grows one box
// by the threshold, so near edges and corners it answers yes up to about 1.7 thresholds apart.
// Empty when GJK gives no answer.
std::optional<bool> ConvexOverlap(const btCollisionObject& a, const btCollisionObject& b, btScalar threshold);

}  // namespace engine::detail
