#pragma once

namespace game {

// Registers the computer runner's component types with the engine's type registry.
void RegisterAiTypes();

}  // namespace game
