#pragma once

#include "game/controllers/playground/FrameFields.h"

#include <string>

namespace engine {
class GameObject;
}

namespace controllers {

// The climbing fields of a frame line: for the player, its climbing state under the climbing
// core's names; for a stand-alone wall climber (which has no locomotion fields), its pose, ground
// flag and state word as well.
FrameContributor ClimbingFrameFields();

// The state word of the playground's subject: the player's (LocomotionState), or for a wall
// climber one of idle, fall, climb (holding, turning back or pulling up).
std::string SubjectState(const engine::GameObject& subject);

}  // namespace controllers
