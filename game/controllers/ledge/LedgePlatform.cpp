// Ledges on moving platforms: the turn back follows a moving parent, and a hanging body is taken
// off the platform carrier when its ledge is not part of the platform or is lost.
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/locomotion/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace controllers {

using engine::Vector3;

// While turning back on a parent, the remembered grab-back-on values move with it.
void LedgeClimbController::FollowMovingParent() {
    const engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        parentSnapshotTaken = false;
        return;
    }
    if (!parentSnapshotTaken) {
        parentPositionAtSnapshot = parent->position();
        grabBackOnPointAtSnapshot = grabBackOnPoint;
        holdHeightAtSnapshot = holdHeight;
        parentRotationAtSnapshot = parent->rotation();
        grabBackOnRotationAtSnapshot = grabBackOnRotation;
        parentSnapshotTaken = true;
    }
    const Vector3 d = parent->position() - parentPositionAtSnapshot;
    grabBackOnPoint = grabBackOnPointAtSnapshot + d;
    if (!(ledgeDetected && surfaceLevelDetected)) holdHeight = holdHeightAtSnapshot + d.y;
    grabBackOnRotation =
        grabBackOnRotationAtSnapshot * (parent->rotation() * engine::Quaternion::Inverse(parentRotationAtSnapshot));
}

PlatformCarrier* LedgeClimbController::Carrier() const {
    if (PlayerController* player = Player()) return player;
    return GetComponent<PlatformCarrier>();
}

// The body leaves the carrier for its old parent. It is unparented before the carrier goes (the
// destroy is deferred and would take the body with it), gets the old parent back only while that
// is not going away itself, and the platform support forgets the carrier so that it makes a new
// one next time instead of riding the dying one.
void LedgeClimbController::DetachFromCarrier(PlatformCarrier& carrier) {
    engine::Transform& body = *transform();
    engine::GameObject* carrierObject = emptyObject.get();
    body.SetParent(nullptr, true);
    if (carrierObject != nullptr) engine::Destroy(carrierObject);
    carrier.ForgetCarrier();
    emptyObject = nullptr;
    if (engine::GameObject* parent = oldParent.get();
        parent != nullptr && parent != carrierObject && !engine::DestroyQueued(parent)) {
        body.SetParent(parent->transform(), true);
    }
}

// The ledge detector, then the surface detector, hit something that is not part of a platform.
bool LedgeClimbController::LedgeOffPlatform(const std::string& platformTag) {
    const Vector3 p = transform()->position();
    const Vector3& O = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const float t = topOfLedgeSurfaceHeight;
    const Vector3 rod = rodHoldingLedgeDetectorHeightOffset + rodHoldingLedgeDetectorForwardOffset;
    const Vector3 ledge = ledgeDetectorHeightOffset + ledgeDetectorForwardOffset;
    const Vector3 C = p + O + U * 0.8f + F / 1.75f + ledge + rod;
    const Vector3 D1 = p + O + U / 2.0f + F / 1.52f + U * 0.9f + ledge * (0.65f - t * 0.59f) + rod +
                       transform()->forward() * (t * detectorLengthScale * 0.14f) +
                       transform()->up() * (t * detectorHeightScale);
    const Vector3 D2 = p + O + U * 2.2f + F / 1.75f + maxSurfaceLevelHeightOffset;
    const Vector3 A = p + O + U * 0.8f + F / 1.75f;
    const auto offPlatform = [&] {
        const engine::GameObject* object = castHit.collider != nullptr ? castHit.collider->gameObject() : nullptr;
        return object != nullptr && !object->CompareTag(platformTag);
    };
    if (Cast(D1, C, collisionLayers) && offPlatform()) return true;
    return Cast(D2, A, collisionLayers) && offPlatform();
}

// Something within a third of a metre behind the collider's back, at any of nine heights.
bool LedgeClimbController::SomethingBehind() {
    const Vector3 back = transform()->forward() / 3.0f;
    const float b = colliderBottomPoint.y;
    const float c = colliderCenter.y;
    const float r = colliderBackPoint.y;
    const float h = colliderTopPoint.y;
    const float heights[9][2] = {
        {b, b},
        {(3.0f * b + c) / 4.0f, (3.0f * b + r) / 4.0f},
        {(b + c) / 2.0f, (b + r) / 2.0f},
        {(b + 3.0f * c) / 4.0f, (b + 3.0f * r) / 4.0f},
        {c, r},
        {(h + 3.0f * c) / 4.0f, (h + 3.0f * r) / 4.0f},
        {(h + c) / 2.0f, (h + r) / 2.0f},
        {(3.0f * h + c) / 4.0f, (3.0f * h + r) / 4.0f},
        {h, h},
    };
    for (const auto& height : heights) {
        const Vector3 from(colliderCenter.x, height[0], colliderCenter.z);
        const Vector3 to = Vector3(colliderBackPoint.x, height[1], colliderBackPoint.z) - back;
        if (Cast(from, to, collisionLayers)) return true;
    }
    return false;
}

// Once per frame: off the carrier when the ledge held is not part of the platform or a switch jump
// runs; let go (and off) when the held ledge is lost or something is right behind the body.
void LedgeClimbController::ReleaseMovingPlatformIfLedgeLost() {
    MeasureBodyCollider();
    PlatformCarrier* carrier = Carrier();
    emptyObject = carrier != nullptr ? carrier->CarrierObject() : nullptr;
    oldParent = carrier != nullptr ? carrier->CarrierOldParent() : nullptr;
    const bool anyGrabFlag = ledgeDetected || ledgeDetectedLeft || ledgeDetectedRight || surfaceLevelDetected ||
                             surfaceLevelDetectedLeft || surfaceLevelDetectedRight;
    const engine::GameObject* carrierObject = emptyObject.get();
    const engine::Transform* parent = transform()->parent();
    if (carrier == nullptr || carrierObject == nullptr || parent != carrierObject->transform()) {
        if (wasOnPlatformCarrier && !switchingLedge && grabbedOn && !anyGrabFlag) {
            LetGo(LetGoPush::Always, true, !grabScriptsApplied || turnBack, true);
        }
        wasOnPlatformCarrier = false;
        return;
    }
    const bool holding = grabbedOn || turnBack || back2 || climbingUp;
    if (switchingLedge || (holding && LedgeOffPlatform(carrier->CarrierPlatformTag()))) DetachFromCarrier(*carrier);
    wasOnPlatformCarrier = true;
    if (switchingLedge || !grabbedOn) return;
    if (!anyGrabFlag || SomethingBehind()) {
        LetGo(LetGoPush::Always, true, !grabScriptsApplied || turnBack, true);
        DetachFromCarrier(*carrier);
    }
}

}  // namespace controllers
