/*
 * Runs small per-frame behaviours for level scenery: turning items, removing objects whose effect
 * has ended and holding a model in one pose.
 */
#include "game/obstacles/LevelDecorations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ItemRotation::LateUpdate() {
    transform()->Rotate(direction, engine::Space::Self);
}

void AutoDestroyParticleSystem::Update() {
    auto* effect = GetComponent<engine::ParticleSystem>();
    if (effect && !effect->IsAlive()) engine::Destroy(gameObject());
}

void AnimTest::Start() {
    anim = gameObject()->GetComponentInChildren<engine::Animator>();
}

void AnimTest::Update() {
    // Playing the state again at the same time every frame stops the pose from moving on.
    if (engine::Animator* animator = anim.get()) animator->Play(kState, 0, testTime);
}

}  // namespace game
