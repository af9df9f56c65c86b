#pragma once

#include "game/controllers/playground/FrameFields.h"

#include <string>

namespace engine {
class GameObject;
}

namespace controllers {

// The climbing fields of a frame line: for the player, "climbing" with currentlyClimbingWall,
// climbingUp, turnBack, currentClimbSpeed and the set edge flags; for a stand-alone wall climber
// (which has no locomotion fields), its pose, ground flag and state word, and "wallClimb" with its
// own names.
FrameContributor ClimbingFrameFields();

// The state word of the playground's subject: the player's (LocomotionState), or for a wall
// climber one of idle, fall, climb (holding, turning back or pulling up).
std::string SubjectState(const engine::GameObject& subject);

}  // namespace controllers
