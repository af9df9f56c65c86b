#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's local space.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)

public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    ShapeSpec Shape(const Vector3& lossyScale) const override;
    void Describe(FieldVisitor& visitor) override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
