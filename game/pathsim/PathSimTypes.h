#pragma once

namespace game {

// Registers the simulator's component types by name, for scenes and prefabs that place them.
void RegisterPathSimTypes();

}  // namespace game
