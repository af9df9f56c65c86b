/*
 * Turns mouse input into the camera's orbit round the player and shortens that orbit where
 * geometry stands in the way. Each update first derives the distance limits from the orbit
 * position left by the previous one, then either stores the orbit state or computes yaw, pitch,
 * zoom and distance in that order. The distance is eased between updates, so orbitDistance and
 * orbitZoomDistance must persist from one call to the next.
 */
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void CameraController::UpdateOrbitDistanceLimits() {
    const float d = cameraDistance;
    const float h = follow.cameraHeight;
    const float r = Vector3::Distance(orbitPosition, player->position());
    // Both height lines give a factor of 1 at h = 1, so the limit does not jump there: 0.4 + 0.6
    // and 0.65 + 0.35.
    const float a = h <= 1.0f ? 0.6f : 0.35f;
    const float b = h <= 1.0f ? 0.4f : 0.65f;
    float c = d + 20.0f;
    float k = 10.9338f;
    if (d >= 0.6f) {
        // For d = 3, c is 1.5; with r = 3 and h = 1 the limit comes to about 3.2 m.
        c = 1.5f / d + 1.0f;
        k = 1.8577f;
    } else if (d >= 0.4f) {
        c = d + 1.0f;
        k = 0.84f;
    }
    // The orbit on the player gives no distance to divide by: the last limit stands.
    if (r > 0.0f) maxOrbitDistance = (d + c * 0.73f / k / r) * (b + a * h);
    minOrbitDistance = mouseOrbit.minZoomInDistance;
}

void CameraController::UpdateMouseOrbit() {
    UpdateOrbitDistanceLimits();
    const bool orbiting =
        ((!follow.alwaysFollow && mouseOrbit.alwaysMouseOrbit) || mouseOrbitActive) && !lockedOn && !inFirstPersonMode;
    if (!orbiting) {
        StoreOrbitState();
        return;
    }
    const float dt = engine::Time::deltaTime();
    const Vector3 p = player->position();
    const Vector3 centre = p + Vector3(0.0f, mouseOrbit.cameraHeight, 0.0f);
    followDirection = player->forward();
    desiredPosition = transform()->position();
    lookPoint = p;

    // The 0.02 is fixed, not the step's dt: an axis reading of 1 at xSpeed 200 turns 4 degrees.
    orbitYaw += engine::Input::GetAxis("Mouse X") * mouseOrbit.xSpeed * 0.02f;
    orbitPitch += engine::Input::GetAxis("Mouse Y") * mouseOrbit.ySpeed * -0.02f;
    orbitPitch = ClampAngle(FoldPitch(orbitPitch), static_cast<float>(mouseOrbit.yMinLimit),
                            static_cast<float>(mouseOrbit.yMaxLimit));
    orbitRotation = Quaternion::Euler(orbitPitch, orbitYaw, 0.0f);

    if (mouseOrbit.allowZoomingWithScrollWheel) {
        // Zoom is proportional to the present distance: at 4 m, speed 40, dt 0.02 and a wheel
        // reading of 0.1 it moves 0.32 m.
        orbitZoomDistance -= engine::Input::GetAxis("Mouse ScrollWheel") * dt *
                             static_cast<float>(mouseOrbit.zoomSpeed) * Mathf::Abs(orbitZoomDistance);
        orbitZoomDistance = Mathf::Clamp(orbitZoomDistance, minOrbitDistance, maxOrbitDistance);
    } else {
        orbitZoomDistance = maxOrbitDistance;
    }
    orbitDesiredDistance = orbitZoomDistance;

    const Vector3 provisional = centre - orbitRotation * Vector3::forward() * orbitZoomDistance;
    engine::RaycastHit hit;
    const float ease = dt * mouseOrbit.zoomDampening;
    if (engine::Physics::Linecast(centre, provisional, hit, collisionLayers)) {
        // A wall nearer than offsetFromWall makes this negative; the clamp below lifts it to
        // nearClippingPlane.
        orbitDesiredDistance = (hit.point - centre).magnitude() - offsetFromWall;
        // In at once, out eased.
        orbitDistance = orbitDesiredDistance > orbitDistance ? Mathf::Lerp(orbitDistance, orbitDesiredDistance, ease)
                                                             : orbitDesiredDistance;
    } else {
        orbitDistance = Mathf::Lerp(orbitDistance, orbitDesiredDistance, ease);
    }
    orbitDistance = Mathf::Clamp(orbitDistance, mouseOrbit.nearClippingPlane, maxOrbitDistance);
    orbitPosition = centre - orbitRotation * Vector3::forward() * orbitDistance;

    engine::Transform& self = *transform();
    self.SetRotation(orbitRotation);
    if (RecentlyInWater()) {
        self.SetPosition(Vector3::Slerp(self.position(), orbitPosition, catchUpSpeed * dt));
    } else {
        self.SetPosition(orbitPosition);
    }
    if (Swimming()) SteerSwimming();
}

}  // namespace controllers
