/*
 * Helpers shared by the climbing controllers for measuring slopes, moving the body, finding
 * scripts by name and reporting names that match none.
 */
#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

namespace controllers {

using engine::Vector3;

// Rounding can push normal.y slightly past 1, where acos gives NaN, hence the clamp. A floor (y =
// 1) gives 0, a vertical wall (y = 0) 90 and a ceiling (y = -1) 180.
float HitSlope(const Vector3& normal) {
    return std::acos(engine::Mathf::Clamp(normal.y, -1.0f, 1.0f)) * 57.2958f;
}

engine::CharacterMover* EnabledMover(engine::CharacterMover* mover) {
    return mover != nullptr && mover->enabled() ? mover : nullptr;
}

// Velocity is in units per second: 3 with a step of 0.02 moves the body 0.06. A disabled mover
// falls through to the rigid body.
void MoveBodyBy(engine::CharacterMover* mover, engine::Rigidbody* body, const Vector3& velocity) {
    const float dt = engine::Time::deltaTime();
    if (engine::CharacterMover* live = EnabledMover(mover)) {
        live->Move(velocity * dt);
    } else if (body != nullptr) {
        body->MovePosition(body->position() + velocity * dt);
    }
}

engine::Component* FindScriptByName(const engine::GameObject& object, std::string_view typeName) {
    engine::Component* found = object.GetComponentByTypeName(typeName);
    return found != nullptr && found->isScript() ? found : nullptr;
}

void LogMissingGrabScript(bool enableList, std::string_view name) {
    std::string line = enableList ? "<color=red>The script to enable on grab named: </color>"
                                  : "<color=red>The script to disable on grab named: </color>";
    line += '"';
    line += name;
    line += '"';
    line += "<color=red> was not found on the player</color>";
    engine::Debug::Log(line);
}

}  // namespace controllers
