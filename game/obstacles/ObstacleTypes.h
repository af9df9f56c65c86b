#pragma once

namespace game {

// Registers the level pieces (obstacles, area effects, finish line, coins, direction markers and
// decorations) by name, for the loaders.
void RegisterObstacleTypes();

}  // namespace game
