#pragma once

namespace game {

// Registers the contact dispatch, the obstacle base types, the root-motion move and the level
// decorations by name, and the move's state behaviour, for the loaders.
void RegisterContactTypes();

}  // namespace game
