/*
 * Stores a box in local space, calls ShapeChanged after each edit, and describes its shape on
 * request.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

// The scale is handed on separately, so the stored centre and size stay unscaled.
ShapeSpec BoxCollider::Shape(const Vector3& lossyScale) const {
    return ShapeSpec::Box(center_, size_, lossyScale);
}

void BoxCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("center", center_);
    visitor.Field("size", size_);
}

}  // namespace engine
