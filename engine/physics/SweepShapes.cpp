#include "engine/physics/SweepShapes.h"

#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Bullet's conservative advancement: its stopping distance and iteration cap.
constexpr btScalar kTouching = btScalar(0.001);  // m
constexpr int kMaxIterations = 64;
// m^2: cores this close (0.1 mm) have no direction to separate along that rounding error would not
// turn; Bullet's penetration solve answers for them.
constexpr btScalar kCoresOverlap = btScalar(1e-8);
// m: well beyond Bullet's 1 mm stop and GJK's error, so a pair kept this far apart is never hit.
constexpr btScalar kClear = btScalar(0.01);

// A shape as a core (a point, a segment or a box) rounded by a radius, the way Bullet measures it.
struct Rounded {
    enum class Core { Segment, Box } core = Core::Segment;
    btVector3 half{0, 0, 0};  // segment: half its length along it; box: half extents
    btScalar radius = 0;
};

bool AsRounded(const btCollisionShape& shape, Rounded& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            out.half[capsule.getUpAxis()] = capsule.getHalfHeight();
            out.radius = capsule.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.core = Rounded::Core::Box;
            out.half = box.getHalfExtentsWithoutMargin();
            out.radius = box.getMargin();
            return true;
        }
        default:
            return false;
    }
}

// Closest points of the segments p0..p1 and q0..q1 (either may be a point).
void ClosestSegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                           btVector3& onP, btVector3& onQ) {
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= btScalar(0) && e <= btScalar(0)) {
        // two points
    } else if (a <= btScalar(0)) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= btScalar(0)) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            // Parallel segments: any s will do, start from p0's end.
            s = denominator > btScalar(0) ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1))
                                          : btScalar(0);
            t = (b * s + f) / e;
            if (t < btScalar(0)) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > btScalar(1)) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

// The cast's core segment centre ± half against the target's core, in the target's frame.
// False when the cores touch (no direction between them).
bool ClosestCores(const btVector3& centre, const btVector3& half, const Rounded& target, btVector3& onCast,
                  btVector3& onTarget) {
    const btVector3 p0 = centre - half;
    const btVector3 p1 = centre + half;
    if (target.core == Rounded::Core::Box) {
        const std::optional<SegmentBoxClosest> closest = ClosestSegmentBox(p0, p1, target.half);
        if (!closest) return false;
        // An equally close stretch (a capsule along a face): its middle.
        onCast = p0 + (p1 - p0) * ((closest->first + closest->last) * btScalar(0.5));
        onTarget = onCast;
        onTarget.setMax(-target.half);
        onTarget.setMin(target.half);
    } else {
        ClosestSegmentSegment(p0, p1, -target.half, target.half, onCast, onTarget);
    }
    return (onCast - onTarget).length2() > kCoresOverlap;
}

}  // namespace

