/*
 * Walks an object tree depth first and stops at the first swing or rope whose data cannot work. An
 * object's own components are checked before its children, so a parent's problem is reported ahead
 * of one further down.
 */
#include "game/obstacles/SwingRopeData.h"

#include "engine/core/Transform.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/SwingRotate.h"

#include <fmt/format.h>

#include <string>

namespace game {

namespace {

engine::Status CheckObject(const engine::GameObject& object, const std::string& path, std::string_view source) {
    for (const auto& component : object.components()) {
        if (auto* pendulum = dynamic_cast<const SwingRotate*>(component.get())) {
            // Must agree with SwingRotate::FindDataProblem, which tests the same field when the
            // component wakes.
            if (pendulum->startEular.z == 0.0f) {
                return engine::Error{fmt::format(
                    "{}: object '{}': component 'SwingRotate': field 'startEular': z is 0, and the swing's angles "
                    "are divided by it",
                    source, path)};
            }
        }
        if (auto* rope = dynamic_cast<const RopeSpawn*>(component.get())) {
            if (auto problem = rope->CheckData()) {
                return engine::Error{fmt::format("{}: object '{}': component 'RopeSpawn': field '{}': {}", source, path,
                                                 problem->field, problem->message)};
            }
        }
    }
    const engine::Transform& transform = *object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        const engine::GameObject& child = *transform.GetChild(i)->gameObject();
        // The path grows by one name per level: a child "Bar" of root "Level" is reported as
        // "Level/Bar". An error is passed up at once, leaving the remaining siblings unchecked.
        if (engine::Status checked = CheckObject(child, path + "/" + child.name(), source); !checked) return checked;
    }
    return {};
}

}  // namespace

engine::Status CheckSwingRopeData(const engine::GameObject& root, std::string_view sourceName) {
    return CheckObject(root, root.name(), sourceName);
}

}  // namespace game
