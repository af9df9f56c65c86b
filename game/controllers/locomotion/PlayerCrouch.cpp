/*
 * Turns crouch key presses into a crouched body and fits the collider to it. UpdateCrouchInput
 * keeps two flags: crouchToggled is the request, and crouching is the state in effect, which
 * follows once the player is grounded. ResizeColliderForCrouch shrinks or restores the collider
 * from crouching and, while the player stands, records the standing size and bounds. HeadroomFree
 * casts its line between heights derived from those bounds, so standing up by key or at a wall
 * depends on what the resize step last stored.
 */
#include "game/controllers/locomotion/PlayerCrouch.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

bool CrouchKeyPressed() {
    return Input::GetKeyDown(KeyCode::LeftControl) || Input::GetKeyDown(KeyCode::JoystickButton8);
}

bool CrouchKeyHeld() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::JoystickButton8);
}

// The x and z are the body's current ones, but both heights are the stored standing ones, so a
// crouched player is tested for the full standing height.
bool HeadroomFree(const PlayerController& player) {
    const Vector3 body = player.transform()->position();
    return !engine::Physics::Linecast(Vector3(body.x, player.headroomBottomY, body.z),
                                      Vector3(body.x, player.headroomTopY, body.z), player.raycastLayers.value);
}

void PlayerController::UpdateCrouchInput() {
    if (!movement.crouching.allowCrouching) {
        crouchToggled = false;
        crouching = false;
    } else {
        const bool pressed = CrouchKeyPressed();
        // A press while crouchKeyReady is false falls to the next branch, where the same flag
        // makes it do nothing.
        if (!crouchToggled && pressed && crouchKeyReady) {
            // Only a request: the body crouches once it is on the ground.
            crouchKeyReady = false;
            crouchCancelsAttack = true;
            crouchToggled = true;
        } else if (pressed) {
            // A second press stands the player up or withdraws a request still waiting for the
            // ground; without headroom it changes nothing.
            if (HeadroomFree(*this) && crouchKeyReady) {
                crouchToggled = false;
                crouching = false;
                crouchCancelsAttack = true;
                crouchKeyReady = false;
            }
        }
        // Runs after the key handling, so a press on the ground crouches in the same call and one
        // made in the air waits for a grounded call.
        if (Grounded() && crouchToggled && !crouching) {
            crouching = true;
            crouchCancelsAttack = true;
        }
        if (crouching && (currentlyOnWall || currentlyClimbingWall) && HeadroomFree(*this)) {
            crouchKeyReady = false;
            // With the request left set, the step above would crouch the player again on a later
            // grounded call.
            crouchToggled = false;
            crouching = false;
        }
    }
    if (engine::Animator* state = animator.get()) state->SetBool("crouch", crouching);
    // The pipeline then re-arms the key and measures canCrouchToAction.
}

void PlayerController::ResizeColliderForCrouch() {
    canCrouchToAction = !crouching || HeadroomFree(*this);
    const float multiple = movement.crouching.crouchColliderHeightMultiple;
    engine::Transform& body = *transform();

    if (MoverInUse()) {
        engine::CharacterMover& mover = *characterController;
        if (!crouching) {
            // The standing size goes back before it is measured below; otherwise the shrunk size
            // would be recorded as the standing one and each crouch would shrink it further.
            if (colliderShrunk) {
                Vector3 center = mover.center();
                center.y = standingColliderCenterY;
                mover.SetCenter(center);
                mover.SetHeight(standingColliderHeight);
            }
            colliderShrunk = false;
            standingColliderCenterY = mover.center().y;
            standingColliderHeight = mover.height();
            engine::Bounds bounds;
            if (BodyBounds(bounds)) {
                standingBoundsMin = bounds.min();
                standingBoundsMax = bounds.max();
            }
            boundsMeasureY = body.position().y;
        } else if (!colliderShrunk) {
            Vector3 center = mover.center();
            // Centre and height scale together: height 2 with centre y 1 and multiple 0.5 becomes
            // height 1 with centre 0.5, so the bottom stays at local y 0.
            center.y = standingColliderCenterY * multiple;
            mover.SetCenter(center);
            mover.SetHeight(standingColliderHeight * multiple);
            colliderShrunk = true;
        }
    } else if (playerRigidbody) {
        engine::GameObject& object = *gameObject();
        engine::Collider* collider = nullptr;
        // Crouching scales a capsule's height, a sphere's radius or a box's y size.
        Vector3 center;
        auto* capsule = object.GetComponent<engine::CapsuleCollider>();
        auto* sphere = capsule ? nullptr : object.GetComponent<engine::SphereCollider>();
        auto* box = capsule || sphere ? nullptr : object.GetComponent<engine::BoxCollider>();
        if (capsule) {
            collider = capsule;
            center = capsule->center();
        } else if (sphere) {
            collider = sphere;
            center = sphere->center();
        } else if (box) {
            collider = box;
            center = box->center();
        }
        if (collider) {
            const auto apply = [&](float centerY, float newSize) {
                // Updates the shared local centre too, so the standing centre recorded after a
                // restore is the restored one.
                center.y = centerY;
                if (capsule) {
                    capsule->SetCenter(center);
                    capsule->SetHeight(newSize);
                } else if (sphere) {
                    sphere->SetCenter(center);
                    sphere->SetRadius(newSize);
                } else {
                    box->SetCenter(center);
                    box->SetSize(Vector3(box->size().x, newSize, box->size().z));
                }
            };
            if (crouching) {
                apply(standingColliderCenterY * multiple, standingColliderHeight * multiple);
                colliderShrunk = true;
            } else {
                if (colliderShrunk) apply(standingColliderCenterY, standingColliderHeight);
                colliderShrunk = false;
                standingColliderCenterY = center.y;
                standingColliderHeight = capsule ? capsule->height() : sphere ? sphere->radius() : box->size().y;
                const engine::Bounds bounds = collider->bounds();
                standingBoundsMin = bounds.min();
                standingBoundsMax = bounds.max();
                boundsMeasureY = body.position().y;
            }
        }
    }

    // While crouched the bounds are not measured again, only shifted: bounds from 3 to 5 taken at
    // body height 3 become a line from 4 to 6 at height 4.
    const float moved = body.position().y - boundsMeasureY;
    headroomBottomY = standingBoundsMin.y + moved;
    headroomTopY = standingBoundsMax.y + moved;
}

}  // namespace controllers
