#include "engine/physics/TriggerOverlap.h"

#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

namespace {

struct Segment {
    btVector3 from;
    btVector3 to;
};

Segment CapsuleAxis(const btCapsuleShape& capsule, const btTransform& pose) {
    const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {pose.getOrigin() - half, pose.getOrigin() + half};
}

btScalar SquaredDistanceToSegment(const btVector3& point, const Segment& segment) {
    const btVector3 along = segment.to - segment.from;
    const btScalar length2 = along.length2();
    btScalar t = length2 > btScalar(0) ? (point - segment.from).dot(along) / length2 : btScalar(0);
    t = std::clamp(t, btScalar(0), btScalar(1));
    return (segment.from + along * t - point).length2();
}

// The squared distance from a point to a solid box (0 inside).
btScalar SquaredDistanceToBox(const btVector3& point, const btBoxShape& box, const btTransform& pose) {
    const btVector3 local = pose.invXform(point);
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar outside = std::abs(local[axis]) - half[axis];
        if (outside > btScalar(0)) sum += outside * outside;
    }
    return sum;
}

// Four floats side by side: the axes of one family are tested together, each lane doing the
// same operations in the same order as one test alone (the fourth lane is zero and never
// separates), so the answer is that of the tests one at a time.
using Lanes = float __attribute__((vector_size(16)));
using LaneBits = std::int32_t __attribute__((vector_size(16)));

Lanes Abs(Lanes v) {
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneBits>(v) & 0x7fffffff);
}

// Separating-axis test of two oriented boxes, the first grown by `grow` on every side.
bool BoxesOverlap(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB, const btTransform& poseB,
                  btScalar grow) {
    const btVector3 halfA = boxA.getHalfExtentsWithMargin() + btVector3(grow, grow, grow);
    const btVector3 halfB = boxB.getHalfExtentsWithMargin();
    const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());         // r[i][j] = A_i . B_j
    const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * poseA.getBasis();  // in A's frame
    // A small bias keeps parallel edges (a cross product near zero) from making a false axis.
    constexpr btScalar kParallel = btScalar(1e-6);
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) abs[i][j] = std::abs(r[i][j]) + kParallel;
    }
    const Lanes absRow[3] = {{abs[0][0], abs[0][1], abs[0][2], 0},
                             {abs[1][0], abs[1][1], abs[1][2], 0},
                             {abs[2][0], abs[2][1], abs[2][2], 0}};
    const Lanes rRow[3] = {
        {r[0][0], r[0][1], r[0][2], 0}, {r[1][0], r[1][1], r[1][2], 0}, {r[2][0], r[2][1], r[2][2], 0}};
    const Lanes halfAs = {halfA[0], halfA[1], halfA[2], 0};
    const Lanes halfBs = {halfB[0], halfB[1], halfB[2], 0};

    // A's faces, lane i: |t_i| > halfA_i + sum_j halfB_j |r_ij|.
    const Lanes absColumn[3] = {{abs[0][0], abs[1][0], abs[2][0], 0},
                                {abs[0][1], abs[1][1], abs[2][1], 0},
                                {abs[0][2], abs[1][2], abs[2][2], 0}};
    const Lanes rbA = halfB[0] * absColumn[0] + halfB[1] * absColumn[1] + halfB[2] * absColumn[2];
    LaneBits separated = Abs(Lanes{t[0], t[1], t[2], 0}) > halfAs + rbA;
    // B's faces, lane j: |t . B_j| > sum_i halfA_i |r_ij| + halfB_j.
    const Lanes raB = halfA[0] * absRow[0] + halfA[1] * absRow[1] + halfA[2] * absRow[2];
    const Lanes distanceB = t[0] * rRow[0] + t[1] * rRow[1] + t[2] * rRow[2];
    separated |= Abs(distanceB) > raB + halfBs;
    // Edge pairs A_i x B_j, lane j, with j1 = j + 1 and j2 = j + 2 (mod 3).
    const Lanes halfBNext = {halfB[1], halfB[2], halfB[0], 0};
    const Lanes halfBAfter = {halfB[2], halfB[0], halfB[1], 0};
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        const Lanes ra = halfA[i1] * absRow[i2] + halfA[i2] * absRow[i1];
        const Lanes absNext = {abs[i][1], abs[i][2], abs[i][0], 0};
        const Lanes absAfter = {abs[i][2], abs[i][0], abs[i][1], 0};
        const Lanes rb = halfBNext * absAfter + halfBAfter * absNext;
        const Lanes distance = t[i2] * rRow[i1] - t[i1] * rRow[i2];
        separated |= Abs(distance) > ra + rb;
    }
    return !(separated[0] | separated[1] | separated[2]);
}

std::optional<bool> GjkOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                               const btTransform& poseB, btScalar threshold) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return result.distance - a.getMargin() - b.getMargin() < threshold;
    }
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return std::nullopt;
}

bool Within(btScalar squaredDistance, btScalar reach) {
    return squaredDistance < reach * reach;
}

}  // namespace

std::optional<bool> ConvexOverlap(const btCollisionObject& a, const btCollisionObject& b, btScalar threshold) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    const btTransform& poseA = a.getWorldTransform();
    const btTransform& poseB = b.getWorldTransform();
    const int typeA = shapeA->getShapeType();
    const int typeB = shapeB->getShapeType();
    // Order the pair so that a sphere comes first, then a box.
    auto rank = [](int type) { return type == SPHERE_SHAPE_PROXYTYPE ? 0 : type == BOX_SHAPE_PROXYTYPE ? 1 : 2; };
    if (rank(typeB) < rank(typeA)) return ConvexOverlap(b, a, threshold);

    if (typeA == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar radius = static_cast<const btSphereShape*>(shapeA)->getRadius();
        const btVector3& centre = poseA.getOrigin();
        switch (typeB) {
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar reach = radius + static_cast<const btSphereShape*>(shapeB)->getRadius() + threshold;
                return Within((poseB.getOrigin() - centre).length2(), reach);
            }
            case BOX_SHAPE_PROXYTYPE:
                return Within(SquaredDistanceToBox(centre, *static_cast<const btBoxShape*>(shapeB), poseB),
                              radius + threshold);
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = *static_cast<const btCapsuleShape*>(shapeB);
                return Within(SquaredDistanceToSegment(centre, CapsuleAxis(capsule, poseB)),
                              radius + capsule.getRadius() + threshold);
            }
            default:
                break;
        }
    } else if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        return BoxesOverlap(*static_cast<const btBoxShape*>(shapeA), poseA, *static_cast<const btBoxShape*>(shapeB),
                            poseB, threshold);
    } else if (typeA == BOX_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE) {
        // A runner in a box volume: measured as the capsule-box contacts measure it, from the
        // box's core less its margin, in place of a GJK distance.
        const auto& box = *static_cast<const btBoxShape*>(shapeA);
        const auto& capsule = *static_cast<const btCapsuleShape*>(shapeB);
        const Segment axis = CapsuleAxis(capsule, poseB);
        const std::optional<SegmentBoxClosest> closest =
            ClosestSegmentBox(poseA.invXform(axis.from), poseA.invXform(axis.to), box.getHalfExtentsWithoutMargin());
        if (!closest) return true;
        return std::sqrt(closest->squaredDistance) - capsule.getRadius() - box.getMargin() < threshold;
    }
    return GjkOverlap(*static_cast<const btConvexShape*>(shapeA), poseA, *static_cast<const btConvexShape*>(shapeB),
                      poseB, threshold);
}

}  // namespace engine::detail
