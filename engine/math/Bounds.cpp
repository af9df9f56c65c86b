/*
 * Grows, queries and ray-tests axis-aligned boxes stored as center and half-size. The tests first
 * turn that form into a low and a high corner, and both Encapsulate overloads go through SetMinMax
 * to turn corners back. With a negative extent the corners cross, and Contains rejects every
 * point.
 */
#include "engine/math/Bounds.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The current box always counts, even at zero size, so a box around a set of points should start
// on one of them.
void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 aMin = min(), aMax = max(), bMin = other.min(), bMax = other.max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const {
    const Vector3 d = p - ClosestPoint(p);
    return d.sqrMagnitude();
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 dir = direction.normalized();
    const Vector3 lo = min();
    const Vector3 hi = max();
    float tMin = 0.0f;
    float tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        // Dividing by zero would give NaN for an origin exactly on a face, so position alone
        // decides this axis.
        if (d == 0.0f) {
            // Parallel to this slab: inside it or never.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) {
            const float t = t0;
            t0 = t1;
            t1 = t;
        }
        // Keeps the latest entry and the earliest exit over the slabs. As tMin starts at 0, a box
        // behind the origin fails: x from -1 to 1 seen from 5 along +x gives t -6 to -4, and 0 >
        // -4.
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

}  // namespace engine
