#pragma once

#include "engine/math/Vector3.h"

#include <string>

namespace controllers {

// The climbing working fields of the player controller, kept in one place for the climbing core,
// which drives them through the player's climbing steps (PlayerClimbing.cpp). Locomotion reads and
// clears them; the climbing steps set them.
struct PlayerClimbingState {
    bool currentlyClimbingWall = false;  // hangs on or moves along a climbable surface
    bool wallIsClimbable = false;        // a surface with the profile's tag is ahead or climbed
    bool climbableWallInFront = false;
    bool finishedRotatingToWall = false;
    bool fifthTest = false;
    bool turnBack = false;    // turning back toward a climbable surface after walking off its edge
    bool back2 = false;       // turning away from it
    bool climbingUp = false;  // pulling up over the top of a climbable surface
    engine::Vector3 rotationHit;
    // The climbable tag of the profile loaded this physics step. Empty means unset: no tag matches.
    std::string climbableTag2;
    float letGoPushTimer = 0.0f;         // s since letting go (+0.02 per step); climbing restarts at 0.3
    bool snapToCenterOfObject2 = false;  // the active profile snaps to the surface's centre
    bool snappingToCenter = false;       // that snap is under way
    float snapTimer = 0.0f;              // s, its clock
    engine::Vector3 climbVelocity;       // m/s along the surface

    // Whether an object's tag is the loaded profile's climbable tag (never when it is unset).
    bool IsClimbableTag(const std::string& tag) const { return !climbableTag2.empty() && tag == climbableTag2; }
    // Hanging on, moving along or turning toward a climbable surface.
    bool IsClimbing() const { return currentlyClimbingWall || turnBack || back2; }
};

}  // namespace controllers
