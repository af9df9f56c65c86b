#pragma once

#include "game/controllers/locomotion/PlatformCarrier.h"

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace controllers {

// Carries its character on anything tagged `movingPlatformTag`: on contact the character hangs
// under a connector "PlatformPlayerConnector" made a child of the platform, which cancels the
// platform's scale (and has no turn of its own, so the rider turns with the platform at its own
// size). Five fixed steps after the last contact the character goes back to the parent it had
// before the ride and the connector is destroyed. The ledge controller reads `emptyObject`,
// `oldParent` and `movingPlatformTag`.
class MovingPlatformController_Standalone : public engine::Script, public PlatformCarrier {
    ENGINE_COMPONENT(MovingPlatformController_Standalone)

public:
    MovingPlatformController_Standalone() = default;
    MovingPlatformController_Standalone(const MovingPlatformController_Standalone&) = default;

    bool allowMovingPlatformSupport = true;
    std::string movingPlatformTag = "Platform";
    float stepsSincePlatformContact = 0.0f;       // fixed steps, 0 at every contact
    engine::Ref<engine::GameObject> oldParent;    // the character's own parent, kept while it rides
    engine::Ref<engine::GameObject> emptyObject;  // the connector, once made

    void Describe(engine::FieldVisitor& v) override;

    engine::GameObject* CarrierObject() const override { return emptyObject.get(); }
    engine::GameObject* CarrierOldParent() const override { return oldParent.get(); }
    const std::string& CarrierPlatformTag() const override { return movingPlatformTag; }
    void ForgetCarrier() override { emptyObject = nullptr; }

    void FixedUpdate() override { TrackPlatformParent(); }
    void Update() override { ReleaseFromPlatform(); }
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    void AttachToPlatform(engine::GameObject& touched);
    void TrackPlatformParent();
    void ReleaseFromPlatform();

    // The local scale that cancels `platform`'s own: its reciprocal, 1 on an axis of zero scale
    // (nothing cancels a zero).
    static engine::Vector3 CancellingScale(const engine::Transform& platform);

private:
    void FitConnector(engine::Transform& connector, const engine::Transform& platform);
};

}  // namespace controllers
