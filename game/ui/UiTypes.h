#pragma once

namespace game {

// Registers the menus' component types by name, for scenes and prefabs loaded from data.
void RegisterUiTypes();

}  // namespace game
