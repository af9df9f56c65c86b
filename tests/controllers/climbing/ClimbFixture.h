/*
 * Drives the climbing core in a real runtime without the full player controller. ClimbTest builds
 * the world and a TestClimber, which hands the core its components, input and state through the
 * ClimbingHost interface and passes the core's requests back into its own fields. Each fixed step
 * runs the core's calls in a set order around a simple walk, and contacts reported by the mover
 * can start a grab. A test may instead run a single operation in a step through InStep, which
 * leaves the pipeline switched off.
 */
#pragma once

#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/animation/Animator.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace climbtest {

using controllers::ClimbingCore;
using controllers::ClimbInput;
using engine::Quaternion;
using engine::Vector3;

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(PARKOUR_DATA_DIR).parent_path() / "tests" / "fixtures";
}

// A minimal host: the player controller's climbing order without its locomotion. It walks by the
// smoothed axes (world x and z) while free, falls under gravity unless it holds a surface, and
// grabs on contact as the player controller does.
class TestClimber : public engine::Script, public controllers::ClimbingHost {
    ENGINE_COMPONENT(TestClimber)

public:
    ClimbingCore core;
    std::vector<controllers::Climbing> climbing{controllers::Climbing{}};
    ClimbInput input;
    bool grounded = false;
    // Raised by one in each pipeline step and set to 0 by a contact, so the first pipeline step
    // after a contact sees 1.
    float stepsSinceContact = 0.0f;
    controllers::SideScrollLocks locks;
    bool heldLastFrame = false;
    bool isJumping = false;
    bool runPipeline = true;  // off: `step` runs in place of the pipeline
    std::function<void()> step;
    float walkSpeed = 2.0f;  // m/s
    Vector3 moveDirection;   // locomotion motion, m/s
    // Jump speeds in m/s, one for each jump of a chain; StartJump copies the chosen one into
    // moveDirection.y.
    std::vector<float> numberAndHeightOfJumps{5.0f};
    int jumpNumber = 0;
    int jumpsStarted = 0;
    int letGoCount = 0;
    float horizontalValue = 1.0f;
    float bodyRotation = 0.0f;
    // All layers but layer 2.
    int layers = ~(1 << 2);
    // Switching this or hasBody off makes the host report no such component even though the object
    // still has it.
    bool hasMover = true;
    bool hasBody = true;

    engine::Transform& ClimberTransform() override { return *transform(); }
    engine::CharacterMover* ClimberMover() override {
        return hasMover ? GetComponent<engine::CharacterMover>() : nullptr;
    }
    engine::Rigidbody* ClimberRigidbody() override { return hasBody ? GetComponent<engine::Rigidbody>() : nullptr; }
    engine::Collider* ClimberCollider() override { return GetComponent<engine::Collider>(); }
    engine::Animator* ClimberAnimator() override { return GetComponent<engine::Animator>(); }
    std::vector<controllers::Climbing>& ClimbingProfiles() override { return climbing; }
    int ClimbingLayers() const override { return layers; }
    ClimbInput ClimbingInput() const override { return input; }
    Vector3 MovementInput() const override {
        Vector3 v(input.horizontal, 0.0f, input.vertical);
        const float m = v.magnitude();
        // Keeps the direction and squares the length, capped at 1. An input of (0.5, 0) gives
        // 0.25, and (1, 1), of length 1.41, gives about 0.71 on each axis. The test for zero
        // avoids dividing by a zero length.
        if (m > 0.0f) v = v / m * (m < 1.0f ? m * m : 1.0f);
        return v;
    }
    bool Grounded() const override { return grounded; }
    void SetGrounded(bool value) override { grounded = value; }
    float StepsSinceContact() const override { return stepsSinceContact; }
    controllers::SideScrollLocks SideScrolling() const override { return locks; }
    bool HeldLastFrame() const override { return heldLastFrame; }
    bool JumpInProgress() const override { return isJumping; }
    void CrossFadeToReleaseState(engine::Animator& animator) override {
        animator.CrossFade("Movement", 0.0f, -1, 0.0f);
    }
    void SetFacing(float h, float rotation) override {
        horizontalValue = h;
        bodyRotation = rotation;
    }
    void ClearLocomotionMotion() override { moveDirection = Vector3::zero(); }
    // Marks the jump chain as used up, so the next StartJump wraps round to the first height
    // wherever the chain stood.
    void OnLetGo() override {
        isJumping = false;
        jumpNumber = static_cast<int>(numberAndHeightOfJumps.size());
        ++letGoCount;
    }
    void OnJumpOff() override {}
    bool CanStartJump() const override { return !numberAndHeightOfJumps.empty(); }
    // Takes the next height of the chain and wraps after the last. With three heights, jumpNumber
    // 3 becomes 0, then 1, and picks entry 0. The list must not be empty, or at() throws;
    // CanStartJump reports that case beforehand.
    void StartJump() override {
        if (jumpNumber == static_cast<int>(numberAndHeightOfJumps.size())) jumpNumber = 0;
        jumpNumber += 1;
        isJumping = true;
        moveDirection.y = numberAndHeightOfJumps.at(static_cast<std::size_t>(jumpNumber - 1));
        ++jumpsStarted;
    }

    // Turning back over an edge counts as held too, so gravity stays off before the wall itself is
    // grabbed.
    bool Held() const { return core.currentlyClimbingWall || core.turnBack || core.back2; }

