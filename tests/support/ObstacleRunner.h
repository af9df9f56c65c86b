#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/CollisionManager.h"
#include "game/runner/Controller.h"
#include "game/runner/JumpManager.h"
#include "game/runner/LadderControl.h"
#include "game/runner/PoleControl.h"
#include "game/runner/StateManager.h"
#include "game/runner/ZiplineControl.h"

#include <string_view>

namespace obstacle_test {

constexpr int kGroundLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kObstacleLayer = 10;

// The runner's tunables in these courses.
constexpr float kMoveSpeed = 10.0f;
constexpr float kJumpPower = 10.0f;
constexpr float kGravity = 20.0f;

// A box collider on its own object: solid ground (layer Ground) or a trigger volume (layer Obstacle).
inline engine::GameObject* Box(std::string_view name, const engine::Vector3& center, const engine::Vector3& size,
                               bool trigger) {
    engine::DeferredActivation defer;
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(trigger ? kObstacleLayer : kGroundLayer);
    object->transform()->SetPosition(center);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

inline engine::GameObject* Ground(const engine::Vector3& center = {0, -0.5f, 0},
                                  const engine::Vector3& size = {200, 1, 4}) {
    return Box("Ground", center, size, false);
}

// A racing runner as the runner template builds it: a body whose position is its capsule's centre,
// the controller with its state detection, contact dispatch, jump dispatcher and riding controls,
// and the runner animator. It races (isGamePlaying) from the start.
inline game::Controller* Runner(const engine::Vector3& position, const engine::Vector3& direction = {1, 0, 0}) {
    game::Controller* controller = nullptr;
    {
        engine::DeferredActivation defer;
        engine::GameObject* object = engine::GameObject::Create("Runner");
        object->SetLayer(kPlayerLayer);
        object->transform()->SetPosition(position);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->runtimeController = "runner";
        controller = object->AddComponent<game::Controller>();
        controller->gravity = kGravity;
        controller->climbGravity = 5.0f;
        controller->moveSpeed = kMoveSpeed;
        controller->jumpPower = kJumpPower;
        controller->doubleJumpPower = 0.8f;
        controller->groundLayerMask = 1 << kGroundLayer;
        controller->moveDirection = direction;
        object->AddComponent<game::StateManager>()->groundLayerMask = 1 << kGroundLayer;
        object->AddComponent<game::CollisionManager>();
        object->AddComponent<game::JumpManager>();
        object->AddComponent<game::PoleControl>();
        object->AddComponent<game::LadderControl>();
        object->AddComponent<game::ZiplineControl>();
    }
    controller->anim = controller->GetComponent<engine::Animator>();
    controller->isPlayerActive = true;
    controller->isGamePlaying = true;
    return controller;
}

inline engine::Rigidbody& Body(game::Controller& runner) {
    return *runner.GetRigidbody();
}
inline engine::Vector3 Position(game::Controller& runner) {
    return runner.transform()->position();
}

// Frames until the condition holds (true) or the frame budget runs out (false).
template <class Condition>
bool RunUntil(engine::Runtime& runtime, Condition condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        runtime.RunFrame();
    }
    return condition();
}

}  // namespace obstacle_test
