/*
 * Builds, blends and decodes rotations, converting between degrees, axes, direction vectors and
 * quaternions. LookRotation assembles an orthonormal basis for FromBasis, or falls back to
 * FromToRotation when up gives no usable right vector. The clamped interpolations only limit t and
 * hand over to the unclamped ones, and RotateTowards uses Angle to turn a step in degrees into
 * such a t. No function keeps state between calls. Many formulas rest on a unit quaternion holding
 * the sine and cosine of half the rotation angle.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Degrees brought into [0, 360) as a float (a value just below 360 that rounds up reads 0).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and the next line lifts it
    // to 270.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into 0
    return f;
}

// The rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // The branches pick a component large enough to divide by, since a divisor near zero would
    // magnify rounding. With trace > 0, trace + 1 is 4w squared, so s is 1 / (4w) and 0.25 / s
    // gives w back: the identity basis has trace 3, s = 0.25, w = 1. Elsewhere s is four times the
    // largest of x, y and z.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first. eulerAngles() decodes this same product, so the two orders
    // have to change together.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // Half the angle goes in: 90 about up gives half = 45 degrees and the result (0, 0.7071, 0,
    // 0.7071).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // The operand order matters: up (0, 1, 0) with f (0, 0, 1) yields right (1, 0, 0). Swapped, r
    // and then u would both change sign, turning the result upside down.
    const Vector3 r = Vector3::Cross(up.normalized(), f).normalized();
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    // In double: near-opposite directions need the small 1 + cos term to be accurate.
    double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
    const double aLen = std::sqrt(ax * ax + ay * ay + az * az);
    const double bLen = std::sqrt(bx * bx + by * by + bz * bz);
    if (aLen <= Vector3::kNormalizeEpsilon || bLen <= Vector3::kNormalizeEpsilon) return identity();
    ax /= aLen;
    ay /= aLen;
    az /= aLen;
    bx /= bLen;
    by /= bLen;
    bz /= bLen;
    // The cross product has length sin(angle) and w is 1 + cos(angle), which are in the ratio of
    // the half angle's sine to its cosine. Normalising the four numbers therefore gives the
    // quaternion without trigonometry: (1, 0, 0) to (0, 1, 0) has cz = 1, w = 1, hence (0, 0,
    // 0.7071, 0.7071).
    const double w = 1.0 + (ax * bx + ay * by + az * bz);
    if (w < 1e-14) {
        // Opposite: half a turn about a fixed perpendicular.
        const Vector3 axis = Vector3::Perpendicular(from);
        // A w of 0 means 180 degrees. The cross product vanishes for opposite directions, so it
        // could not supply the axis.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double n = std::sqrt(cx * cx + cy * cy + cz * cz + w * w);
    return {static_cast<float>(cx / n), static_cast<float>(cy / n), static_cast<float>(cz / n),
            static_cast<float>(w / n)};
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    // Dividing by the squared norm makes q times its inverse the identity even off unit length: w
    // = 2 alone gives n = 4 and an inverse w of 0.5.
    const float n = Dot(q, q);
    if (n == 0.0f) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion c = b;
    // b and -b are the same rotation, so flipping the sign picks the shorter arc. At t = 1 the
    // result is then -b, which operator== treats as different from b.
    if (dot < 0.0f) {
        dot = -dot;
        c = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    // Rounding can also lift dot slightly above 1, where acos would give NaN; this branch catches
    // that case.
    if (dot > 0.9995f) {
        // Nearly the same rotation: the arc is a line (and sin(theta) would vanish).
        wa = 1.0f - t;
        wb = t;
    } else {
        // theta is half the angle between the rotations. For two that are 90 degrees apart it is
        // 45 degrees, and t = 0.5 gives both weights 0.541.
        const float theta = std::acos(dot);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize({a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float s = Dot(a, b) < 0.0f ? -t : t;
    const float r = 1.0f - t;
    return Normalize({a.x * r + b.x * s, a.y * r + b.y * s, a.z * r + b.z * s, a.w * r + b.w * s});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Besides snapping to the target, this keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as the same rotation, and the cap at 1 keeps acos in
    // its domain. Rotations closer than about 0.16 degrees pass kEqualDot and read 0.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > kEqualDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-20) return Vector3::zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;

    // Entries of the rotation matrix R = Ry * Rx * Rz. Row 1 is (cx*sz, cx*cz, -sx).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    constexpr double kRad2Deg = 57.29577951308232;
    // This is the absolute cosine of x, so ex lies in -90..90 before wrapping; -30 comes out as
    // 330.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 3e-4) {
        // Both arguments carry the same positive factor cosX, which cancels in atan2.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock (x within ~0.02 degrees of +-90): y and z turn about the same line, and
        // the entries that would separate them are mostly rounding noise; put it all in y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const double s = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
    if (s < 1e-12) {
        angle = 0.0f;
        axis = Vector3::right();
        return;
    }
    // atan2 needs only the ratio of s to w, so q need not be unit length. A negative w gives more
    // than 180 degrees: the negated 90 about up reads as 270 about down.
    angle = static_cast<float>(2.0 * std::atan2(s, static_cast<double>(w)) * 57.29577951308232);
    axis = {static_cast<float>(x / s), static_cast<float>(y / s), static_cast<float>(z / s)};
}

}  // namespace engine
