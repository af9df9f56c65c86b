#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the radius scales with the largest axis of the world scale.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)

public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ShapeSpec Shape(const Vector3& lossyScale) const override;
    void Describe(FieldVisitor& visitor) override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