bool SweepClearOfBox(const btConvexShape& cast, const btQuaternion& orientation, const btVector3& from,
                     const btVector3& to, const btCollisionShape& target, const btTransform& pose) {
    if (cast.getShapeType() != BOX_SHAPE_PROXYTYPE || target.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    // The boxes with their margins hold the rounded shapes Bullet measures.
    const btVector3 castHalf = static_cast<const btBoxShape&>(cast).getHalfExtentsWithMargin();
    const btVector3 targetHalf = static_cast<const btBoxShape&>(target).getHalfExtentsWithMargin();
    const btMatrix3x3 castBasis(orientation);
    const btMatrix3x3& targetBasis = pose.getBasis();
    const btVector3 start = from - pose.getOrigin();
    const btVector3 end = to - pose.getOrigin();
    const auto reach = [](const btMatrix3x3& basis, const btVector3& half, const btVector3& axis) {
        return half.x() * std::abs(basis.getColumn(0).dot(axis)) + half.y() * std::abs(basis.getColumn(1).dot(axis)) +
               half.z() * std::abs(basis.getColumn(2).dot(axis));
    };
    const auto apart = [&](const btVector3& axis, btScalar length) {
        const btScalar gap = reach(castBasis, castHalf, axis) + reach(targetBasis, targetHalf, axis) + kClear * length;
        const btScalar a = start.dot(axis);
        const btScalar b = end.dot(axis);
        return std::min(a, b) > gap || std::max(a, b) < -gap;
    };
    // The faces of either box, then the planes along the sweep through an edge of either.
    for (int i = 0; i < 3; ++i) {
        if (apart(targetBasis.getColumn(i), 1) || apart(castBasis.getColumn(i), 1)) return true;
    }
    const btVector3 along = end - start;
    for (int i = 0; i < 6; ++i) {
        const btVector3 axis = along.cross(i < 3 ? targetBasis.getColumn(i) : castBasis.getColumn(i - 3));
        const btScalar length2 = axis.length2();
        if (length2 > btScalar(1e-12) && apart(axis, std::sqrt(length2))) return true;
    }
    return false;
}

bool IsSweepPrimitive(const btConvexShape& cast) {
    const int type = cast.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
}

namespace {

struct Advanced {
    btScalar fraction = 0;
    btVector3 normal;    // from the still core toward the moving one
    btVector3 onMoving;  // closest points of the cores at the stop
    btVector3 onStill;
};

// Bullet's conservative advancement of a segment core (centre `start` ± `half`, moving by
// `motion`) toward a still core, in the still core's frame, with the distances in closed form.
SweepAnswer Advance(const btVector3& start, const btVector3& half, const btVector3& motion, const Rounded& still,
                    btScalar reach, Advanced& out) {
    if (motion.length2() == btScalar(0)) return SweepAnswer::Miss;  // Bullet reports nothing that does not move
    btVector3 onMoving;
    btVector3 onStill;
    if (!ClosestCores(start, half, still, onMoving, onStill)) return SweepAnswer::NotAPrimitive;
    btScalar core = (onMoving - onStill).length();
    btVector3 normal = (onMoving - onStill) / core;
    btScalar distance = core - reach;
    btScalar lambda = 0;
    btScalar last = 0;
    int iterations = 0;
    // Moving away (or along) from the start: never a hit, touching or not.
    if (-motion.dot(normal) <= SIMD_EPSILON) return SweepAnswer::Miss;
    while (distance > kTouching) {
        const btScalar closing = -motion.dot(normal);
        if (closing <= SIMD_EPSILON) return SweepAnswer::Miss;
        lambda += distance / closing;
        if (lambda > btScalar(1) || lambda < btScalar(0) || lambda <= last) return SweepAnswer::Miss;
        last = lambda;
        if (!ClosestCores(start + motion * lambda, half, still, onMoving, onStill)) return SweepAnswer::NotAPrimitive;
        core = (onMoving - onStill).length();
        normal = (onMoving - onStill) / core;
        distance = core - reach;
        if (++iterations > kMaxIterations) return SweepAnswer::Miss;
    }
    out = {lambda, normal, onMoving, onStill};
    return SweepAnswer::Hit;
}

}  // namespace

SweepAnswer SweepPrimitive(const btConvexShape& cast, const btQuaternion& orientation, const btVector3& from,
                           const btVector3& to, const btCollisionShape& target, const btTransform& pose,
                           SweepShapeHit& hit) {
    Rounded moving;
    Rounded still;
    if (!IsSweepPrimitive(cast) || !AsRounded(cast, moving) || !AsRounded(target, still))
        return SweepAnswer::NotAPrimitive;
    const btScalar reach = moving.radius + still.radius;
    Advanced stop;
    if (moving.core == Rounded::Core::Segment) {
        // In the target's frame: the cast's core centre, half axis and motion.
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 start = pose.invXform(from);
        const btVector3 motion = (to - from) * basis;  // the transposed basis turns into the frame
        const btVector3 half = quatRotate(orientation, moving.half) * basis;
        const SweepAnswer answer = Advance(start, half, motion, still, reach, stop);
        if (answer != SweepAnswer::Hit) return answer;
        hit.fraction = stop.fraction;
        hit.normal = basis * stop.normal;
        hit.point = pose(stop.onStill + stop.normal * still.radius);
        return SweepAnswer::Hit;
    }
    // A swept box against a sphere or a capsule: in the box's frame the target moves the other way.
    if (still.core == Rounded::Core::Box) return SweepAnswer::NotAPrimitive;
    const btTransform box(orientation, from);
    const btMatrix3x3& basis = box.getBasis();
    const btVector3 start = box.invXform(pose.getOrigin());
    const btVector3 motion = (from - to) * basis;
    const btVector3 half = (pose.getBasis() * still.half) * basis;
    const SweepAnswer answer = Advance(start, half, motion, moving, reach, stop);
    if (answer != SweepAnswer::Hit) return answer;
    hit.fraction = stop.fraction;
    hit.normal = basis * -stop.normal;
    // On the target's surface, where the box has come to.
    hit.point = box(stop.onMoving - stop.normal * still.radius) + (to - from) * stop.fraction;
    return SweepAnswer::Hit;
}

}  // namespace engine::detail
