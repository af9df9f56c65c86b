#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

#include <optional>

class btConvexPenetrationDepthSolver;
class btPersistentManifold;

namespace engine::detail {

// Where a segment (a capsule's core) comes closest to a solid box (half extents `half`, in the
// box's frame): the segment parameters `first`..`last` of the stretch that is closest (equal when
// one point is), and the squared distance. Empty when the segment touches or enters the box.
struct SegmentBoxClosest {
    btScalar first = 0;  // segment parameters, 0..1
    btScalar last = 0;
    btScalar squaredDistance = 0;
};
std::optional<SegmentBoxClosest> ClosestSegmentBox(const btVector3& from, const btVector3& to, const btVector3& half);

// Contact points between a capsule and a box in closed form: runners stand and run on boxes, and
// Bullet's general convex test (GJK) costs most of the step there. When the capsule's core
// reaches into the box the pair goes through Bullet's convex algorithm with its penetration solve.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped, btConvexPenetrationDepthSolver* deep);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btConvexPenetrationDepthSolver* deepSolver, bool swappedPair) : deep(deepSolver) {
            m_swapped = swappedPair;
        }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btConvexPenetrationDepthSolver* deep;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    bool swapped_ = false;  // body 0 is the box
    btConvexPenetrationDepthSolver* deep_ = nullptr;
    btCollisionAlgorithm* fallback_ = nullptr;  // made on the first deep contact
    btCollisionAlgorithmConstructionInfo info_;
};

}  // namespace engine::detail
