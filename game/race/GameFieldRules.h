#pragma once

namespace game {

// The ranges the game's obstacles and runners need of their numbers in level and prefab data (the
// engine keeps its own for shapes and bodies): what the race does with each, a wrong sign would
// turn around or never end. Registered with the game's types.
void RegisterGameFieldRules();

}  // namespace game
