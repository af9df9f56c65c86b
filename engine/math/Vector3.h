#pragma once

#include "engine/math/Mathf.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

// A point or direction in the engine's left-handed, y-up space (x right, z forward).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Squared distance below which two vectors compare equal: (1e-5)^2, i.e. 1e-10.
    static constexpr float kEqualSqrDistance = 1e-5f * 1e-5f;
    // Magnitude at or below which Normalize gives zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // 0 -> x, 1 -> y, 2 -> z. Any other index reads z (never out of bounds).
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // Every component is finite (no NaN, no infinity).
    bool IsFinite() const { return Mathf::IsFinite(x) && Mathf::IsFinite(y) && Mathf::IsFinite(z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit vector in the same direction, or zero when the magnitude is <= 1e-5.
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static Vector3 Normalize(const Vector3& v) {
        const float mag = v.magnitude();
        if (mag > kNormalizeEpsilon) return {v.x / mag, v.y / mag, v.z / mag};
        return zero();
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves at most maxDistanceDelta toward target, landing on it when closer than that.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        const float sqd = dx * dx + dy * dy + dz * dz;
        if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float d = std::sqrt(sqd);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta,
                current.z + dz / d * maxDistanceDelta};
    }
    // Critically damped spring toward target; never overshoots. See Mathf::SmoothDamp.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // Unsigned angle in degrees, 0..180. 0 when either vector is about zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle with the sign of the turn about axis (positive when Cross(from, to) is along axis).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Spherical interpolation: the direction turns on the great circle, the magnitude is lerped.
    // t clamped to 0..1. Degenerate cases, in order:
    //  - either vector about zero (magnitude < 1e-5: toward zero or from zero): plain Lerp;
    //  - same direction (cosine > 1 - 1e-5): plain Lerp (the arc is a line there);
    //  - opposite directions (cosine < -1 + 1e-5): turns about a fixed perpendicular of a,
    //    Perpendicular(a) below, so the path is defined.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // A unit vector perpendicular to v (v need not be unit; zero gives zero): for a mostly
    // z-pointing v it lies in the y-z plane, otherwise in the x-y plane.
    static Vector3 Perpendicular(const Vector3& v);
    // Rotates v about the unit axis by angleRad (Rodrigues).
    static Vector3 RotateAbout(const Vector3& v, const Vector3& unitAxis, float angleRad);

    // Projection on a direction (zero when onNormal is zero).
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return zero();
        const float dot = Dot(v, onNormal);
        return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
    }
    // v with its component along planeNormal removed (v itself when the normal is zero).
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon) return v;
        const float dot = Dot(v, planeNormal);
        return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
                v.z - planeNormal.z * dot / sqrMag};
    }
    // Mirrors inDirection off the plane with the (unit) normal inNormal.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    void Scale(const Vector3& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        if (sqr > maxLength * maxLength) {
            const float mag = std::sqrt(sqr);
            return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
        }
        return v;
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(const Vector3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}

// Approximate, as everywhere in the engine: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < Vector3::kEqualSqrDistance;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

// Exact: the same bits in every component (so -0 differs from 0, and a NaN equals only itself).
// For caches, whose answer must be the one a fresh computation would give.
constexpr bool BitwiseEqual(const Vector3& a, const Vector3& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace engine

// "(x, y, z)" with two decimals.
template <>
struct fmt::formatter<engine::Vector3> {
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    template <class FormatContext>
    auto format(const engine::Vector3& v, FormatContext& ctx) const {
        return fmt::format_to(ctx.out(), "({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
    }
};
