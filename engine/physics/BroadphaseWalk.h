#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

namespace engine::detail {

// A cast as the broadphase walk sees it: a ray from `from` along `along`, its node boxes grown by
// the swept shape's box around its centre (`low`, `high`; zero for a ray).
class BroadphaseCast {
public:
    // Rays and sweeps take their unit direction as Bullet's world ray and world sweep do.
    static BroadphaseCast Ray(const btVector3& from, const btVector3& to);
    static BroadphaseCast Sweep(const btVector3& from, const btVector3& to, const btVector3& low,
                                const btVector3& high);

    // Calls visit(object) for every object whose node box the cast meets, in the order Bullet's
    // broadphase ray walk reports them (the moving set, then the fixed one; each by a stack that
    // takes a node's second child first), until visit returns false. Subtrees deeper than
    // `StackDepth` are walked by recursion, in the same order (Bullet's stacks start at 128).
    template <int StackDepth = 128, class Visit>
    void Walk(const btDbvtBroadphase& broadphase, Visit&& visit) const;

private:
    BroadphaseCast(const btVector3& from, const btVector3& direction, const btVector3& along, const btVector3& low,
                   const btVector3& high);

    template <bool Grown, int StackDepth, class Visit>
    bool WalkTree(const btDbvtNode* root, Visit& visit) const;

    // Bullet's btRayAabb2 on the node's box grown by the cast's, same operations in the same order;
    // the near and far faces of each axis are picked once per cast, not per node.
    template <bool Grown>
    [[gnu::always_inline]] inline bool Enters(const btDbvtNode& node) const;

    btScalar from_[3];
    btScalar inverse_[3];
    // Per axis: the index (0..2 the box's minimum, 4..6 its maximum) of the face entered first and
    // of the one left, and what the cast's box takes off each (a minimum less its high corner).
    int near_[3];
    int far_[3];
    btScalar nearGrow_[3];
    btScalar farGrow_[3];
    bool grown_;
    btScalar length_;  // m: node boxes entered beyond it are passed by
};

// Out of the node loop, so that the shape work does not take the loop's registers.
template <class Visit>
[[gnu::noinline]] bool VisitLeaf(Visit& visit, const btDbvtNode& leaf) {
    return visit(static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf.data)->m_clientObject));
}

template <int StackDepth, class Visit>
void BroadphaseCast::Walk(const btDbvtBroadphase& broadphase, Visit&& visit) const {
    if (grown_) {
        if (WalkTree<true, StackDepth>(broadphase.m_sets[0].m_root, visit))
            WalkTree<true, StackDepth>(broadphase.m_sets[1].m_root, visit);
    } else if (WalkTree<false, StackDepth>(broadphase.m_sets[0].m_root, visit)) {
        WalkTree<false, StackDepth>(broadphase.m_sets[1].m_root, visit);
    }
}

template <bool Grown>
inline bool BroadphaseCast::Enters(const btDbvtNode& node) const {
    // The box is its minimum then its maximum corner, four floats each.
    const auto* box = reinterpret_cast<const btScalar*>(&node.volume);
    const auto face = [&](int axis, bool nearFace) {
        const btScalar bound = nearFace ? box[near_[axis]] : box[far_[axis]];
        const btScalar grown = Grown ? bound - (nearFace ? nearGrow_[axis] : farGrow_[axis]) : bound;
        return (grown - from_[axis]) * inverse_[axis];
    };
    btScalar tmin = face(0, true);
    btScalar tmax = face(0, false);
    const btScalar tymin = face(1, true);
    const btScalar tymax = face(1, false);
    if ((tmin > tymax) || (tymin > tmax)) return false;
    if (tymin > tmin) tmin = tymin;
    if (tymax < tmax) tmax = tymax;
    const btScalar tzmin = face(2, true);
    const btScalar tzmax = face(2, false);
    if ((tmin > tzmax) || (tzmin > tmax)) return false;
    if (tzmin > tmin) tmin = tzmin;
    if (tzmax < tmax) tmax = tzmax;
    return (tmin < length_) && (tmax > btScalar(0));
}

template <bool Grown, int StackDepth, class Visit>
bool BroadphaseCast::WalkTree(const btDbvtNode* root, Visit& visit) const {
    static_assert(StackDepth >= 2);
    if (!root) return true;
    // A copy the walk keeps in registers: the visits may write anywhere.
    const BroadphaseCast cast = *this;
    const btDbvtNode* stack[StackDepth];
    int size = 0;
    stack[size++] = root;
    do {
        const btDbvtNode* node = stack[--size];
        if (!cast.Enters<Grown>(*node)) continue;
        if (!node->isinternal()) {
            if (!VisitLeaf(visit, *node)) return false;
        } else if (size + 2 <= StackDepth) [[likely]] {
            stack[size++] = node->childs[0];
            stack[size++] = node->childs[1];
        } else if (!WalkTree<Grown, StackDepth>(node->childs[1], visit) ||
                   !WalkTree<Grown, StackDepth>(node->childs[0], visit)) {
            // The two subtrees as the stack would have taken them: the second child's first.
            return false;
        }
    } while (size > 0);
    return true;
}

}  // namespace engine::detail
