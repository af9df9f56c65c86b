#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btTransform.h>

namespace engine::detail {

// Conversions between engine values and Bullet's. Both use the same quaternion algebra, so the
// engine's left-handed conventions carry over unchanged.
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The all-zero quaternion (the engine's default value) rotates nothing: it maps to identity.
inline btQuaternion ToBt(const Quaternion& q) {
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f) return btQuaternion::getIdentity();
    return btQuaternion(q.x, q.y, q.z, q.w).normalized();
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

inline bool SameBits(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& ma = a.getBasis();
    const btMatrix3x3& mb = b.getBasis();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (ma[r][c] != mb[r][c]) return false;
        }
    }
    return a.getOrigin().x() == b.getOrigin().x() && a.getOrigin().y() == b.getOrigin().y() &&
           a.getOrigin().z() == b.getOrigin().z();
}

}  // namespace engine::detail
