#pragma once

#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class CharacterMover;
class Component;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace controllers {

// Rules shared by the climbing controllers (surface climbing and ledge climbing).

// Timers that count physics steps add this much per step, whatever the measured step.
inline constexpr float kStepTimerIncrement = 0.02f;
inline void AdvanceStepTimer(float& timer) {
    timer += kStepTimerIncrement;
}

// Degrees between a hit normal and world up (the constant 57.2958 is the climbers' own).
float HitSlope(const engine::Vector3& normal);

// Moves a body by `velocity` for the step: the enabled character mover by velocity × step, else
// the rigid body to its position + velocity × step; with neither nothing moves.
void MoveBodyBy(engine::CharacterMover* mover, engine::Rigidbody* body, const engine::Vector3& velocity);

// The mover when it is present and enabled.
engine::CharacterMover* EnabledMover(engine::CharacterMover* mover);

// The script component of that type name on the object; engine components count as not found.
engine::Component* FindScriptByName(const engine::GameObject& object, std::string_view typeName);

// The red log line for a grab-list name that matches no script (`enableList`: the list of
// scripts enabled on grab, else the list disabled on grab).
void LogMissingGrabScript(bool enableList, std::string_view name);

}  // namespace controllers
