#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct JointRecord;
}

// A limited ball joint from the Rigidbody on this object to `connectedBody` (or to a fixed point in
// the world when there is none). The joint point is `anchor` in this object's local space; the
// connected side keeps the world point it had when the joint was made. `axis` (local) may swing by
// at most `swingLimit` degrees away from its rest direction and twist by at most `twistLimit`
// degrees about itself. The two joined bodies do not collide with each other.
class BallJoint : public Component {
    ENGINE_COMPONENT(BallJoint)

public:
    BallJoint() = default;
    BallJoint(const BallJoint& other);
    ~BallJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    float swingLimit() const { return swingLimit_; }
    void SetSwingLimit(float degrees);
    float twistLimit() const { return twistLimit_; }
    void SetTwistLimit(float degrees);

    // The world point of the joint on this body.
    Vector3 WorldAnchor() const;
    bool inWorld() const { return record_ != nullptr; }

    void Describe(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();

    detail::JointRecord* record_ = nullptr;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::up();
    float swingLimit_ = 40.0f;
    float twistLimit_ = 180.0f;
};

}  // namespace engine
