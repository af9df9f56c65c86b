#pragma once

namespace game {

// Registers the swing and rope component types by name, for the scene and prefab loaders.
void RegisterSwingRopeTypes();

}  // namespace game
