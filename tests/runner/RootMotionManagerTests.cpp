#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/GameTypes.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/CollisionManager.h"
#include "game/runner/Controller.h"
#include "game/runner/RootMotionManager.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

#include <memory>

using namespace racer_test;
using engine::Vector3;
using game::Controller;
using game::RootMotionManager;

namespace {

constexpr float kRunSpeed = 8.0f;     // the runner template's moveSpeed
constexpr float kVaultLength = 3.0f;  // the "Vault" state's root motion along the model's forward axis

struct VaultCourse {
    RacerCourse course;
    Controller* runner = nullptr;
    RootMotionManager* motion = nullptr;
    engine::Transform* model = nullptr;

    // A template runner with the contact dispatch, a root-motion manager on its first model and the
    // move's state behaviour on "Vault"; a root-motion spot 6 m ahead on a long floor.
    VaultCourse() {
        game::RegisterGameTypes();
        course.Ground(-20.0f, 200.0f);
        runner = course.Runner({0, 0, 0});
        // The template carries the contact dispatch and a root-motion manager on each model.
        if (!runner->GetComponent<game::CollisionManager>())
            runner->gameObject()->AddComponent<game::CollisionManager>();
        game::CharacterBase* character = runner->characters[0].get();
        motion = character->GetComponent<RootMotionManager>();
        if (!motion) motion = character->gameObject()->AddComponent<RootMotionManager>();
        character->GetAnim()->AddStateBehaviour("Vault", std::make_shared<game::MotionAnimation>());
        model = character->transform();

        engine::GameObject* spot = engine::GameObject::Create("VaultSpot");
        spot->SetTag("RootMotion");
        spot->transform()->SetPosition({6.0f, 1.0f, 0.0f});
        auto* box = spot->AddComponent<engine::BoxCollider>();
        box->SetSize({0.5f, 2.0f, 2.0f});
        box->SetIsTrigger(true);
        course.StartRacing(runner);
    }

    Vector3 Body() const { return runner->transform()->position(); }
    Vector3 Velocity() const { return runner->GetRigidbody()->velocity(); }
};

}  // namespace

TEST(RootMotionManagerTest, MoveHandsTheRunnerBackAtTheModelsEndPointAtFullSpeed) {
    VaultCourse vault;
    ASSERT_TRUE(vault.course.RunUntil([&] { return vault.motion->inMotion; }, 3.0f));
    EXPECT_FALSE(vault.runner->isGamePlaying);
    EXPECT_EQ(vault.Velocity(), Vector3::zero());
    const Vector3 start = vault.Body();
    const Vector3 modelLocal = vault.model->localPosition();
    EXPECT_LT(Vector3::Distance(vault.motion->modelOffset, {0.0f, 0.9f, 0.0f}), 1e-4f)
        << "body minus model, as at the model's first frame";

    // The body stands still while the animation carries the model.
    float furthest = 0.0f;
    const bool handedBack = vault.course.RunUntil(
        [&] {
            if (vault.runner->isGamePlaying) return true;
            EXPECT_LT(Vector3::Distance(vault.Body(), start), 1e-3f);
            furthest = vault.model->position().x - start.x;
            return false;
        },
        3.0f);
    ASSERT_TRUE(handedBack);
    EXPECT_GT(furthest, kVaultLength * 0.9f) << "the model went ahead";
    EXPECT_FALSE(vault.motion->inMotion);

    // The body now stands where the model arrived, with the offset of the first frame; the model did
    // not jump on screen and sits under the body as before.
    const Vector3 body = vault.Body();
    EXPECT_LT(Vector3::Distance(body, vault.model->position() + vault.motion->modelOffset), 1e-4f);
    EXPECT_NEAR(body.x - start.x, furthest, 0.2f);
    EXPECT_NEAR(body.y, start.y, 0.02f);
    EXPECT_LT(Vector3::Distance(vault.model->localPosition(), modelLocal), 1e-4f);

    // Full run speed at once, no speed-up phase.
    vault.course.Frames(10);
    EXPECT_NEAR(vault.Velocity().x, kRunSpeed, 1e-3f);
    EXPECT_NEAR(vault.Velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(FeetY(vault.runner), 0.0f, 0.02f);
}

TEST(RootMotionManagerTest, ASecondSpotDuringTheMoveFreezesTheModelAndTheHandBackStillComes) {
    VaultCourse vault;
    ASSERT_TRUE(vault.course.RunUntil([&] { return vault.motion->inMotion; }, 3.0f));
    vault.course.Frames(20);  // 0.4 s into the move

    vault.motion->MotionCollision();
    EXPECT_FALSE(vault.motion->inMotion);
    const Vector3 frozen = vault.model->position();
    vault.course.Frames(10);
    EXPECT_LT(Vector3::Distance(vault.model->position(), frozen), 1e-3f) << "the animation no longer moves the model";
    EXPECT_FALSE(vault.runner->isGamePlaying);

    ASSERT_TRUE(vault.course.RunUntil([&] { return vault.runner->isGamePlaying; }, 3.0f));
    EXPECT_LT(Vector3::Distance(vault.Body(), frozen + vault.motion->modelOffset), 1e-3f);
    EXPECT_LT(Vector3::Distance(vault.model->position(), frozen), 1e-3f);
    EXPECT_NEAR(vault.Velocity().x, kRunSpeed, 1e-3f);
}
