/*
 * Holds the capsule's dimensions and builds a ShapeSpec from them on request. Each setter stores
 * its value before it calls ShapeChanged, which passes the change on only while the collider is in
 * the world.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // A value such as 3 or -1 leaves the old direction in place, and the world hears of no change.
    if (direction < 0 || direction > 2) {
        Debug::LogErrorf("'{}': capsule direction {} is not 0, 1 or 2; kept {}",
                         gameObject() ? gameObject()->name() : std::string("?"), direction, direction_);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

ShapeSpec CapsuleCollider::Shape(const Vector3& lossyScale) const {
    return ShapeSpec::Capsule(center_, radius_, height_, direction_, lossyScale);
}

void CapsuleCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("center", center_);
    visitor.Field("radius", radius_);
    visitor.Field("height", height_);
    visitor.Field("direction", direction_);
}

}  // namespace engine
