/*
 * Builds planes and tests rays, points and boxes against them. The volume tests stop at the first
 * plane that has the point or the whole box behind it, so they depend on normals that point
 * inward.
 */
#include "engine/render/Geometry.h"

namespace engine {

// `normal` is declared before `distance`, so the distance is computed with the unit normal.
Plane::Plane(const Vector3& normal_, const Vector3& point)
    : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Plane(Vector3::Cross(b - a, c - a), a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Plane y = 0 with normal +y, ray from y = 5 straight down: -5 / -1 = 5.
    enter = toPlane / along;
    return enter > 0.0f;
}

bool TestPlanesPoint(const FrustumPlanes& planes, const Vector3& point) {
    for (const Plane& plane : planes) {
        if (plane.GetDistanceToPoint(point) < 0.0f) return false;
    }
    return true;
}

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box's reach toward the plane's normal, from its centre.
        const Vector3& n = plane.normal;
        const float reach = bounds.extents.x * Mathf::Abs(n.x) + bounds.extents.y * Mathf::Abs(n.y) +
                            bounds.extents.z * Mathf::Abs(n.z);
        // Negative only when even the corner furthest along the normal is behind the plane.
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
