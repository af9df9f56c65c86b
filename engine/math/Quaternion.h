#pragma once

#include "engine/math/Vector3.h"

#include <fmt/format.h>

namespace engine {

// A rotation. Left-handed, y up: forward = rotation * (0, 0, 1), and a positive angle about an
// axis turns clockwise when looking along the axis (Euler(0, 90, 0) * forward == right).
// The default value is all zero, not identity: objects may hold it, and it rotates nothing.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Dot product above which two quaternions compare equal.
    static constexpr float kEqualDot = 0.999999f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Turns about z, then x, then y (degrees): AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // angle in degrees about axis (any length); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation whose forward is along forward and whose up lies in the plane of forward and
    // up (on up's side). A zero forward gives identity. When forward is parallel to up (or up is
    // zero) there is no plane: the result is FromToRotation(Vector3::forward(), forward), the
    // smallest turn that points forward there (looking straight down, up ends up forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The smallest rotation taking the direction of from to that of to. Either zero gives
    // identity; opposite directions turn 180 degrees about Vector3::Perpendicular(from).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The conjugate over the squared norm; the all-zero quaternion stays zero.
    static Quaternion Inverse(const Quaternion& q);

    // Interpolations take the short way round (the sign of b is flipped when Dot(a, b) < 0).
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegreesDelta (negative turns away), landing on to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees between two rotations, 0..180; 0 when they compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit length; a quaternion too small to scale (the all-zero one) gives identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }

    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is the same
    // rotation (possibly as the negated quaternion, see operator==). At x = +-90 (gimbal lock)
    // z reads 0 and y carries the whole turn about the vertical.
    Vector3 eulerAngles() const;
    // Angle in degrees (0..360) and unit axis; identity and the zero quaternion give 0 about right.
    void ToAngleAxis(float& angle, Vector3& axis) const;
};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates a point (expects a unit quaternion; the all-zero one leaves the point as it is).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) {
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

// Equal when Dot(a, b) > 0.999999, with no absolute value: q and -q are the same rotation but
// compare unequal. Game code compares rotations this way, so keep the sign in mind.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > Quaternion::kEqualDot;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace engine

// "(x, y, z, w)" with five decimals.
template <>
struct fmt::formatter<engine::Quaternion> {
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    template <class FormatContext>
    auto format(const engine::Quaternion& q, FormatContext& ctx) const {
        return fmt::format_to(ctx.out(), "({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
    }
};
