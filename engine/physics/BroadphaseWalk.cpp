#include "engine/physics/BroadphaseWalk.h"

namespace engine::detail {

BroadphaseCast BroadphaseCast::Ray(const btVector3& from, const btVector3& to) {
    btVector3 direction = to - from;
    direction.normalize();
    return BroadphaseCast(from, direction, to - from, btVector3(0, 0, 0), btVector3(0, 0, 0));
}

BroadphaseCast BroadphaseCast::Sweep(const btVector3& from, const btVector3& to, const btVector3& low,
                                     const btVector3& high) {
    const btVector3 along = to - from;
    const btVector3 direction = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
    return BroadphaseCast(from, direction, along, low, high);
}

BroadphaseCast::BroadphaseCast(const btVector3& from, const btVector3& direction, const btVector3& along,
                               const btVector3& low, const btVector3& high)
    : grown_(!low.isZero() || !high.isZero()) {
    static_assert(sizeof(btDbvtAabbMm) == 2 * sizeof(btVector3), "a node box is its two corners");
    // As Bullet's callbacks set up the walk: a zero component walks as a very large inverse.
    for (int axis = 0; axis < 3; ++axis) {
        from_[axis] = from[axis];
        inverse_[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
        // Bullet's bounds: [0] the minimum less the cast's high corner, [1] the maximum less its low one.
        const bool backward = inverse_[axis] < btScalar(0);
        near_[axis] = backward ? 4 + axis : axis;
        far_[axis] = backward ? axis : 4 + axis;
        nearGrow_[axis] = backward ? low[axis] : high[axis];
        farGrow_[axis] = backward ? high[axis] : low[axis];
    }
    length_ = direction.dot(along);
}

}  // namespace engine::detail
