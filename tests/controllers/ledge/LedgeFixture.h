/*
 * Shared ground for the ledge tests: it builds box geometry, spawns a climber from a prefab, feeds
 * it scripted input and advances the engine frame by frame. A test usually places its boxes, calls
 * Spawn, sets the stick and then steps, reading the climber's fields in between. Input and physics
 * hooks are global to the engine, so SetUp installs the input source and TearDown clears the hooks
 * for the next test.
 */
#pragma once

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/SceneLoader.h"
#include "game/controllers/ledge/LedgeClimbController.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace controllers::test {

enum class Body { Mover, Rigidbody };

inline engine::BoxCollider* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size,
                                const engine::Quaternion& rotation = engine::Quaternion::identity(), int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPositionAndRotation(center, rotation);
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

// A platform whose top is at y = 2 and whose face, toward −z, is at z = 0.6: a body at the
// origin facing +z has it just in front.
inline engine::BoxCollider* Platform(float topTilt = 0.0f) {
    // The top is 1.0 + 2.0 / 2 = 2 and the face 2.1 - 3.0 / 2 = 0.6. A tilt turns the box about
    // its centre, so both figures hold only for topTilt 0.
    return Box("Platform", {0.0f, 1.0f, 2.1f}, {4.0f, 2.0f, 3.0f}, engine::Quaternion::Euler(topTilt, 0.0f, 0.0f));
}

// The player with the ledge climber from its prefab, feet at `feet`, facing +z, one physics step
// per frame.
class LedgeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<PlayerController>();
        RegisterLedgeClimbTypes();
        engine::Input::Reset();
        ASSERT_TRUE(engine::Input::LoadAxesFile().ok());
        engine::Input::SetSource(input);
    }
    void TearDown() override {
        // The observer set by Observe captures this fixture and must not outlive it. The members
        // are destroyed in reverse order, so queries is gone before runtime is.
        engine::Physics::SetQueryObserver(nullptr);
        engine::Physics::SetScriptedCaster(nullptr);
        engine::Input::Reset();
    }

    LedgeClimbController* Spawn(Body body, const engine::Vector3& feet, float yaw = 0.0f) {
        auto made = engine::InstantiateFromDocument(body == Body::Mover ? "prefabs/controllers/LedgePlayer"
                                                                        : "prefabs/controllers/LedgePlayerRigidbody");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        engine::GameObject* object = *made;
        object->transform()->SetPositionAndRotation(feet, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        return object->GetComponent<LedgeClimbController>();
    }

    double Now() const { return engine::Time::timeAsDouble(); }
    // The joystick: "Horizontal" reads X, "Vertical" reads Y.
    void Stick(float horizontal, float vertical) {
        // Both axes are written on every call, so Stick(1, 0) also lets go of a vertical push.
        // Tests set the stick once and count on it staying there over many steps.
        input->SetAxis(Now(), "X", horizontal);
        input->SetAxis(Now(), "Y", vertical);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.RunFrameWithFixedSteps(1);
    }
    // Steps until `done` holds, at most `frames` frames; true when it did.
    template <class F>
    bool StepUntil(F done, int frames = 120) {
        // The step comes before the check, so a condition that already holds still costs one
        // frame. The predicate runs once per frame, which lets a caller count changes inside it.
        for (int i = 0; i < frames; ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }

    // Returns the member itself, not a copy: the list keeps growing as later steps cast, and a
    // second call empties it for holders of the earlier reference too. It records queries of every
    // kind, so tests filter by kind and distance.
    std::vector<engine::QueryRecord>& Observe() {
        queries.clear();
        engine::Physics::SetQueryObserver([this](const engine::QueryRecord& query) { queries.push_back(query); });
        return queries;
    }

    engine::Runtime runtime;
    std::vector<engine::QueryRecord> queries;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
};

}  // namespace controllers::test
