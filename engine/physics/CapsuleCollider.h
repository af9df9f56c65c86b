#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along a local axis (`direction` 0 x, 1 y, 2 z). `height` is the total
// height, caps included; a height below twice the radius makes a sphere. The height scales with the
// world scale along the axis, the radius with the larger of the two others.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)

public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    ShapeSpec Shape(const Vector3& lossyScale) const override;
    void Describe(FieldVisitor& visitor) override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
