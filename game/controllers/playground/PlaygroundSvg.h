#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace controllers {

// Where the player was at the end of a frame, and in which state.
struct PathSample {
    engine::Vector3 position;
    std::string state;
};

// A drawing of a playground run: a side view (along whichever of x and z the path spans more,
// against height) above a top view (x across, z up), each with the colliders' bounds in grey and
// the path coloured by state, with a legend of the states met.
std::string PlaygroundSvg(const std::string& title, const std::vector<engine::Bounds>& colliders,
                          const std::vector<PathSample>& path);

// The colour of a state word in the drawing.
const char* StateColour(const std::string& state);

}  // namespace controllers
