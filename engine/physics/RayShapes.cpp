/*
 * Intersects a line segment with a box, sphere or capsule by solving for the entry point directly.
 * RayPrimitive moves both ends of the segment into the shape's local frame, picks the solver by
 * Bullet shape type and turns the resulting normal back to world space. The solvers work on origin
 * + t * along with along left at full length, so t is already the fraction of the segment. The
 * capsule solver combines a cylinder test with the sphere solver, run once for each cap. No state
 * is kept between calls.
 */
#include "engine/physics/RayShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// Infinity loses every "earlier than" comparison, so a missed part of a shape never replaces a
// real hit.
constexpr btScalar kNoHit = std::numeric_limits<btScalar>::infinity();

// Entry of the ray origin + t * along into a solid box of half extents `half` (local frame).
RayAnswer RayBox(const btVector3& half, const btVector3& origin, const btVector3& along, btScalar& t,
                 btVector3& normal) {
    if (std::abs(origin.x()) <= half.x() && std::abs(origin.y()) <= half.y() && std::abs(origin.z()) <= half.z())
        return RayAnswer::Miss;  // starts inside
    btScalar enter = -kNoHit;
    btScalar leave = kNoHit;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them: it misses if it runs outside
        // them, and otherwise the axis sets no limit. This also avoids dividing by zero.
        if (along[axis] == btScalar(0)) {
            if (std::abs(origin[axis]) > half[axis]) return RayAnswer::Miss;
            continue;
        }
        btScalar near = (-half[axis] - origin[axis]) / along[axis];
        btScalar far = (half[axis] - origin[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        // The entering face is the one whose slab is entered last.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
    }
    // The ray hits only if it enters the last slab before leaving the first, within the segment.
    // With half extents 1, origin (-3, 0, 0) and along (4, 0, 0), x gives enter 0.5 and leave 1,
    // so t is 0.5 and the normal is (-1, 0, 0).
    if (enterAxis < 0 || enter > leave || enter < btScalar(0) || enter > btScalar(1)) return RayAnswer::Miss;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[enterAxis] = along[enterAxis] > btScalar(0) ? btScalar(-1) : btScalar(1);
    return RayAnswer::Hit;
}

// First t in [0, 1] at which origin + t * along meets the sphere (centre, radius) from outside.
btScalar RaySphereEntry(const btVector3& centre, btScalar radius, const btVector3& origin, const btVector3& along) {
    const btVector3 offset = origin - centre;
    const btScalar a = along.length2();
    // This is half the usual linear coefficient, so the factors 2 and 4 drop out of the quadratic
    // formula below.
    const btScalar b = offset.dot(along);
    const btScalar c = offset.length2() - radius * radius;
    // Rejects a zero-length ray, which would divide by zero, and a start inside or on the sphere.
    if (a == btScalar(0) || c <= btScalar(0)) return kNoHit;
    const btScalar discriminant = b * b - a * c;
    if (discriminant < btScalar(0)) return kNoHit;
    // The smaller root is the entry. Radius 1 at the origin, origin (-3, 0, 0) and along (4, 0, 0)
    // give a = 16, b = -12, c = 8 and t = (12 - 4) / 16 = 0.5.
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    return t >= btScalar(0) && t <= btScalar(1) ? t : kNoHit;
}

RayAnswer RayCapsule(const btCapsuleShape& capsule, const btVector3& origin, const btVector3& along, btScalar& t,
                     btVector3& normal) {
    const int up = capsule.getUpAxis();
    const btScalar radius = capsule.getRadius();
    // This is half the distance between the cap centres; the caps reach one radius beyond it.
    const btScalar halfHeight = capsule.getHalfHeight();
    btVector3 axis(0, 0, 0);
    axis[up] = 1;
    // Starts inside: within the radius of the core segment.
    const btScalar axial0 = std::clamp(origin[up], -halfHeight, halfHeight);
    if ((origin - axis * axial0).length2() <= radius * radius) return RayAnswer::Miss;

    btScalar best = kNoHit;
    btVector3 bestNormal(0, 0, 0);
    // The side: the infinite cylinder, where the point lies between the cap centres.
    const btVector3 flatOrigin = origin - axis * origin[up];
    const btVector3 flatAlong = along - axis * along[up];
    const btScalar a = flatAlong.length2();
    // A ray along the capsule's axis has no sideways part and can only enter through a cap.
    if (a > btScalar(0)) {
        const btScalar b = flatOrigin.dot(flatAlong);
        const btScalar c = flatOrigin.length2() - radius * radius;
        const btScalar discriminant = b * b - a * c;
        // A start within the infinite cylinder but beyond the capsule's end is left to the caps as
        // well.
        if (c > btScalar(0) && discriminant >= btScalar(0)) {
            const btScalar side = (-b - std::sqrt(discriminant)) / a;
            const btScalar height = origin[up] + along[up] * side;
            if (side >= btScalar(0) && side <= btScalar(1) && std::abs(height) <= halfHeight) {
                best = side;
                bestNormal = (flatOrigin + flatAlong * side) / radius;
            }
        }
    }
    // The caps: a sphere entry inside the side part comes after the side entry, so the earliest wins.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        const btVector3 centre = axis * end;
        // With radius and half height 0.5, a ray from 3 above the centre with along -4 meets the
        // upper cap at t = 0.5 and the lower one at 0.75; the upper cap is kept.
        const btScalar cap = RaySphereEntry(centre, radius, origin, along);
        if (cap < best) {
            best = cap;
            bestNormal = (origin + along * cap - centre) / radius;
        }
    }
    if (best == kNoHit) return RayAnswer::Miss;
    t = best;
    normal = bestNormal;
    return RayAnswer::Hit;
}

}  // namespace

RayAnswer RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                       const btVector3& to, RayShapeHit& hit) {
    const int type = shape.getShapeType();
    // The casts below rely on this check. Capsules along x, y and z share one type, and RayCapsule
    // reads the axis from the shape.
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
        return RayAnswer::NotAPrimitive;
    const btVector3 origin = pose.invXform(from);
    const btVector3 along = pose.invXform(to) - origin;
    btScalar t = 0;
    btVector3 normal(0, 0, 0);
    RayAnswer answer = RayAnswer::Miss;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE:
            // The margin is included because the core box alone is smaller than the real one.
            answer = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), origin, along, t, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            t = RaySphereEntry(btVector3(0, 0, 0), radius, origin, along);
            if (t != kNoHit) {
                normal = (origin + along * t) / radius;
                answer = RayAnswer::Hit;
            }
            break;
        }
        default:
            answer = RayCapsule(static_cast<const btCapsuleShape&>(shape), origin, along, t, normal);
            break;
    }
    // The caller's hit is written only for a real hit and keeps its old contents otherwise.
    if (answer != RayAnswer::Hit) return answer;
    hit.fraction = t;
    // A normal is a direction, so only the rotation is applied, not the position.
    hit.normal = (pose.getBasis() * normal).normalized();
    return RayAnswer::Hit;
}

}  // namespace engine::detail
