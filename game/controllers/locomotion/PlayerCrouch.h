#pragma once

namespace controllers {

class PlayerController;

// The crouch key: left Control or button 8 of the first gamepad.
bool CrouchKeyPressed();  // went down this frame
bool CrouchKeyHeld();
// Whether the headroom line (the standing collider's height, moved with the body since it was
// measured) hits nothing of the player's cast layers.
bool HeadroomFree(const PlayerController& player);

}  // namespace controllers
