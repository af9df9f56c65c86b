#pragma once

// A runner and trigger volumes for contact-dispatch tests: a body with the racer controller and the
// contact dispatch, one character model playing the runner's animator (its "Vault" move hands the
// runner back), a root-motion manager on the model, and static trigger boxes placed by hand. The runner does not fall
// (no gravity of either kind), so a test moves it by writing its position and running one fixed step.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/GameTypes.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/CollisionManager.h"
#include "game/runner/Controller.h"
#include "game/runner/RootMotionManager.h"

#include <memory>
#include <string>

namespace contacts_test {

inline constexpr float kMoveSpeed = 6.0f;

struct Runner {
    game::Controller* controller = nullptr;
    game::CollisionManager* contacts = nullptr;
    engine::Rigidbody* body = nullptr;
    game::CharacterBase* model = nullptr;
    game::RootMotionManager* motion = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* object() const { return controller->gameObject(); }
};

// Builds the runner at `position` facing +x; run one frame before use (the model is set up at the
// end of the first frame). `modelOffset` is the model's local position under the body.
inline Runner MakeRunner(const engine::Vector3& position = engine::Vector3::zero(),
                         const engine::Vector3& modelOffset = {0.0f, -1.0f, 0.0f}) {
    game::RegisterGameTypes();
    Runner runner;
    engine::GameObject* root = engine::GameObject::Create("Runner");
    root->SetLayer(9);
    root->transform()->SetPosition(position);
    root->AddComponent<engine::CapsuleCollider>();
    runner.body = root->AddComponent<engine::Rigidbody>();
    runner.body->SetUseGravity(false);
    runner.body->SetFreezeRotation(true);

    engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
    model->transform()->SetLocalPosition(modelOffset);
    model->transform()->SetRotation(engine::Quaternion::LookRotation(engine::Vector3::right()));
    runner.animator = model->AddComponent<engine::Animator>();
    runner.animator->runtimeController = "runner";
    runner.animator->AddStateBehaviour("Vault", std::make_shared<game::MotionAnimation>());
    runner.model = model->AddComponent<game::CharacterBase>();
    runner.motion = model->AddComponent<game::RootMotionManager>();

    runner.controller = root->AddComponent<game::Controller>();
    runner.controller->moveSpeed = kMoveSpeed;
    runner.controller->characters = {runner.model};
    runner.contacts = root->AddComponent<game::CollisionManager>();
    return runner;
}

// A static trigger box; `tag` marks it for the tag tests.
inline engine::GameObject* MakeTrigger(const std::string& name, const engine::Vector3& position,
                                       const engine::Vector3& size = {1.0f, 4.0f, 4.0f},
                                       const std::string& tag = "Untagged") {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->SetTag(tag);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return object;
}

// Puts the runner at `position` and runs one frame with one physics step (its contacts follow).
inline void StepAt(engine::Runtime& runtime, const Runner& runner, const engine::Vector3& position) {
    runner.object()->transform()->SetPosition(position);
    runtime.RunFrameWithFixedSteps(1);
}

}  // namespace contacts_test
