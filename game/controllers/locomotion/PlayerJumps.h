#pragma once

#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace controllers {

// Helpers of the jump, crouch and attack steps (the steps themselves are members of
// PlayerController, in PlayerJumps.cpp, PlayerCrouch.cpp, PlayerAttacks.cpp).

// Switches the state machine to `state` at once on the default layer, from the state's start;
// skipped without a state machine or its controller asset.
void SwitchAnimation(engine::Animator* animator, std::string_view state);
// Places an active copy of an effect template at `position` with the template's own rotation;
// nothing when there is no template.
void PlaceEffect(const engine::GameObject* effect, const engine::Vector3& position);

}  // namespace controllers
