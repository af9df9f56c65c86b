#pragma once

#include "game/controllers/climbing/ClimbingCore.h"

#include <string>

namespace controllers {

// The climbing state of the player controller: the climbing core itself, which the player's
// climbing steps (PlayerClimbing.cpp) drive. Locomotion reads and clears its fields; the climbing
// steps set them.
struct PlayerClimbingState : ClimbingCore {
    // Whether an object's tag is the loaded profile's climbable tag (never when it is unset).
    bool IsClimbableTag(const std::string& tag) const { return !climbableTag2.empty() && tag == climbableTag2; }
    // Hanging on, moving along or turning toward a climbable surface.
    bool IsClimbing() const { return currentlyClimbingWall || turnBack || back2; }
};

}  // namespace controllers
