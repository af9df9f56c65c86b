#pragma once

namespace game {

// Registers the ranking, race camera and coin components so that loaders find them by name.
void RegisterPresentationTypes();

}  // namespace game
