#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box: center and half-size (extents). Faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const;
    // Grows to hold the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    // Ray from origin along direction (any length; normalised here). On a hit, distance is the
    // distance along the unit direction to the entry point, 0 when origin is inside. A zero
    // direction hits only when origin is inside.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
};

// Equal when centers and extents compare equal (approximately, as vectors do).
constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

}  // namespace engine
