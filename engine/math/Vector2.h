/*
 * Provides two-dimensional vector arithmetic, interpolation, angles and text formatting, almost
 * all of it inline on two floats. Operations return new values, apart from the compound
 * assignments, the member Normalize() and SmoothDamp, which updates the caller's velocity.
 * SmoothDamp borrows the Vector3 version by setting z to 0. Equality is approximate while
 * normalising has its own length limit, so the two tolerances should not be confused.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

// A 2-D point or direction (screen, UI, stick input).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Squared distance below which two vectors compare equal: (1e-5)^2, i.e. 1e-10.
    static constexpr float kEqualSqrDistance = 1e-5f * 1e-5f;
    // Compared with a plain length, unlike kEqualSqrDistance, which is compared with a squared
    // one.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr Vector3 ToVector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // 0 -> x; any other index reads y (never out of bounds).
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    // Writing follows the same rule as reading: an index of 5 changes y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // There is no check for zero; IEEE division then gives infinities or NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // Needs no square root, so it is the cheaper choice for comparing lengths.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit vector in the same direction, or zero when the magnitude is <= 1e-5.
    Vector2 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static Vector2 Normalize(const Vector2& v) {
        const float mag = v.magnitude();
        // Very short vectors become zero because their direction is mostly rounding noise, so
        // callers must be ready for a result that is not unit length.
        if (mag > kNormalizeEpsilon) return {v.x / mag, v.y / mag};
        return zero();
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // t outside 0..1 extrapolates along the line: from (0, 0) to (4, 2), t = 1.5 gives (6, 3).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y;
        const float sqd = dx * dx + dy * dy;
        // Returning target itself makes arrival exact, and the zero test prevents a division by
        // zero below. The sign check is needed because squaring would make a negative step look
        // like a positive one.
        if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        const float d = std::sqrt(sqd);
        // A step of 2 from (0, 0) toward (3, 4) has d = 5 and gives (1.2, 1.6). A negative step
        // moves away from target.
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta};
    }
    // Critically damped spring toward target; never overshoots. See Mathf::SmoothDamp.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        // The velocity is both input and output: callers keep it between calls and pass it back
        // in, since the spring's motion continues from it.
        Vector3 velocity = currentVelocity.ToVector3();
        const Vector3 r =
            Vector3::SmoothDamp(current.ToVector3(), target.ToVector3(), velocity, smoothTime, maxSpeed, deltaTime);
        currentVelocity = Vector2(velocity);
        return Vector2(r);
    }
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float deltaTime) {
        // An infinite maxSpeed leaves the speed unlimited.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is about zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // The product of the two lengths, taken with a single square root.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from (x right, y up).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2-D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90, and
        // the reverse gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        // Expects a unit normal, since its length is not divided out. (1, -1) against (0, 1) has
        // dot -1 and factor 2, and comes back as (1, 1).
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Comparing squares leaves the square root for vectors that are too long. (6, 8) limited
        // to 5 has magnitude 10 and becomes (3, 4); shorter ones return unchanged.
        if (sqr > maxLength * maxLength) {
            const float mag = std::sqrt(sqr);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        // Works on each component alone, so the result may equal neither input: (1, 5) and (3, 2)
        // give (1, 2).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(const Vector2& a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(const Vector2& a, float s) {
    return {a.x / s, a.y / s};
}

// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // (0, 0) and (0.000005, 0) compare equal, at a squared distance of 2.5e-11. Such equality does
    // not chain: a == b and b == c do not imply a == c, which makes it unfit for hashing or
    // ordered keys. A NaN component compares unequal, even to itself.
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < Vector2::kEqualSqrDistance;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

}  // namespace engine

// "(x, y)" with two decimals.
template <>
struct fmt::formatter<engine::Vector2> {
    // Consumes nothing, so only a plain {} placeholder works; a format specification such as
    // {:.3f} is an error.
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    template <class FormatContext>
    auto format(const engine::Vector2& v, FormatContext& ctx) const {
        // Vectors that differ can print alike: 0.001 and 0.004 both show as 0.00.
        return fmt::format_to(ctx.out(), "({:.2f}, {:.2f})", v.x, v.y);
    }
};
