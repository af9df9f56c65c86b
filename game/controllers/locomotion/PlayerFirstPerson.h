#pragma once

namespace controllers {

class CameraControllerState;
class PlayerController;

// The camera controller whose first-person settings drive the player's, when the player lets it
// and its camera carries one; null otherwise.
const CameraControllerState* FirstPersonSettingsSource(const PlayerController& player);

}  // namespace controllers
