#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <array>

namespace controllers {

using engine::Vector3;

namespace {

// The 17 ground lines as multiples of (forward, right) × the ring radius, in the order tested.
constexpr std::array<std::array<float, 2>, 17> kGroundLines{{
    {0.0f, 0.0f},  // centre
    {-0.5f, 0.0f},
    {0.5f, 0.0f},
    {0.0f, -0.5f},
    {0.0f, 0.5f},  // half ring
    {-0.5f, -0.5f},
    {0.5f, 0.5f},
    {-0.5f, 0.5f},
    {0.5f, -0.5f},  // half ring, diagonal
    {-1.0f, 0.0f},
    {1.0f, 0.0f},
    {0.0f, -1.0f},
    {0.0f, 1.0f},  // full ring
    {-0.75f, -0.75f},
    {0.75f, 0.75f},
    {-0.75f, 0.75f},
    {0.75f, -0.75f},  // diagonal at 0.75
}};

}  // namespace

void PlayerController::DetectGround() {
    const engine::Transform& body = *transform();
    // The ring lies in the body's own horizontal plane.
    const Vector3 forward = body.forward() * groundCheckRadius;
    const Vector3 right = body.right() * groundCheckRadius;
    auto offset = [&](const std::array<float, 2>& line) { return forward * line[0] + right * line[1]; };

    if (grounded.showGroundDetectionRays) {
        for (const auto& line : kGroundLines) {
            const Vector3 at = feetPoint + offset(line);
            engine::Debug::DrawLine(at + groundCheckUpOffset, at + groundCheckDownOffset, engine::Color::yellow());
        }
    }

    // The centre line's record is kept: the world does not change before it would be cast again.
    engine::RaycastHit centre;
    bool centreHit = false;
    bool any = false;
    for (std::size_t i = 0; i < kGroundLines.size() && !any; ++i) {
        const Vector3 at = feetPoint + offset(kGroundLines[i]);
        any = Linecast(at + groundCheckUpOffset, at + groundCheckDownOffset, hitInfo, raycastLayers);
        if (i == 0) {
            centre = hitInfo;
            centreHit = any;
        }
    }
    if (!any) {
        grounded.currentlyGrounded = false;
        return;
    }
    if (wallContactWithoutGround) {
        grounded.currentlyGrounded = false;
        return;
    }
    if (centreHit || slidingDownSlope || !playerRigidbody) {
        grounded.currentlyGrounded = true;
        // A centre line that missed has no normal, which reads as 90.
        if (!slopeRayHit) groundSlopeAngle = SlopeAngle(centre.normal);
    } else {
        grounded.currentlyGrounded = false;
    }
}

}  // namespace controllers
