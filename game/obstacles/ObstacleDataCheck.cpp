/*
 * Finds obstacle data that cannot be used and words the error for it. A component checks itself on
 * waking and logs the problem, while a loader can check a whole tree and get the first problem
 * back as an error. Both ways share one message format; the name in front comes from the caller or
 * from the source currently open.
 */
#include "game/obstacles/ObstacleDataCheck.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <vector>

namespace game {

namespace {

// The flag is separate from the name, so an open source with an empty name still differs from no
// source.
struct SourceSlot {
    std::string file;
    bool set = false;
};

SourceSlot& Source() {
    static SourceSlot slot;
    return slot;
}

}  // namespace

std::string ObjectPath(const engine::GameObject& object) {
    std::vector<const engine::Transform*> chain;
    // The walk climbs from the object to its root, so the chain is read backwards: Hook, Pole,
    // Level becomes "Level/Pole/Hook".
    for (const engine::Transform* t = object.transform(); t != nullptr; t = t->parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject()->name();
    }
    return path;
}

// Keeps the outer source so that sources can nest: opening B inside A and closing it makes A
// current again. This needs them closed in reverse order of opening, as scoped objects are.
ObstacleDataSource::ObstacleDataSource(std::string_view file) : previous_(Source().file), hadPrevious_(Source().set) {
    Source().file = std::string(file);
    Source().set = true;
}

ObstacleDataSource::~ObstacleDataSource() {
    Source().file = previous_;
    Source().set = hadPrevious_;
}

std::string ObstacleDataSource::Current(const engine::GameObject* object) {
    if (Source().set) return Source().file;
    if (object != nullptr && object->scene() != nullptr) return fmt::format("scene '{}'", object->scene()->name());
    return "template";
}

std::string DescribeObstacleDataProblem(const engine::Component& component, const ObstacleDataProblem& problem,
                                        std::string_view file) {
    const engine::GameObject* object = component.gameObject();
    return fmt::format("{}: object '{}': component '{}': field '{}': {}", file,
                       object != nullptr ? ObjectPath(*object) : std::string("?"), component.GetTypeInfo().name,
                       problem.field, problem.reason);
}

bool ReportObstacleDataOnLoad(const engine::Component& component, const IObstacleDataCheck& check) {
    const auto problem = check.FindDataProblem();
    if (!problem) return true;
    const std::string file = ObstacleDataSource::Current(component.gameObject());
    engine::Debug::LogError(DescribeObstacleDataProblem(component, *problem, file) + "; the obstacle is left inert");
    return false;
}

engine::Status CheckObstacleData(const engine::GameObject& root, std::string_view file) {
    for (const auto* check : root.GetComponentsInChildren<IObstacleDataCheck>(true)) {
        const auto problem = check->FindDataProblem();
        if (!problem) continue;
        // The check interface is not itself a component, so a cast across to the component side is
        // needed to reach the object and type name.
        const auto* component = dynamic_cast<const engine::Component*>(check);
        if (component == nullptr) continue;
        return engine::Error{DescribeObstacleDataProblem(*component, *problem, file)};
    }
    return {};
}

}  // namespace game
