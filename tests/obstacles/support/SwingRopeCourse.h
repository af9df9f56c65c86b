#pragma once

// Runners for swing and rope tests on the racer test course: the runner template with the swing
// and rope riding controls and the contact dispatch, and the swing and rope prefabs placed on it.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/RopeControl.h"
#include "game/obstacles/SwingControl.h"
#include "game/obstacles/SwingRopeTypes.h"
#include "game/race/CollisionManager.h"
#include "game/race/ContactTypes.h"
#include "game/race/Controller.h"
#include "tests/obstacles/support/SwingRopeFixtures.h"
#include "tests/race/support/RacerCourse.h"

#include <gtest/gtest.h>

namespace game::test {

class SwingRopeCourse : public racer_test::RacerCourse {
public:
    SwingRopeCourse() {
        RegisterContactTypes();
        RegisterSwingRopeTypes();
    }

    // A runner with its feet at `feet`, taking part in the race but not racing yet. The controls
    // join before the runner wakes, so its controller gathers them for its resets. The swing
    // control takes the timed spin-in.
    Controller* Rider(const engine::Vector3& feet) {
        engine::GameObject* object = nullptr;
        {
            engine::DeferredActivation defer;
            auto made = engine::InstantiateFromDocument("prefabs/runner");
            EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
            if (!made.ok()) return nullptr;
            object = made.value();
            if (!object->GetComponent<CollisionManager>()) object->AddComponent<CollisionManager>();
            if (!object->GetComponent<SwingControl>()) object->AddComponent<SwingControl>()->useNewAnimation = true;
            if (!object->GetComponent<RopeControl>()) object->AddComponent<RopeControl>();
        }
        object->transform()->SetPosition(feet + engine::Vector3(0.0f, 0.9f, 0.0f));
        auto* controller = object->GetComponent<Controller>();
        controller->SetActivePlayer();
        return controller;
    }
};

}  // namespace game::test
