#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "game/pathsim/PhysicsSimulation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The stored paths of one obstacle after its level-editor action, with each simulation's result.
struct ObstaclePaths {
    std::string obstacle;  // the object's name
    std::string kind;      // "Trampoline", "Slide", "Rope", "Swing", "Pole"
    std::vector<std::vector<engine::Vector3>> paths;
    std::vector<PathOutcome> outcomes;
};

// The obstacles of a level that have a path action, in scene order: trampolines, slides, template
// ropes, swings and poles under `level`.
std::vector<std::string> PathObstacleNames(const engine::GameObject& level);

// Runs the path action of the obstacle named `name` under `level`; none when no such obstacle has one.
std::optional<ObstaclePaths> CalculateObstaclePaths(const engine::GameObject& level, std::string_view name,
                                                    PhysicsSimulation& simulator);

// Runs every path action of the level, in scene order.
std::vector<ObstaclePaths> CalculateLevelPaths(const engine::GameObject& level, PhysicsSimulation& simulator);

// The box of the level's solid colliders (empty size when it has none).
engine::Bounds CourseBounds(const engine::GameObject& level);

}  // namespace game
