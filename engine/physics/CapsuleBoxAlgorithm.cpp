#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::detail {

std::optional<SegmentBoxClosest> ClosestSegmentBox(const btVector3& from, const btVector3& to, const btVector3& half) {
    // The squared distance to the box along the segment is convex and, between the parameters where
    // the segment crosses a slab face, a quadratic: minimise each piece in closed form.
    const btVector3 along = to - from;
    std::array<btScalar, 8> cuts{};
    int count = 0;
    cuts[count++] = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == btScalar(0)) continue;
        for (const btScalar face : {-half[axis], half[axis]}) {
            const btScalar t = (face - from[axis]) / along[axis];
            if (t > btScalar(0) && t < btScalar(1)) cuts[count++] = t;
        }
    }
    cuts[count++] = 1;
    for (int i = 1; i < count; ++i) {  // at most eight: insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    }

    SegmentBoxClosest best;
    bool found = false;
    for (int piece = 0; piece + 1 < count; ++piece) {
        const btScalar begin = cuts[piece];
        const btScalar end = cuts[piece + 1];
        if (end < begin) continue;
        const btScalar middle = (begin + end) * btScalar(0.5);
        // Which side of each slab this piece is on, and the quadratic's terms.
        btScalar a = 0;  // sum of along_i^2 over the axes outside
        btScalar b = 0;  // sum of along_i * offset_i
        btVector3 side(0, 0, 0);
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar at = from[axis] + along[axis] * middle;
            if (at > half[axis]) side[axis] = 1;
            if (at < -half[axis]) side[axis] = -1;
            if (side[axis] == btScalar(0)) continue;
            a += along[axis] * along[axis];
            b += along[axis] * (from[axis] - side[axis] * half[axis]);
        }
        btScalar first = begin;
        btScalar last = end;
        if (a > btScalar(0)) first = last = std::clamp(-b / a, begin, end);  // else equally close over the piece
        const auto distanceAt = [&](btScalar t) {
            btScalar sum = 0;
            for (int axis = 0; axis < 3; ++axis) {
                const btScalar outside = std::abs(from[axis] + along[axis] * t) - half[axis];
                if (outside > btScalar(0)) sum += outside * outside;
            }
            return sum;
        };
        const btScalar squared = distanceAt(first);
        if (!found || squared < best.squaredDistance) {
            best = {first, last, squared};
            found = true;
        } else if (squared == best.squaredDistance && first <= best.last + btScalar(1e-6)) {
            best.last = std::max(best.last, last);  // a flat stretch that goes on into this piece
        }
    }
    if (!found || best.squaredDistance <= btScalar(1e-12)) return std::nullopt;
    return best;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped, btConvexPenetrationDepthSolver* deep)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      manifold_(info.m_manifold),
      swapped_(swapped),
      deep_(deep),
      info_(info) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (fallback_) {
        fallback_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(fallback_);
    }
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btVector3 axis = capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 from = boxPose.invXform(capsulePose.getOrigin() - axis);
    const btVector3 to = boxPose.invXform(capsulePose.getOrigin() + axis);
    // Bullet's box is its core rounded by the margin (edges and corners are round, which keeps a
    // runner from catching on the seam between two boxes): measure from the core, less the margin.
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();

    const std::optional<SegmentBoxClosest> closest = ClosestSegmentBox(from, to, half);
    if (!closest) {
        // The core reaches into the box: Bullet's convex algorithm, on this pair's manifold.
        if (!fallback_) {
            btCollisionAlgorithmConstructionInfo shared = info_;
            shared.m_manifold = manifold_;
            void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
            fallback_ = new (memory) btConvexConvexAlgorithm(manifold_, shared, body0, body1, deep_, 0, 3);
        }
        fallback_->processCollision(body0, body1, info, result);
    } else {
        const btScalar radius = capsule.getRadius();
        const btScalar threshold = manifold_->getContactBreakingThreshold();
        const btScalar distance = std::sqrt(closest->squaredDistance) - radius - margin;
        if (distance < threshold) {
            // One contact where one point is closest; both ends of an equally close stretch (a
            // capsule along a face) so that it rests on a line.
            const bool stretch = (closest->last - closest->first) * (to - from).length() > btScalar(1e-4);
            for (const btScalar t : {closest->first, closest->last}) {
                const btVector3 onSegment = from + (to - from) * t;
                btVector3 onBox = onSegment;
                onBox.setMax(-half);
                onBox.setMin(half);
                btVector3 normal = onSegment - onBox;  // from the box toward the capsule
                const btScalar length = normal.length();
                normal /= length;
                const btVector3 worldNormal = boxPose.getBasis() * normal;
                const btScalar depth = length - radius - margin;
                if (swapped_) {
                    // B is the capsule: the normal points from it toward the box, the point is on its surface.
                    result->addContactPoint(-worldNormal, boxPose(onSegment) - worldNormal * radius, depth);
                } else {
                    result->addContactPoint(worldNormal, boxPose(onBox + normal * margin), depth);
                }
                if (!stretch) break;
            }
        }
    }
    if (ownManifold_) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped, deep);
}

}  // namespace engine::detail
