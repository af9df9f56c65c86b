/*
 * Reacts to what the body touches: it records the contact for the ground and slope steps, starts
 * climbing on climbable surfaces, and lets the body ride moving platforms. Riding works through a
 * connector object placed between platform and body, whose scale cancels the platform's so that
 * the body is not stretched. Contacts attach the body and reset a step counter;
 * UpdatePlatformConnector counts it up and remembers the body's own parent, and ReleasePlatform
 * uses both to let go.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Vector3;

namespace {

constexpr const char* kConnectorName = "PlatformPlayerConnector";

}  // namespace

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    RecordContact(hit.point, hit.normal);
    if (engine::GameObject* touched = hit.gameObject()) {
        TryStartClimbing(*touched);
        AttachToPlatform(*touched);
    }
}

void PlayerController::OnCollisionStay(const engine::Collision& collision) {
    // Each contact overwrites the previous one, so with several contacts the last in the list
    // decides the stored point, normal and angles.
    for (const engine::ContactPoint& contact : collision.contacts) RecordContact(contact.point, contact.normal);
    if (engine::GameObject* touched = collision.gameObject) {
        TryStartClimbing(*touched);
        AttachToPlatform(*touched);
    }
}

// A trigger can carry the body as a platform, but it records no contact and starts no climbing, so
// it never counts as something to stand on.
void PlayerController::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& touched = *other.gameObject();
    AttachToPlatform(touched);
    if (touched.layer() == 4 && swimming.allowSwimming) {
        noCollisionWithWaterTimer = 0.0f;
        waterTriggerTimer = 0.0f;
    }
}

void PlayerController::RecordContact(const Vector3& point, const Vector3& normal) {
    contactPoint = point;
    contactAngle = Vector3::Angle(Vector3::up(), normal);
    stepsSinceContact = 0.0f;
    // Half a unit of tolerance: with the collider's bottom at y 1.0, a contact at 1.4 still
    // belongs to the feet and one at 1.6 does not.
    contactAboveFeet = point.y > colliderBottom.y + 0.5f;
    // A horizontal normal is a wall, never a slope to slide down.
    steepContactNormal = contactAngle >= slopeLimit && normal.y != 0.0f ? normal : Vector3::zero();
    const Vector3 horizontal = moveDirection - Vector3::up() * moveDirection.y;
    // Above 90 degrees the body moves into the surface, below 90 away from it: walking up a 30
    // degree slope gives 120, walking down it gives 60.
    contactSlopeAngle = Vector3::Angle(normal, horizontal);
    if (contactSlopeAngle > 90.0f) {
        const float x = contactSlopeAngle - 90.0f;
        contactSlopeAngle = x > slopeLimit ? slopeLimit : (x < slopeLimit ? 0.0f : x);
    }
}

void PlayerController::TryStartClimbing(const engine::GameObject& touched) {
    // The 0.3 on letGoPushTimer keeps a body that has just let go from being caught again by the
    // surface it is still touching.
    if (!IsClimbableTag(touched.tag()) || !wallIsClimbable || letGoPushTimer < 0.3f) return;
    if (engine::Input::GetAxisRaw("Horizontal") == 0.0f && engine::Input::GetAxisRaw("Vertical") == 0.0f) return;
    // Only a fresh grab starts the snap; contacts repeat while the body hangs on and would
    // otherwise keep restarting its timer.
    if (snapToCenterOfObject2 && !snappingToCenter && !currentlyClimbingWall) {
        snapTimer = 0.0f;
        snappingToCenter = true;
    }
    if (!currentlyClimbingWall && playerRigidbody && !MoverInUse()) playerRigidbody->SetVelocity(Vector3::zero());
    currentlyClimbingWall = true;
    climbVelocity = Vector3::zero();
    swimVelocity = Vector3::zero();
    swimSpeed = 0.0f;
    moveDirection = Vector3::zero();
    moveSpeed = 0.0f;
    inJump = false;
    inWallJump = false;
}

bool PlayerController::PlatformScaleUsable(const engine::Transform& platform) {
    const Vector3 scale = platform.localScale();
    if (scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) return true;
    // No scale cancels a zero one: such a platform is not ridden.
    if (!platformScaleWarningGiven_) {
        // Contacts repeat step after step, so the warning is given once per controller; a second
        // unusable platform is refused silently.
        platformScaleWarningGiven_ = true;
        engine::Debug::LogWarningf("{}: platform '{}' has a zero scale {}: it is not ridden", gameObject()->name(),
                                   platform.gameObject()->name(), scale);
    }
    return false;
}

// Needs a platform that passed PlatformScaleUsable, since it divides by each axis. A platform
// scale of (2, 0.5, 4) gives the connector (0.5, 2, 0.25), and the product is 1 on each axis.
void PlayerController::CancelPlatformScale(engine::Transform& connector, const engine::Transform& platform) {
    const Vector3 scale = platform.localScale();
    const Vector3 cancel(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z);
    const Vector3 now = connector.localScale();
    // Unchanged values are not written again: every transform write makes the physics re-sync.
    if (now.x != cancel.x || now.y != cancel.y || now.z != cancel.z) connector.SetLocalScale(cancel);
    // No turn of its own: the scale cancels exactly only on the platform's own axes.
    const engine::Quaternion rotation = connector.localRotation();
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f || rotation.w != 1.0f) {
        connector.SetLocalRotation(engine::Quaternion::identity());
    }
}

void PlayerController::AttachToPlatform(engine::GameObject& platform) {
    if (!platformSupportEnabled || !platform.CompareTag(currentPlatformTag)) return;
    engine::Transform& platformTransform = *platform.transform();
    if (!PlatformScaleUsable(platformTransform)) return;
    // Reached only for a platform that can be ridden; any other contact leaves the release
    // countdown running.
    stepsSincePlatformContact = 0.0f;
    engine::GameObject* connector = emptyObject.get();
    if (!connector) {
        connector = engine::GameObject::Create(kConnectorName);
        connector->transform()->SetPosition(platformTransform.position());
        emptyObject = connector;
    }
    connector->SetName(kConnectorName);
    engine::Transform& connectorTransform = *connector->transform();
    // One connector serves successive platforms: moving it to the new one takes a riding body
    // along.
    if (connectorTransform.parent() != &platformTransform) connectorTransform.SetParent(&platformTransform, true);
    CancelPlatformScale(connectorTransform, platformTransform);
    // Comes after the scale is cancelled: the body keeps its world pose when parented, and a later
    // change of the connector's scale would resize and shift it.
    if (transform()->parent() != &connectorTransform) transform()->SetParent(&connectorTransform, true);
}

void PlayerController::UpdatePlatformConnector() {
    stepsSincePlatformContact += 1.0f;
    engine::GameObject* connector = emptyObject.get();
    engine::Transform* platform = connector ? connector->transform()->parent() : nullptr;
    currentPlatform = platform ? platform->gameObject() : nullptr;
    // Repeated here because a platform may change its scale during the ride.
    if (platform && PlatformScaleUsable(*platform)) CancelPlatformScale(*connector->transform(), *platform);
    // The body's own parent is remembered while it rides, so that the release gives it back.
    const engine::Transform* parent = transform()->parent();
    if (!parent) {
        oldParent = nullptr;
    } else if (!connector || parent != connector->transform()) {
        oldParent = parent->gameObject();
    }
}

void PlayerController::ReleasePlatform() {
    engine::GameObject* connector = emptyObject.get();
    // Contact may flicker, so the body stays attached through four counted steps without one and
    // is released at the fifth.
    if (!platformSupportEnabled || stepsSincePlatformContact < 5.0f || !connector) return;
    engine::Transform& connectorTransform = *connector->transform();
    // Something else may have moved the body to another parent already; that parent is then left
    // alone.
    if (transform()->parent() == &connectorTransform) {
        engine::GameObject* parent = oldParent.get();
        transform()->SetParent(parent ? parent->transform() : nullptr, true);
    }
    // The connector goes only when nothing hangs on it any more, because destroying it would take
    // its children along.
    if (connectorTransform.childCount() == 0) {
        engine::Destroy(connector);
        emptyObject = nullptr;
    }
}

}  // namespace controllers
