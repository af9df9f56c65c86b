/*
 * Turns collider fields and a world scale into shapes in world units, then answers bounds and
 * nearest-point queries for a given pose. The factories make sizes non-negative and keep a capsule
 * at least as tall as it is wide, and the queries rely on both. A capsule is handled as a segment
 * rounded by its radius.
 */
#include "engine/physics/ShapeSpec.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Half size of the box around a box of half extents `h` turned by `rotation`.
Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& h) {
    // Each half edge is turned by itself and the absolute parts are summed, which reaches the
    // farthest corner on every axis: (1, 2, 3) turned 90 degrees about z gives (2, 1, 3).
    const Vector3 ax = Abs(rotation * Vector3(h.x, 0.0f, 0.0f));
    const Vector3 ay = Abs(rotation * Vector3(0.0f, h.y, 0.0f));
    const Vector3 az = Abs(rotation * Vector3(0.0f, 0.0f, h.z));
    return ax + ay + az;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float length2 = ab.sqrMagnitude();
    // A capsule as tall as it is wide has a segment of no length; this avoids dividing by zero.
    if (length2 <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ClosestOnSphere(const Vector3& c, float radius, const Vector3& p) {
    const Vector3 d = p - c;
    const float length2 = d.sqrMagnitude();
    if (length2 <= radius * radius) return p;
    return c + d * (radius / std::sqrt(length2));
}

}  // namespace

ShapeSpec ShapeSpec::Box(const Vector3& center, const Vector3& size, const Vector3& scale) {
    ShapeSpec spec;
    spec.type = Type::Box;
    spec.center = Vector3::Scale(center, scale);
    // A mirroring scale flips the centre but must not make extents negative: size (2, 4, 6) at
    // scale (-1, 1, 0.5) gives (1, 2, 1.5).
    spec.halfExtents = Abs(Vector3::Scale(size, scale)) * 0.5f;
    return spec;
}

ShapeSpec ShapeSpec::Sphere(const Vector3& center, float radius, const Vector3& scale) {
    ShapeSpec spec;
    spec.type = Type::Sphere;
    spec.center = Vector3::Scale(center, scale);
    const Vector3 s = Abs(scale);
    spec.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
    return spec;
}

ShapeSpec ShapeSpec::Capsule(const Vector3& center, float radius, float height, int direction, const Vector3& scale) {
    ShapeSpec spec;
    spec.type = Type::Capsule;
    spec.center = Vector3::Scale(center, scale);
    spec.direction = std::clamp(direction, 0, 2);
    const Vector3 s = Abs(scale);
    const float along = s[spec.direction];
    const float across = std::max(s[(spec.direction + 1) % 3], s[(spec.direction + 2) % 3]);
    spec.radius = std::fabs(radius) * across;
    // With radius 0.5, height 2, direction 1 and scale (3, 1, 1), the radius becomes 1.5 and the
    // height is raised from 2 to 3, leaving a sphere. Otherwise height / 2 - radius would go
    // negative in the queries.
    spec.height = std::max(std::fabs(height) * along, 2.0f * spec.radius);
    return spec;
}

Vector3 ShapeSpec::CapsuleAxis() const {
    Vector3 axis;
    axis[direction] = 1.0f;
    return axis;
}

Bounds ShapeSpec::WorldBounds(const Vector3& position, const Quaternion& rotation) const {
    const Vector3 c = WorldCenter(position, rotation);
    switch (type) {
        case Type::Box:
            return Bounds(c, RotatedExtents(rotation, halfExtents) * 2.0f);
        case Type::Sphere:
            return Bounds(c, Vector3::one() * (2.0f * radius));
        case Type::Capsule: {
            const Vector3 half = Abs(rotation * CapsuleAxis()) * (height * 0.5f - radius);
            return Bounds(c, (half + Vector3::one() * radius) * 2.0f);
        }
        case Type::Mesh: {
            const Vector3 scaledCenter = Vector3::Scale(meshBounds.center, meshScale);
            const Vector3 scaledExtents = Abs(Vector3::Scale(meshBounds.extents, meshScale));
            // The vertices need not be centred on the mesh's origin, so the scaled centre of their
            // bounds is turned and added too.
            return Bounds(c + rotation * scaledCenter, RotatedExtents(rotation, scaledExtents) * 2.0f);
        }
    }
    return {};
}

Vector3 ShapeSpec::ClosestPoint(const Vector3& position, const Quaternion& rotation, const Vector3& point) const {
    const Vector3 c = WorldCenter(position, rotation);
    switch (type) {
        case Type::Box: {
            const Vector3 local = Quaternion::Inverse(rotation) * (point - c);
            const Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                                  std::clamp(local.y, -halfExtents.y, halfExtents.y),
                                  std::clamp(local.z, -halfExtents.z, halfExtents.z));
            // Nothing was clamped, so the point is inside; returning it as given avoids rounding
            // from the trip through the box's frame.
            if (SameBits(clamped, local)) return point;
            return c + rotation * clamped;
        }
        case Type::Sphere:
            return ClosestOnSphere(c, radius, point);
        case Type::Capsule: {
            const Vector3 half = rotation * CapsuleAxis() * (height * 0.5f - radius);
            return ClosestOnSphere(ClosestOnSegment(c - half, c + half, point), radius, point);
        }
        case Type::Mesh:
            return WorldBounds(position, rotation).ClosestPoint(point);
    }
    return point;
}

}  // namespace engine
