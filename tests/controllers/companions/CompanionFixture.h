/*
 * Sets up a runtime in which health, items, moving platforms and the frame counter can be tested
 * without a scene file. SetUp registers the script types and fixes the screen size, small builders
 * create the objects a test needs, and Frames or FixedSteps then moves time forward. TearDown puts
 * back the global screen and input state, which would otherwise carry over into the next test.
 */
#pragma once

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/companions/FPSCounter.h"
#include "game/controllers/companions/Health.h"
#include "game/controllers/companions/ItemManager.h"
#include "game/controllers/companions/MovingPlatform.h"
#include "game/controllers/companions/MovingPlatformController_Standalone.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace controllers::test {

// A runtime on a 1920 x 1080 screen with the companions' types known; frames run with a chosen
// number of fixed steps (none unless a test asks).
class CompanionWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<PlayerController>();
        engine::TypeRegistry::Register<Health>();
        engine::TypeRegistry::Register<ItemManager>();
        engine::TypeRegistry::Register<MovingPlatform>();
        engine::TypeRegistry::Register<MovingPlatformController_Standalone>();
        engine::TypeRegistry::Register<FPSCounter>();
        engine::Input::Reset();
        // A fixed resolution keeps results that depend on the screen size the same on every
        // machine.
        engine::Screen::SetResolution(1920, 1080);
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    // The scene's UI canvas: a root screen-space canvas named "Canvas".
    engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject* canvas = engine::GameObject::Create(name);
        canvas->SetLayer(5);
        engine::RectTransform::Ensure(canvas);
        // Refresh is called at once, so the canvas is brought up to date before a frame has run.
        canvas->AddComponent<engine::Canvas>()->Refresh();
        return canvas;
    }

    engine::GameObject* Tagged(const std::string& tag, const engine::Vector3& at = {}) {
        // The name is built from the tag, so the tag "Coin" gives an object called "CoinItem";
        // find it by that name or by the tag.
        engine::GameObject* object = engine::GameObject::Create(tag + "Item");
        object->SetTag(tag);
        object->transform()->SetPosition(at);
        return object;
    }

    // A body with Health and, when asked, a drawn child (the body that blinks).
    Health* HealthBody(bool drawn = true, const engine::Vector3& at = {}) {
        engine::GameObject* body = engine::GameObject::Create("Player");
        body->transform()->SetPosition(at);
        if (drawn) {
            engine::GameObject* mesh = engine::GameObject::Create("Mesh", body->transform());
            mesh->AddComponent<engine::MeshRenderer>();
        }
        // Health is added last, so the drawn child is already in place whenever the component
        // looks for renderers.
        return body->AddComponent<Health>();
    }

    engine::BoxCollider* Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(center);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // With the default of zero, frames pass without a fixed step, so per-frame logic can be
    // watched apart from physics.
    void Frames(int count, int fixedSteps = 0) {
        for (int i = 0; i < count; ++i) runtime.RunFrameWithFixedSteps(fixedSteps);
    }
    // Runs one fixed step in each of `count` frames: FixedSteps(3) is three frames, not one frame
    // with three steps.
    void FixedSteps(int count) { Frames(count, 1); }

    // Built with the fixture, before SetUp, and destroyed after TearDown, so every object a test
    // makes lives within its lifetime.
    engine::Runtime runtime;
};

}  // namespace controllers::test
