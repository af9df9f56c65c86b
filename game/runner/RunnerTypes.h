#pragma once

namespace game {

// Registers the racer controller and its components, the riding controls and the computer runner
// by name, for the loaders.
void RegisterRunnerTypes();

}  // namespace game
