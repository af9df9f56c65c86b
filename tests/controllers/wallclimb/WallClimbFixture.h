/*
 * Builds the world the wall-climb tests run in: a runtime stepped by 0.02 s, the repository's data
 * and input axes, and a scripted input source in place of a keyboard. A test loads a fixture
 * scene, spawns the climber, queues keys at the present clock time, runs frames and then reads the
 * climber's state. Input, the resource root and the type registry are reached through static
 * calls, so the constructor sets them up before anything is loaded and the destructor resets the
 * first two.
 */
#pragma once

#include "game/controllers/wallclimb/WallClimbController_Standalone.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace wallclimbtest {

using controllers::WallClimbController_Standalone;
using engine::Quaternion;
using engine::Vector3;

// Takes the parent of the data folder, so "x/data" gives "x". PARKOUR_DATA_DIR must not end in a
// slash, since the parent of "x/data/" is "x/data".
inline std::filesystem::path Repo() {
    return std::filesystem::path(PARKOUR_DATA_DIR).parent_path();
}

// A file that can't be opened gives an empty string without an error, so a wrong path first shows
// up where the text is parsed.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stands in for the player controller that walks a mover into a wall: it walks by the smoothed
// axes along world x and z and falls while switched on. The climber switches it off by its name.
class PlayerController : public engine::Script {
    ENGINE_COMPONENT(PlayerController)

public:
    float walkSpeed = 2.0f;  // m/s
    float fall = 0.0f;       // m/s downward

    void FixedUpdate() override {
        auto* mover = GetComponent<engine::CharacterMover>();
        if (mover == nullptr) return;
        const float dt = engine::Time::deltaTime();
        // On the ground the speed goes back to 1 m/s, not 0, so that each move still presses the
        // mover onto the floor. In the air it grows by 9.81 * 0.02 = 0.196 m/s per step.
        fall = mover->isGrounded() ? 1.0f : fall + 9.81f * dt;
        const Vector3 walk(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
        mover->Move((walk * walkSpeed + Vector3(0.0f, -fall, 0.0f)) * dt);
    }
};
// Does nothing itself. It gives the second name in the default scriptsToDisableOnGrab a real
// component whose enabled flag a test can watch.
class LedgeClimbController : public engine::Script {
    ENGINE_COMPONENT(LedgeClimbController)
};

// The real data (prefabs, animator, input axes) with fixture scenes from tests/fixtures/wallclimb.
// Each frame runs exactly one physics step.
class WallClimbTest : public ::testing::Test {
protected:
    WallClimbTest() {
        engine::Resources::SetDataRoot(PARKOUR_DATA_DIR);
        // Types are registered before any scene or prefab is loaded, so that the loader can create
        // them by name.
        for (auto reg :
             {&engine::TypeRegistry::Register<engine::BoxCollider>,
              &engine::TypeRegistry::Register<engine::CapsuleCollider>,
              &engine::TypeRegistry::Register<engine::SphereCollider>,
              &engine::TypeRegistry::Register<engine::CharacterMover>,
              &engine::TypeRegistry::Register<engine::Rigidbody>, &engine::TypeRegistry::Register<engine::Animator>,
              &engine::TypeRegistry::Register<PlayerController>,
              &engine::TypeRegistry::Register<LedgeClimbController>}) {
            reg();
        }
        controllers::RegisterWallClimbTypes();
        // Clears input left by an earlier test before the axes are loaded; a reset after the
        // loading could undo it.
        engine::Input::Reset();
        EXPECT_TRUE(engine::Input::LoadAxesFile().ok());
        input = std::make_shared<engine::ScriptedInputSource>();
        engine::Input::SetSource(input);
        runtime.clock().frameDelta = 0.02;
    }
    ~WallClimbTest() override {
        engine::Input::Reset();
        engine::Resources::SetDataRoot({});
    }

    // The ASSERT leaves only this function. After a failed load the calling test still runs on, in
    // a scene without its fixture.
    void LoadFixture(const std::string& name) {
        const std::filesystem::path path = Repo() / "tests" / "fixtures" / "wallclimb" / name;
        const engine::Status status =
            engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), ReadFile(path), name);
        ASSERT_TRUE(status.ok()) << status.error().message;
    }

    // The prefab (mover) or its rigid-body variant, feet at `position`, facing +z.
    WallClimbController_Standalone* Spawn(const Vector3& position, bool rigidbody = false) {
        auto made = engine::InstantiateFromDocument(rigidbody ? "prefabs/controllers/WallClimberRigidbody"
                                                              : "prefabs/controllers/WallClimber");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        engine::GameObject* object = made.value();
        object->transform()->SetPosition(position);
        // Replaces the pointer of an earlier Spawn, so a test that spawns in a loop works on the
        // latest body.
        climber = object->GetComponent<WallClimbController_Standalone>();
        return climber;
    }

    double Now() const { return runtime.clock().time; }
    // The key must be a name KeyCodeFromName knows, because its result is dereferenced directly.
    // The event is stamped with the present time and so takes effect in the next frame.
    void Hold(const char* key) { input->PressKey(Now(), *engine::KeyCodeFromName(key)); }
    void Release(const char* key) { input->ReleaseKey(Now(), *engine::KeyCodeFromName(key)); }
    void Tap(const char* key) { input->TapKey(Now(), *engine::KeyCodeFromName(key)); }
    void Steps(int count) { runtime.RunFrames(count); }
    // Tests the condition before each frame, so one that already holds gives 0. Reaching the limit
    // (300 frames are 6 s) is not reported as a failure, which is why callers check the condition
    // again afterwards.
    template <class Condition>
    int StepsUntil(Condition done, int limit = 300) {
        int n = 0;
        while (!done() && n < limit) {
            Steps(1);
            ++n;
        }
        return n;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input;
    // A plain pointer that doesn't own the body. It dangles once the object is destroyed, until
    // the next Spawn.
    WallClimbController_Standalone* climber = nullptr;
};

}  // namespace wallclimbtest
