#pragma once

namespace game {

// Registers the race flow's component types (game manager, level, finish line) by name.
void RegisterFlowTypes();

}  // namespace game
