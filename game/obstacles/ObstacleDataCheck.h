#pragma once

#include "engine/core/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// A field of an obstacle's level data that the obstacle cannot work with.
struct ObstacleDataProblem {
    std::string field;
    std::string reason;
};

// Obstacles whose level data could make them divide by zero (or follow a missing marker) report
// it here. An obstacle with a problem stays inert: it never takes, moves or speeds up a runner.
class IObstacleDataCheck {
public:
    virtual std::optional<ObstacleDataProblem> FindDataProblem() const = 0;

protected:
    ~IObstacleDataCheck() = default;
};

// Names the document the objects being loaded come from, for the errors below, while it lives.
// Without one the errors name the object's scene.
class ObstacleDataSource {
public:
    explicit ObstacleDataSource(std::string_view file);
    ~ObstacleDataSource();
    ObstacleDataSource(const ObstacleDataSource&) = delete;
    ObstacleDataSource& operator=(const ObstacleDataSource&) = delete;

    static std::string Current(const engine::GameObject* object);

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

// The object's place in its tree, as data errors name it: names from the root, joined by '/'.
std::string ObjectPath(const engine::GameObject& object);

// "<file>: object '<path>': component '<Type>': field '<field>': <reason>".
std::string DescribeObstacleDataProblem(const engine::Component& component, const ObstacleDataProblem& problem,
                                        std::string_view file);

// For Awake: logs the component's data problem as an error (the obstacle then stays inert).
// True when the data is usable.
bool ReportObstacleDataOnLoad(const engine::Component& component, const IObstacleDataCheck& check);

// Checks every obstacle under `root` (inactive objects and templates included) and refuses the
// tree with the first problem found, naming `file`.
engine::Status CheckObstacleData(const engine::GameObject& root, std::string_view file);

}  // namespace game
