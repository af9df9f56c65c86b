#pragma once

namespace game {

// Registers the obstacle components and their riding controls by name, for the loaders.
void RegisterObstacleTypes();

}  // namespace game
