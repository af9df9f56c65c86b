/*
 * Finds the objects in a level that carry a path action, runs those actions and gathers the stored
 * paths with the simulator's outcomes. Listing, single lookup and the full run share one tree walk
 * and one test for the kind of action, so they agree on which objects count and in what order.
 * Separately, it measures the box around the level's solid colliders.
 */
#include "game/pathsim/LevelPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/SwingRotate.h"
#include "game/obstacles/Trampoline.h"

#include <functional>

namespace game {

namespace {

// The kind of path action an object carries, or empty. A rope's built segments copy the template
// and are left out: the action is made on the template.
std::string KindOf(const engine::GameObject& object) {
    // The first match wins, so an object with several of these components is reported, and
    // calculated, under one kind only.
    if (object.GetComponent<Trampoline>()) return "Trampoline";
    if (object.GetComponent<SlidePlatform>()) return "Slide";
    if (const Rope* rope = object.GetComponent<Rope>(); rope && !rope->parentRope) return "Rope";
    if (object.GetComponent<SwingRotate>()) return "Swing";
    if (object.GetComponent<PolePlatform>()) return "Pole";
    return {};
}

// Visits a parent before its children and children in index order, which is the scene order the
// callers rely on. The const is cast away because the path actions store their results in the
// objects.
void Walk(const engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    visit(const_cast<engine::GameObject&>(object));
    const engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) Walk(*transform->GetChild(i)->gameObject(), visit);
}

ObstaclePaths Calculate(engine::GameObject& object, const std::string& kind, PhysicsSimulation& simulator) {
    ObstaclePaths result;
    result.obstacle = object.name();
    result.kind = kind;
    // Outcomes are cleared before the action and copied after it, so the result holds this
    // obstacle's runs and none from the one before.
    simulator.ClearOutcomes();
    if (kind == "Trampoline") {
        auto* pad = object.GetComponent<Trampoline>();
        pad->CalculatePaths();
        result.paths = pad->paths;
    } else if (kind == "Slide") {
        auto* slide = object.GetComponent<SlidePlatform>();
        slide->CalculateJumpPath();
        result.paths = {slide->jumpPath};
    } else if (kind == "Rope") {
        auto* rope = object.GetComponent<Rope>();
        rope->CalculateJumpPath();
        result.paths = {rope->jumpPath};
    } else if (kind == "Swing") {
        auto* swing = object.GetComponent<SwingRotate>();
        swing->CalculateJumpPath();
        result.paths = {swing->jumpPath};
    } else {
        // Every kind not named above lands here, so the caller must pass a non-empty kind from
        // KindOf; otherwise the pole pointer could be null.
        auto* pole = object.GetComponent<PolePlatform>();
        pole->CalculateJumpPath();
        result.paths = {pole->jumpPath};
    }
    result.outcomes = simulator.outcomes;
    return result;
}

}  // namespace

std::vector<std::string> PathObstacleNames(const engine::GameObject& level) {
    std::vector<std::string> names;
    Walk(level, [&](engine::GameObject& object) {
        if (!KindOf(object).empty()) names.push_back(object.name());
    });
    return names;
}

std::optional<ObstaclePaths> CalculateObstaclePaths(const engine::GameObject& level, std::string_view name,
                                                    PhysicsSimulation& simulator) {
    engine::GameObject* found = nullptr;
    Walk(level, [&](engine::GameObject& object) {
        // With duplicate names the first in scene order is taken, and a namesake without a path
        // action does not hide a later one that has it.
        if (!found && object.name() == name && !KindOf(object).empty()) found = &object;
    });
    if (!found) return std::nullopt;
    return Calculate(*found, KindOf(*found), simulator);
}

std::vector<ObstaclePaths> CalculateLevelPaths(const engine::GameObject& level, PhysicsSimulation& simulator) {
    // Objects are collected first, so the walk over the tree is finished before any action runs.
    std::vector<engine::GameObject*> objects;
    Walk(level, [&](engine::GameObject& object) {
        if (!KindOf(object).empty()) objects.push_back(&object);
    });
    std::vector<ObstaclePaths> all;
    for (engine::GameObject* object : objects) all.push_back(Calculate(*object, KindOf(*object), simulator));
    return all;
}

engine::Bounds CourseBounds(const engine::GameObject& level) {
    engine::Bounds box;
    bool any = false;
    for (const engine::Collider* collider : level.GetComponentsInChildren<engine::Collider>()) {
        // Triggers are zones rather than solid course, so they do not stretch the box.
        if (collider->isTrigger()) continue;
        if (!any) {
            // The first solid collider replaces the default box instead of joining it; otherwise
            // that default would count as part of the course.
            box = collider->bounds();
            any = true;
        } else {
            box.Encapsulate(collider->bounds());
        }
    }
    return box;
}

}  // namespace game
