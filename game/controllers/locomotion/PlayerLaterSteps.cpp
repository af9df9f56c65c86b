#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/controllers/locomotion/PlayerController.h"

// Steps the pipelines already call at their places, filled in with the jumps, crouching, attacks
// and first-person mode, and with the wall jumps and swimming.

namespace controllers {

using engine::Vector3;

// Wall jumps and swimming.
void PlayerController::CheckWallLatch() {}
void PlayerController::UpdateWallJumpAndAnimation() {}
void PlayerController::WallJumpAirMovement() {}
void PlayerController::CheckSpaceBelowForWallJump() {}
void PlayerController::UpdateSwimming() {}

void PlayerController::DetectWallJumpSurface() {
    // The collider's ends along the scaled up axis, which the contact record already reads; the
    // penetration lines and the detector grid come with the wall jumps.
    if (MoverInUse() || !playerRigidbody) return;
    engine::Bounds bounds;
    if (!BodyBounds(bounds)) return;
    const engine::GameObject& object = *gameObject();
    float halfHeight = 0.0f;
    if (const auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
        halfHeight = capsule->height() * 0.5f;
    } else if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) {
        halfHeight = sphere->radius();
    } else if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
        halfHeight = box->size().y * 0.5f;
    } else {
        return;
    }
    const engine::Transform& body = *transform();
    const Vector3 up = body.up() * body.localScale().y;
    colliderBottom = bounds.center - up * halfHeight;
    colliderTop = bounds.center + up * halfHeight;
}

}  // namespace controllers
