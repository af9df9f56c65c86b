#pragma once

#include "engine/EngineTypes.h"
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
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ScriptedCaster.h"
#include "engine/resources/SceneLoader.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace controllers::test {

enum class Body { Mover, Rigidbody };

inline const char* BodyName(Body body) {
    return body == Body::Mover ? "mover" : "rigidbody";
}

inline engine::BoxCollider* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size,
                                const engine::Quaternion& rotation = engine::Quaternion::identity()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPositionAndRotation(center, rotation);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}
// A floor whose top is at `top`, 60 m square around the origin.
inline engine::BoxCollider* Floor(float top = 0.0f) {
    return Box("Floor", {0.0f, top - 0.5f, 0.0f}, {60, 1, 60});
}
// A 1 m thick slab whose top face starts at `start` and runs `length` along +x, tilted by `degrees`
// (positive rises).
inline engine::BoxCollider* Slab(const std::string& name, const engine::Vector3& start, float length, float degrees,
                                 float width = 8.0f) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, degrees);
    return Box(name, start + turn * engine::Vector3(length * 0.5f, -0.5f, 0.0f), {length, 1.0f, width}, turn);
}

// How far the body's collider is from the nearest of `ground`: the gap between its lowest
// sphere and the colliders, less the mover's skin.
inline float Gap(const PlayerController& player, const std::vector<engine::Collider*>& ground) {
    engine::Bounds bounds;
    if (!player.BodyBounds(bounds)) return 1e9f;
    const float radius = std::min(bounds.extents.x, bounds.extents.z);
    const engine::Vector3 sphere(bounds.center.x, bounds.min().y + radius, bounds.center.z);
    float best = 1e9f;
    for (const engine::Collider* collider : ground) {
        best = std::min(best, engine::Vector3::Distance(collider->ClosestPoint(sphere), sphere) - radius);
    }
    return best - (player.MoverInUse() ? player.characterController->skinWidth() : 0.0f);
}

inline engine::RaycastHit HitWith(const engine::Vector3& normal, const engine::Vector3& point = {}) {
    engine::RaycastHit hit;
    hit.normal = normal.normalized();
    hit.point = point;
    hit.distance = 0.1f;
    return hit;
}

// A world with the player prefabs, ground made of boxes and scripted input; one physics step per
// frame unless a test asks otherwise.
class PlayerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<PlayerController>();
        engine::Input::Reset();
        engine::Input::SetSource(input);
    }
    void TearDown() override { engine::Input::Reset(); }

    // A player from its prefab, its feet at `feet`, facing along `yaw`.
    PlayerController* Spawn(Body body, const engine::Vector3& feet, float yaw = 0.0f) {
        auto made =
            engine::InstantiateFromDocument(body == Body::Mover ? "prefabs/player" : "prefabs/player_rigidbody");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        engine::GameObject* object = *made;
        object->transform()->SetPositionAndRotation(feet, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        return object->GetComponent<PlayerController>();
    }

    // A camera turned to `yaw`, steering the player.
    engine::Transform* Camera(PlayerController& player, float yaw) {
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        player.playerCamera = camera->transform();
        return camera->transform();
    }

    double Now() const { return engine::Time::timeAsDouble(); }
    void Hold(engine::KeyCode key) { input->PressKey(Now(), key); }
    void Release(engine::KeyCode key) { input->ReleaseKey(Now(), key); }
    void Stick(const std::string& axis, float value) { input->SetAxis(Now(), axis, value); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.RunFrameWithFixedSteps(1);
    }

    // Records every query from now on.
    std::vector<engine::QueryRecord>& Observe() {
        engine::Physics::SetQueryObserver([this](const engine::QueryRecord& query) { queries.push_back(query); });
        return queries;
    }
    // Answers queries from a table instead of the world from now on.
    engine::ScriptedCaster& Script() {
        auto caster = std::make_shared<engine::ScriptedCaster>();
        engine::Physics::SetScriptedCaster(caster);
        return *caster;
    }
    engine::Runtime runtime;
    std::vector<engine::QueryRecord> queries;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
};

}  // namespace controllers::test