    // The order matters: the profile is loaded before it is used, and the two height checks stand
    // on either side of the climbing and walking, so the late one sees the position after both.
    // With an empty profile list only the height checks and the walk run.
    void FixedUpdate() override {
        if (!runPipeline) {
            if (step) step();
            return;
        }
        ClimbingCore& c = core;
        if (!climbing.empty()) c.LoadClimbingProfileFixed(*this);
        stepsSinceContact += 1.0f;
        c.HoldClimbingHeight(*this);
        if (!climbing.empty()) {
            c.FindClimbableSurfaceInFront(*this);
            c.ClimbMovement(*this);
            c.JumpOffClimbableSurface(*this);
            c.UpdateClimbing(*this);
            c.PullUpAtTop(*this);
            c.UpdateClimbingAnimation(*this);
        }
        Locomotion();
        c.HoldClimbingHeightLate(*this);
    }

    // Runs with the pipeline off as well, so the drawing tests get their lines without moving the
    // climber. heldLastFrame keeps its value through the fixed steps between two updates.
    void Update() override {
        heldLastFrame = Held();
        core.DrawClimbingDetectors(*this);
    }

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        stepsSinceContact = 0.0f;
        if (hit.gameObject() != nullptr && core.ContactGrabAllowed(*this, *hit.gameObject())) {
            core.BeginContactGrab(*this);
            // Clears the climbing and falling speeds so that neither carries over into the new
            // hold.
            core.climbVelocity = Vector3::zero();
            ClearLocomotionMotion();
            isJumping = false;
        }
    }

private:
    // Without an enabled mover nothing happens, so no fall speed builds up either. On the wall it
    // returns before moving, which leaves grounded as it was.
    void Locomotion() {
        engine::CharacterMover* mover = controllers::EnabledMover(ClimberMover());
        if (mover == nullptr) return;
        const float dt = engine::Time::deltaTime();
        if (!Held()) moveDirection.y -= 9.81f * dt;
        if (core.currentlyClimbingWall) return;
        Vector3 walk = Vector3(input.horizontal, 0.0f, input.vertical) * walkSpeed;
        // While turning back or pulling up, input must not walk the body away from the path the
        // core gives it; moveDirection still applies.
        if (core.turnBack || core.back2 || core.climbingUp) walk = Vector3::zero();
        mover->Move((walk + moveDirection) * dt);
        grounded = mover->isGrounded();
        // A small downward speed keeps the mover pressed to the floor, so the next move touches it
        // again, and stops gravity from adding up while standing.
        if (grounded && moveDirection.y < 0.0f) moveDirection.y = -1.0f;
        if (grounded) isJumping = false;
    }
};

// A runtime with the fixture scenes and a climber whose feet stand at `position`, facing +z.
class ClimbTest : public ::testing::Test {
protected:
    // The data root and the type registry are shared state. Both are set before a test loads a
    // scene, whose components are looked up among registered types.
    ClimbTest() {
        engine::Resources::SetDataRoot(FixtureRoot());
        engine::TypeRegistry::Register<TestClimber>();
        engine::TypeRegistry::Register<engine::BoxCollider>();
    }
    ~ClimbTest() override { engine::Resources::SetDataRoot({}); }

    void Load(const std::string& scene) {
        const engine::Status status =
            engine::LoadSceneInto(engine::SceneManager::GetActiveScene(), "climbing/" + scene);
        ASSERT_TRUE(status.ok()) << status.error().message;
    }

    // A capsule mover 1.8 m tall, radius 0.3, its feet at the object's origin.
    TestClimber* MakeClimber(const Vector3& position, bool mover = true, bool animator = false) {
        engine::GameObject* object = engine::GameObject::Create("Climber");
        object->transform()->SetPosition(position);
        if (mover) {
            auto* m = object->AddComponent<engine::CharacterMover>();
            m->SetHeight(1.8f);
            m->SetRadius(0.3f);
            // The centre lies at half the height, so the capsule's lower end is at 0.9 - 1.8 / 2 =
            // 0, the object's origin.
            m->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
            m->SetSkinWidth(0.02f);
        }
        if (animator) object->AddComponent<engine::Animator>()->runtimeController = "climber";
        climber = object->AddComponent<TestClimber>();
        return climber;
    }

    // Runs `operation` inside one physics step (so the step time is the fixed step).
    void InStep(const std::function<void()>& operation) {
        // Stays off after the call, so later Steps do not run the climbing pipeline unless the
        // test turns it back on. The operation itself is dropped, since it may refer to the
        // caller's locals.
        climber->runPipeline = false;
        climber->step = operation;
        runtime.RunFrameWithFixedSteps(1);
        climber->step = nullptr;
    }

    void Steps(int count) {
        // One frame for each step, so Update also runs between steps and heldLastFrame stays
        // current.
        for (int i = 0; i < count; ++i) runtime.RunFrameWithFixedSteps(1);
    }

    // Walks into the wall in front with up held until the contact grab takes hold.
    bool GrabWall(int maxSteps = 60) {
        // The input stays held after the grab, so later steps go on climbing up unless the test
        // changes it. The result is false when maxSteps pass without a grab.
        climber->input = {0.0f, 1.0f, 0.0f, 1.0f, false};
        for (int i = 0; i < maxSteps && !climber->core.currentlyClimbingWall; ++i) Steps(1);
        return climber->core.currentlyClimbingWall;
    }

    engine::Runtime runtime;
    TestClimber* climber = nullptr;
};

}  // namespace climbtest
