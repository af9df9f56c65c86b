#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A collider's geometry in world units: its fields with the object's world scale applied. The shape
// sits at the object's position plus the object's rotation applied to `center`, turned like the object.
struct ShapeSpec {
    enum class Type { Box, Sphere, Capsule, Mesh };

    Type type = Type::Box;
    Vector3 center;                      // offset from the object's origin, scaled, before the object's rotation
    Vector3 halfExtents;                 // box
    float radius = 0.0f;                 // sphere, capsule
    float height = 0.0f;                 // capsule: total height, caps included (at least 2 * radius)
    int direction = 1;                   // capsule axis: 0 x, 1 y, 2 z
    Vector3 meshScale = Vector3::one();  // mesh: scale applied to the vertices
    Bounds meshBounds;                   // mesh: bounds of the unscaled vertices

    static ShapeSpec Box(const Vector3& center, const Vector3& size, const Vector3& scale);
    static ShapeSpec Sphere(const Vector3& center, float radius, const Vector3& scale);
    static ShapeSpec Capsule(const Vector3& center, float radius, float height, int direction, const Vector3& scale);

    // Where the shape's frame is for an object at `position`, turned by `rotation`.
    Vector3 WorldCenter(const Vector3& position, const Quaternion& rotation) const {
        return position + rotation * center;
    }
    // The capsule's axis in its own frame (a unit vector along x, y or z).
    Vector3 CapsuleAxis() const;

    // The axis-aligned box around the shape.
    Bounds WorldBounds(const Vector3& position, const Quaternion& rotation) const;
    // The point of the shape nearest to `point`; `point` itself when inside. Meshes answer with
    // the nearest point of their bounds.
    Vector3 ClosestPoint(const Vector3& position, const Quaternion& rotation, const Vector3& point) const;
};

// Exact comparison, for change detection (the engine's == is approximate).
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace engine
