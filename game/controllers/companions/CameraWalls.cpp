#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/controllers/companions/CameraController.h"

namespace controllers {

using engine::Vector3;

namespace {

// Pushes of one near-plane edge off the geometry across it: enough to clear a wall at the push
// length of 0.2 m, and a bound for geometry that stays across the edge.
constexpr int kMaxPushesPerEdge = 8;

}  // namespace

std::array<Vector3, 8> CameraController::CalculateViewFrustum(const engine::Camera* camera, Vector3& size) {
    std::array<Vector3, 8> corners{};
    if (!camera) {
        size = Vector3::zero();
        return corners;
    }
    const float near = camera->nearClipPlane;
    corners[0] = camera->ViewportToWorldPoint({0.0f, 0.0f, near});
    corners[1] = camera->ViewportToWorldPoint({0.0f, 1.0f, near});
    corners[2] = camera->ViewportToWorldPoint({1.0f, 1.0f, near});
    corners[3] = camera->ViewportToWorldPoint({1.0f, 0.0f, near});
    const engine::FrustumPlanes planes = camera->CalculateFrustumPlanes();
    const Vector3& left = planes[0].normal;
    const Vector3& right = planes[1].normal;
    const Vector3& bottom = planes[2].normal;
    const Vector3& top = planes[3].normal;
    corners[4] = Vector3::Cross(left, bottom);
    corners[5] = Vector3::Cross(top, left);
    corners[6] = Vector3::Cross(right, top);
    corners[7] = Vector3::Cross(bottom, right);
    const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, near});
    size = Vector3((corners[0] - corners[3]).magnitude(), (corners[1] - corners[0]).magnitude(),
                   (corners[0] - centre).magnitude());
    return corners;
}

void CameraController::AvoidWalls(const Vector3& from, Vector3& to) {
    engine::RaycastHit wall;
    const bool wallHit = engine::Physics::Linecast(from, to, wall, collisionLayers);
    if (wallHit) to = wall.point + wall.normal * offsetFromWall;

    engine::Transform& self = *transform();
    const Vector3 kept = self.position();
    const engine::Camera* camera = GetComponent<engine::Camera>();
    self.SetPosition(to);
    nearPlaneCorners = CalculateViewFrustum(camera, nearPlaneSize);

    // Edges left, top, right, bottom: corner i to corner (i + 1) % 4.
    for (int edge = 0; edge < 4; ++edge) {
        for (int push = 0; push < kMaxPushesPerEdge; ++push) {
            const Vector3 a = nearPlaneCorners[edge];
            const Vector3 b = nearPlaneCorners[(edge + 1) % 4];
            engine::RaycastHit forwardHit;
            const bool forward = engine::Physics::Linecast(a, b, forwardHit);
            const bool backward = engine::Physics::Linecast(b, a);
            if (!forward && !backward) break;
            const Vector3 normal = wallHit ? wall.normal : (forward ? forwardHit.normal : Vector3::zero());
            // A push of zero length would test the same edge again for ever.
            if (normal.sqrMagnitude() == 0.0f) break;
            to += normal * 0.2f;
            self.SetPosition(to);
            nearPlaneCorners = CalculateViewFrustum(camera, nearPlaneSize);
        }
    }

    self.SetPosition(kept);
    nearPlaneCorners = CalculateViewFrustum(camera, nearPlaneSize);
}

}  // namespace controllers
