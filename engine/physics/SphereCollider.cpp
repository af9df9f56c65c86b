/*
 * Holds a sphere's unscaled centre and radius, reports changes through ShapeChanged and leaves the
 * scaling to ShapeSpec.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    // Comes after the store, so a Shape call made from here would use the new centre.
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ShapeSpec SphereCollider::Shape(const Vector3& lossyScale) const {
    return ShapeSpec::Sphere(center_, radius_, lossyScale);
}

void SphereCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("center", center_);
    visitor.Field("radius", radius_);
}

}  // namespace engine
