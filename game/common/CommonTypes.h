#pragma once

namespace game {

// Registers the shared components (the tuning table) by name, for the loaders.
void RegisterCommonTypes();

}  // namespace game
