#pragma once

namespace game {

// Registers the localisation's component types by name, for scenes loaded from data.
void RegisterLocalisationTypes();

}  // namespace game
