/*
 * Supplies four-component float arithmetic with no state beyond the components themselves.
 * Compound operators change a vector in place, while the free operators and static functions
 * return new values. Lengths, normalising and the approximate comparison rest on the sum of
 * squares over all four components, so w counts in them as much as x, y and z.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

// Four floats: matrix rows and columns, homogeneous points, colours as vectors.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Kept squared so that operator== can compare a sum of squares without taking a root.
    static constexpr float kEqualSqrDistance = 1e-5f * 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it; a homogeneous point whose w is not 1 must be divided by the
    // caller first.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // 0..3 -> x, y, z, w; any other index reads w (never out of bounds).
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    // A write through an index outside 0..3 changes w.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // The divisor is not checked: zero gives infinities or NaN rather than zero.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float mag = magnitude();
        // The strict test keeps a zero vector from being divided by zero; a NaN magnitude fails it
        // too and gives zero.
        if (mag > 1e-5f) return {x / mag, y / mag, z / mag, w / mag};
        return zero();
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // A t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8, where Lerp
    // stops at 6.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(const Vector4& a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator/(const Vector4& a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}

// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // A NaN in any component makes the comparison false, so such a vector is unequal even to
    // itself.
    const Vector4 d = a - b;
    return Vector4::Dot(d, d) < Vector4::kEqualSqrDistance;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

}  // namespace engine
