#pragma once

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/companions/CompanionNeighbours.h"
#include "game/controllers/companions/EnemyAI.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace controllers::test {

// The player's health as the camera and the enemies see it: through the port, as the real one is.
class StandInHealth : public engine::Script, public PlayerHealthPort {
public:
    static constexpr std::string_view TypeName() { return "StandInHealth"; }
    const engine::TypeInfo& GetTypeInfo() const override { return engine::TypeRegistry::Of<StandInHealth>(); }

    int currentHealth = 120;
    bool canDamage = true, canDamage2 = true;
    int enemyAttackPower = 0;
    bool applyDamage = false, blink = false;

    PlayerHealthView HealthView() const override {
        PlayerHealthView view;
        view.currentHealth = currentHealth;
        view.canDamage = canDamage;
        view.canDamage2 = canDamage2;
        return view;
    }
    // Only records the request. currentHealth is left alone, so a test sees the requested power
    // and the two flags without any health arithmetic mixed in.
    void RequestEnemyDamage(int power) override {
        enemyAttackPower = power;
        applyDamage = blink = true;
    }
};

// A ledge controller known only by its serialised fields, as the camera reads one without its port.
class StandInLedge : public engine::Script {
public:
    static constexpr std::string_view TypeName() { return "LedgeClimbController"; }
    const engine::TypeInfo& GetTypeInfo() const override { return engine::TypeRegistry::Of<StandInLedge>(); }

    bool grabbedOn = false, turnBack = false, back2 = false;
    engine::Vector3 backHit;
    struct Settings {
        bool grabbedOn = true;  // a nested field of the same name must not be read
        void Describe(engine::FieldVisitor& v) { v.Field("grabbedOn", grabbedOn); }
    } settings;
    void Describe(engine::FieldVisitor& v) override {
        // Described before the outer grabbedOn, and true by default. A reader that took the first
        // field of that name at any depth would see a grabbed ledge while the outer flag is false.
        v.Field("settings", settings);
        v.Field("grabbedOn", grabbedOn);
        v.Field("turnBack", turnBack);
        v.Field("back2", back2);
        v.Field("backHit", backHit);
    }
};

inline engine::BoxCollider* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(center);
    auto* box = object->AddComponent<engine::BoxCollider>();
    // Full edge lengths, not half extents: centre z -2.25 with size 0.5 spans -2.5 to -2.0.
    box->SetSize(size);
    return box;
}

// A scene with a player (a switched-off player controller whose fields the companions read), a
// camera and scripted input; one physics step per frame.
class CameraWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<CameraController>();
        engine::TypeRegistry::Register<EnemyAI>();
        engine::TypeRegistry::Register<PlayerController>();
        engine::Input::Reset();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with unloaded axes.
        ASSERT_TRUE(engine::Input::LoadAxesFile().ok());
        engine::Input::SetSource(input);
        // The sink captures this fixture, so TearDown has to remove it before `logs` is destroyed.
        engine::Debug::SetSink([this](const engine::LogEntry& entry) { logs.push_back(entry.message); });
    }
    void TearDown() override {
        engine::Debug::SetSink(nullptr);
        engine::Input::Reset();
    }

    engine::GameObject* MakePlayer(const engine::Vector3& at = {}, float yaw = 0.0f, bool withController = true) {
        engine::GameObject* object = engine::GameObject::Create("Player");
        object->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        if (withController) {
            control = object->AddComponent<PlayerController>();
            // While disabled, the controller does not run its own updates over the values a test
            // writes into its fields.
            control->SetEnabled(false);
        }
        return object;
    }

    CameraController* MakeCamera(engine::GameObject* player, const engine::Vector3& at = {0.0f, 2.0f, -3.0f}) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition(at);
        object->AddComponent<engine::Camera>()->nearClipPlane = 0.1f;
        auto* camera = object->AddComponent<CameraController>();
        if (player) camera->player = player->transform();
        return camera;
    }

    double Now() const { return engine::Time::timeAsDouble(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.RunFrameWithFixedSteps(1);
    }
    // Counts log lines, not occurrences: a line holding the text twice adds one.
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logs) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    std::vector<std::string> logs;
    // Set by the latest MakePlayer call that asked for a controller. It is null until then, and a
    // call without a controller leaves it unchanged.
    PlayerController* control = nullptr;
};

}  // namespace controllers::test
