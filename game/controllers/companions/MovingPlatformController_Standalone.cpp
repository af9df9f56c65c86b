/*
 * Three contact callbacks feed AttachToPlatform, which hangs the character on a connector under
 * the touched platform and zeroes a step counter. TrackPlatformParent raises that counter each
 * fixed step, keeps the connector fitted and notes the parent to go back to. ReleaseFromPlatform
 * polls the counter and undoes the ride once contact has been absent long enough. The three share
 * `emptyObject`, `oldParent` and `stepsSincePlatformContact`.
 */
#include "game/controllers/companions/MovingPlatformController_Standalone.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace controllers {

using engine::Vector3;

namespace {

constexpr const char* kConnectorName = "PlatformPlayerConnector";
// Compared with a count that each contact sets back to 0, so a gap of up to four fixed steps does
// not end the ride.
constexpr float kStepsBeforeRelease = 5.0f;

float Cancel(float scale) {
    return scale == 0.0f ? 1.0f : 1.0f / scale;
}

}  // namespace

void MovingPlatformController_Standalone::Describe(engine::FieldVisitor& v) {
    v.Field("allowMovingPlatformSupport", allowMovingPlatformSupport);
    v.Field("movingPlatformTag", movingPlatformTag);
}

// A platform scaled (4, 0.5, 1) gives (0.25, 2, 1), so the product on each axis is 1.
Vector3 MovingPlatformController_Standalone::CancellingScale(const engine::Transform& platform) {
    const Vector3& scale = platform.localScale();
    return {Cancel(scale.x), Cancel(scale.y), Cancel(scale.z)};
}

void MovingPlatformController_Standalone::FitConnector(engine::Transform& connector,
                                                       const engine::Transform& platform) {
    const Vector3 cancel = CancellingScale(platform);
    // Unchanged values are not written again: every transform write makes the physics re-sync.
    if (connector.localScale() != cancel) connector.SetLocalScale(cancel);
    const engine::Quaternion& turn = connector.localRotation();
    if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f || turn.w != 1.0f) {
        connector.SetLocalRotation(engine::Quaternion::identity());
    }
}

void MovingPlatformController_Standalone::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (engine::GameObject* object = hit.gameObject()) AttachToPlatform(*object);
}

void MovingPlatformController_Standalone::OnTriggerStay(engine::Collider& other) {
    if (engine::GameObject* object = other.gameObject()) AttachToPlatform(*object);
}

void MovingPlatformController_Standalone::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject) AttachToPlatform(*collision.gameObject);
}

void MovingPlatformController_Standalone::AttachToPlatform(engine::GameObject& touched) {
    if (!allowMovingPlatformSupport || !touched.CompareTag(movingPlatformTag)) return;
    // Contact is reported repeatedly while it lasts, and each report restarts the countdown to the
    // release.
    stepsSincePlatformContact = 0.0f;
    engine::Transform& platform = *touched.transform();
    engine::GameObject* connector = emptyObject.get();
    // One connector serves the whole ride: touching another tagged platform moves the same object,
    // and the character with it, instead of making a second.
    if (!connector) {
        connector = engine::GameObject::Create(kConnectorName);
        connector->transform()->SetPosition(platform.position());
        emptyObject = connector;
    }
    connector->SetName(kConnectorName);
    engine::Transform& link = *connector->transform();
    link.SetParent(&platform, true);
    // Fitted after the connector has its new parent, since scale and turn are local to it, and
    // before the character is first hung below, so that the character is not rescaled along with
    // it.
    FitConnector(link, platform);
    transform()->SetParent(&link, true);
}

void MovingPlatformController_Standalone::TrackPlatformParent() {
    stepsSincePlatformContact += 1.0f;
    engine::GameObject* connector = emptyObject.get();
    if (connector) {
        // A connector that other code took off its platform is left as it is.
        if (const engine::Transform* platform = connector->transform()->parent()) {
            FitConnector(*connector->transform(), *platform);
        }
    }
    // The parent from before the ride is kept while riding, so the release can give it back.
    const engine::Transform* parent = transform()->parent();
    if (!parent) {
        // The connector itself is never recorded as the old parent; otherwise the release would
        // hand the character back to the object it is about to destroy.
        oldParent = nullptr;
    } else if (!connector || parent != connector->transform()) {
        oldParent = parent->gameObject();
    }
}

void MovingPlatformController_Standalone::ReleaseFromPlatform() {
    engine::GameObject* connector = emptyObject.get();
    if (!allowMovingPlatformSupport || stepsSincePlatformContact < kStepsBeforeRelease || !connector) return;
    engine::Transform& link = *connector->transform();
    engine::Transform& body = *transform();
    engine::GameObject* previous = oldParent.get();
    engine::Transform* previousTransform = previous ? previous->transform() : nullptr;
    // A character that has meanwhile been moved under some other parent is left there.
    if (body.parent() == &link) body.SetParent(previousTransform, true);
    // A connector that still carries anything is kept, and a later frame tries again.
    if (body.parent() == &link || link.childCount() != 0) return;
    if (body.parent() == previousTransform || !body.parent()) {
        // The character sits at the root while the connector is destroyed and only then returns to
        // its former parent; with no former parent it stays at the root.
        body.SetParent(nullptr, true);
        engine::Destroy(connector);
        emptyObject = nullptr;
        body.SetParent(previousTransform, true);
    }
}

}  // namespace controllers
