#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    const Vector3 originalTo = target;

    // Limit the distance covered in one call to maxSpeed * smoothTime.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) {
        const float mag = std::sqrt(sqrMag);
        change = Vector3(change.x / mag * maxChange, change.y / mag * maxChange, change.z / mag * maxChange);
    }
    target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never pass the target: stop on it, at rest.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

Vector3 Vector3::Perpendicular(const Vector3& v) {
    constexpr float kInvSqrt2 = 0.70710678f;
    if (Mathf::Abs(v.z) > kInvSqrt2 * v.magnitude()) {
        return Normalize(Vector3(0.0f, -v.z, v.y));
    }
    return Normalize(Vector3(-v.y, v.x, 0.0f));
}

Vector3 Vector3::RotateAbout(const Vector3& v, const Vector3& k, float angleRad) {
    const float c = std::cos(angleRad);
    const float s = std::sin(angleRad);
    return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1.0f - c));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float aMag = a.magnitude();
    const float bMag = b.magnitude();
    // Toward zero or from zero: there is no direction to turn, so move on a line.
    if (aMag < kNormalizeEpsilon || bMag < kNormalizeEpsilon) return LerpUnclamped(a, b, t);

    const float dot = Dot(a, b) / (aMag * bMag);
    // Same direction: the arc is a line.
    if (dot > 1.0f - kNormalizeEpsilon) return LerpUnclamped(a, b, t);

    const float magnitude = aMag + (bMag - aMag) * t;
    const Vector3 aUnit = a / aMag;
    Vector3 axis;
    float angle;
    if (dot < -1.0f + kNormalizeEpsilon) {
        // Opposite directions: any perpendicular works; take the fixed one so the path is defined.
        axis = Perpendicular(aUnit);
        angle = Mathf::PI * t;
    } else {
        axis = Normalize(Cross(aUnit, b / bMag));  // unit inputs: |cross| = sin(angle) is not tiny here
        angle = std::acos(dot) * t;
    }
    return RotateAbout(aUnit, axis, angle) * magnitude;
}

}  // namespace engine
