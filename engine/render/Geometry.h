#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {

// A half line: an origin and a unit direction (normalised on construction; zero stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane as a unit normal and the signed distance of the origin: points p on it satisfy
// Dot(normal, p) + distance == 0. The side the normal points to is the positive side.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
    // Through `point`, facing `normal` (any length).
    Plane(const Vector3& normal_, const Vector3& point);
    // Through three points; the normal follows Cross(b - a, c - a). Collinear points give a zero normal.
    static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);

    Plane flipped() const { return {-normal, -distance}; }
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the side the normal points to.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    // Where the ray meets the plane: true when it does in front of the origin (`enter` > 0, the
    // distance along the ray); false for a parallel ray (enter 0) or a plane behind (enter <= 0).
    bool Raycast(const Ray& ray, float& enter) const;
};

// The six planes of a camera's view volume in the order left, right, bottom, top, near, far,
// each with its normal pointing into the volume.
using FrustumPlanes = std::array<Plane, 6>;

// True when the point is on the inner side of (or on) every plane.
bool TestPlanesPoint(const FrustumPlanes& planes, const Vector3& point);
// True when the box is inside or crosses the volume. Conservative, as a culling test is: a box
// near a corner of the volume but outside it may still be reported as visible.
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

}  // namespace engine
