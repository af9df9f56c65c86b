/*
 * Resolves a hit's body, object and transform from the single collider pointer the hit stores, and
 * names query kinds. The hit keeps no copy of these answers, so the collider must still exist when
 * they are asked for; without a collider they are null.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    // For a collider on a child of the body's object, this is the body's transform, not the
    // child's.
    if (Rigidbody* body = collider->attachedRigidbody()) return body->transform();
    return collider->transform();
}

GameObject* ControllerColliderHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

// Unlike RaycastHit::transform, this stays with the collider's own object even when a body is
// attached.
Transform* ControllerColliderHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Returns string literals, which stay valid for the whole run and must not be freed.
const char* QueryKindName(QueryKind kind) {
    switch (kind) {
        case QueryKind::Raycast:
            return "Raycast";
        case QueryKind::RaycastAll:
            return "RaycastAll";
        case QueryKind::Linecast:
            return "Linecast";
        case QueryKind::SphereCast:
            return "SphereCast";
        case QueryKind::SphereCastAll:
            return "SphereCastAll";
        case QueryKind::CapsuleCast:
            return "CapsuleCast";
        case QueryKind::CapsuleCastAll:
            return "CapsuleCastAll";
        case QueryKind::BoxCast:
            return "BoxCast";
        case QueryKind::BoxCastAll:
            return "BoxCastAll";
        case QueryKind::OverlapSphere:
            return "OverlapSphere";
        case QueryKind::OverlapCapsule:
            return "OverlapCapsule";
        case QueryKind::OverlapBox:
            return "OverlapBox";
    }
    // Reached only by a value outside the enumerators, such as 12 cast to QueryKind.
    return "?";
}

}  // namespace engine
