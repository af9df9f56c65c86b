#include "game/controllers/locomotion/PlayerController.h"

// The climbing steps of the player controller, at the places the pipelines call them. The climbing
// core fills them in; until then a body climbs nothing and these steps leave every field alone.

namespace controllers {

void PlayerController::LoadClimbingProfileFixed() {}
void PlayerController::HoldClimbingHeight() {}
void PlayerController::RotateToClimbableSurface() {}
void PlayerController::ClimbMovement() {}
void PlayerController::JumpOffClimbableSurface() {}
void PlayerController::UpdateClimbing() {}
void PlayerController::PullUpAtTop() {}
void PlayerController::UpdateClimbingAnimation() {}
void PlayerController::HoldClimbingHeightLate() {}
void PlayerController::DrawClimbingDetectors() {}

}  // namespace controllers
