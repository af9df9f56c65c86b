#pragma once

namespace game {

// Registers the runner's component types by name for the loaders.
void RegisterRacerTypes();

}  // namespace game
