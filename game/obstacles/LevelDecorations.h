#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

namespace game {

// Keeps an item turning: `direction` Euler degrees (in its own axes) once per frame, after all
// per-frame work, so the rate follows the frame rate.
class ItemRotation : public engine::Script {
    ENGINE_COMPONENT(ItemRotation)

public:
    engine::Vector3 direction;

    void Describe(engine::FieldVisitor& v) override { v.Field("direction", direction); }
    void LateUpdate() override;
};

// Removes its object once the object's particle effect has finished and has no living particles.
class AutoDestroyParticleSystem : public engine::Script {
    ENGINE_COMPONENT(AutoDestroyParticleSystem)

public:
    void Update() override;
};

// A design aid for the level editor: a start and a finish point and a speed factor. No behaviour.
class DistanceHelper : public engine::Script {
    ENGINE_COMPONENT(DistanceHelper)

public:
    engine::Ref<engine::Transform> startPosition;
    engine::Ref<engine::Transform> finishPosition;
    float speedMultiplier = 1.0f;

    void Describe(engine::FieldVisitor& v) override {
        v.Field("startPosition", startPosition);
        v.Field("finishPosition", finishPosition);
        v.Field("speedMultiplier", speedMultiplier);
    }
};

// A test aid: freezes the model in one pose of its "Loop" animation, at normalised time `testTime`.
class AnimTest : public engine::Script {
    ENGINE_COMPONENT(AnimTest)

public:
    static constexpr const char* kState = "Loop";

    // Found among the children at the first frame.
    engine::Ref<engine::Animator> anim;
    float testTime = 0.0f;

    void Describe(engine::FieldVisitor& v) override { v.Field("testTime", testTime); }
    void Start() override;
    void Update() override;
};

}  // namespace game
