#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/PlatformBase.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingRotate.h"
#include "game/race/GameTypes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace game::test {

// The types that the swing and rope prefabs name.
inline void RegisterSwingRopeObstacleTypes() {
    game::RegisterGameTypes();
}

// A live copy of a prefab from data/prefabs, placed at `position`.
inline engine::GameObject* SpawnPrefab(std::string_view path, const engine::Vector3& position) {
    auto copy = engine::InstantiateFromDocument(path);
    EXPECT_TRUE(copy.ok()) << (copy.ok() ? "" : copy.error().message);
    if (!copy.ok()) return nullptr;
    (*copy)->transform()->SetPosition(position);
    return *copy;
}

struct PendulumSpec {
    float startEnd = 60.0f;
    float finishEnd = -60.0f;
    // Steps of 97/60 degrees never land exactly on an end, where rounding would pick the step.
    float speed = 97.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::Constant(-1.0f, 1.0f, 1.0f);
    int startDirection = 1;
    float exitX = 1.0f;
    float startAngle = 0.0f;
};

// A pendulum at the origin with its grab bar 3 below the pivot.
inline SwingRotate* MakePendulum(const PendulumSpec& spec) {
    engine::GameObject* pivot = engine::GameObject::Create("Pendulum");
    pivot->transform()->SetEulerAngles({0.0f, 0.0f, spec.startAngle});
    auto* pendulum = pivot->AddComponent<SwingRotate>();
    pendulum->startEular = {0.0f, 0.0f, spec.startEnd};
    pendulum->finishEular = {0.0f, 0.0f, spec.finishEnd};
    pendulum->speed = spec.speed;
    pendulum->speedCurve = spec.curve;
    pendulum->startDirection = spec.startDirection;
    engine::GameObject* barObject = engine::GameObject::Create("Bar", pivot->transform());
    barObject->transform()->SetLocalPosition({0.0f, -3.0f, 0.0f});
    auto* bar = barObject->AddComponent<Swing>();
    bar->exitDirection = {spec.exitX, 0.0f, 0.0f};
    return pendulum;
}

inline float PendulumAngle(const SwingRotate& pendulum) {
    return SwingRotate::NormalizeAngle(pendulum.transform()->eulerAngles().z);
}

}  // namespace game::test
