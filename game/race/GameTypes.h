#pragma once

namespace game {

// Registers every engine and game component type by name, so that any scene, prefab or level
// may use any of them. Loaders of game data call this once before loading.
void RegisterGameTypes();

}  // namespace game
