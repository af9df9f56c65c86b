#pragma once

#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace controllers {

// Moves a playground platform back and forth along `travel` and turns it about world up, once per
// physics step, by writing its transform. For the playground scenes only: the family's own moving
// platforms are a companion of their own.
class PlaygroundPlatformDriver : public engine::Script {
    ENGINE_COMPONENT(PlaygroundPlatformDriver)

public:
    engine::Vector3 travel;  // m, from the start to the far end
    float period = 4.0f;     // s for the way there and back
    float turnSpeed = 0.0f;  // degrees per second about world up

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 start_;
    engine::Quaternion startRotation_ = engine::Quaternion::identity();
    float elapsed_ = 0.0f;
};

}  // namespace controllers
