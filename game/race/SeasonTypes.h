#pragma once

namespace game {

// Registers the component types of seasons, records, themes, the developer panel, the loading
// screen and the small race-flow components, so that scene data can name them, and the developer
// panel's controls for UI events.
void RegisterSeasonTypes();

}  // namespace game
