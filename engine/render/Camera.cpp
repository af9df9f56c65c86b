/*
 * Finds the scene's cameras and converts points between world, viewport and screen space, with
 * matching matrices, rays and view-volume planes. The conversions rest on WorldToViewportPoint and
 * ViewportToWorldPoint, which share HalfHeight and aspect. The screen versions add a step through
 * pixelRect, and rays and frustum corners are built on ViewportToWorldPoint. No result is kept
 * here: the transform, the public fields and the Screen size are read again on a call, so a change
 * to them shows at the next one.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The viewport rectangle as a nested record {x, y, width, height}.
struct RectFields {
    // A reference, so a visitor that writes to the fields changes the camera's own rect and not a
    // copy.
    Rect& rect;
    void Describe(FieldVisitor& visitor) {
        visitor.Field("x", rect.x);
        visitor.Field("y", rect.y);
        visitor.Field("width", rect.width);
        visitor.Field("height", rect.height);
    }
};

}  // namespace

Camera* Camera::main() {
    Camera* found = nullptr;
    VisitObjectsOfType<Camera>(false, [&](Camera* camera) {
        if (!camera->enabled() || !camera->CompareTag("MainCamera")) return false;
        found = camera;
        // Ends the visit at the first match; going on would let a later camera replace `found`.
        return true;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    VisitObjectsOfType<Camera>(false, [&](Camera* camera) {
        if (camera->enabled()) cameras.push_back(camera);
        // False keeps the visit going to the remaining cameras.
        return false;
    });
    return cameras;
}

Rect Camera::pixelRect() const {
    // The edges are clamped, not the size: x = -0.5 with width 1 on a screen 1000 pixels wide
    // covers pixels 0 to 500.
    const float xMin = Mathf::Clamp01(rect.xMin());
    const float yMin = Mathf::Clamp01(rect.yMin());
    const float xMax = Mathf::Clamp01(rect.xMax());
    const float yMax = Mathf::Clamp01(rect.yMax());
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Max holds the size at zero when the right or top edge lies below its opposite.
    return Rect::MinMaxRect(xMin * width, yMin * height, Mathf::Max(xMin, xMax) * width,
                            Mathf::Max(yMin, yMax) * height);
}

float Camera::aspect() const {
    // Zero or less counts as no override, which is what ResetAspect relies on.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Rect pixels = pixelRect();
    // The fallback of 1 keeps the half width, a divisor in WorldToViewportPoint, from becoming
    // zero or undefined.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return 1.0f;
    return pixels.width / pixels.height;
}

float Camera::HalfHeight() const {
    return orthographic ? orthographicSize : Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = *transform();
    // The z mirror applies first, turning the view space's -z forward into the transform's +z, and
    // then the pose. The unit scale leaves the object's own scale out.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()) * Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = *transform();
    // The inverse of cameraToWorldMatrix: the factors swap places, and the z mirror is its own
    // inverse.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform& t = *transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    // Perspective divides by the depth; a point in the camera's own plane has no projection.
    const float scale = orthographic ? 1.0f : local.z;
    // Offsets from the view's centre are measured in half extents. With a 60 degree field of view,
    // a local y of 5.77 at depth 10 gives 0.5 + 0.5 * 5.77 / (0.577 * 10) = 1, the top edge.
    // Behind the camera z is negative and the perspective division mirrors x and y, so callers
    // must look at z before using them.
    return {0.5f + 0.5f * local.x / (halfWidth * scale), 0.5f + 0.5f * local.y / (halfHeight * scale), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Transform& t = *transform();
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    // In perspective a z of 0 brings any x and y to the camera's position.
    const float scale = orthographic ? 1.0f : position.z;
    const Vector3 local{(position.x * 2.0f - 1.0f) * halfWidth * scale, (position.y * 2.0f - 1.0f) * halfHeight * scale,
                        position.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect pixels = pixelRect();
    // For a camera on the right half of a screen 1000 pixels wide, x = 750 gives (750 - 500) / 500
    // = 0.5.
    return {Mathf::SafeDivide(position.x - pixels.x, pixels.width, 0.0f),
            Mathf::SafeDivide(position.y - pixels.y, pixels.height, 0.0f), position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 onNear = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    // Needs a near plane other than zero: at zero the point is the camera's position and the
    // direction has no length.
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

std::array<Vector3, 4> Camera::CalculateFrustumCorners(float z) const {
    return {ViewportToWorldPoint({0.0f, 0.0f, z}), ViewportToWorldPoint({0.0f, 1.0f, z}),
            ViewportToWorldPoint({1.0f, 1.0f, z}), ViewportToWorldPoint({1.0f, 0.0f, z})};
}

FrustumPlanes Camera::CalculateFrustumPlanes() const {
    const auto n = CalculateFrustumCorners(nearClipPlane);  // bl, tl, tr, br
    const auto f = CalculateFrustumCorners(farClipPlane);
    // A point on the view's centre line, midway between near and far, serves as the reference for
    // which side is inside.
    const Vector3 inside = ViewportToWorldPoint({0.5f, 0.5f, (nearClipPlane + farClipPlane) * 0.5f});
    // The corners are not wound consistently, so a plane that puts `inside` on its negative side
    // is flipped. The order of the three points therefore does not affect the result.
    auto facingInside = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        const Plane plane = Plane::FromPoints(a, b, c);
        return plane.GetDistanceToPoint(inside) < 0.0f ? plane.flipped() : plane;
    };
    return {facingInside(n[0], n[1], f[0]), facingInside(n[3], n[2], f[3]), facingInside(n[0], n[3], f[0]),
            facingInside(n[1], n[2], f[1]), facingInside(n[0], n[1], n[3]), facingInside(f[0], f[1], f[3])};
}

// The aspect override is not passed on, so a visitor does not see it.
void Camera::Describe(FieldVisitor& visitor) {
    visitor.Field("fieldOfView", fieldOfView);
    visitor.Field("nearClipPlane", nearClipPlane);
    visitor.Field("farClipPlane", farClipPlane);
    visitor.Field("orthographic", orthographic);
    visitor.Field("orthographicSize", orthographicSize);
    RectFields viewport{rect};
    visitor.Field("rect", viewport);
    visitor.Field("depth", depth);
    visitor.Field("clearFlags", clearFlags);
    visitor.Field("backgroundColor", backgroundColor);
    visitor.Field("cullingMask", cullingMask);
}

}  // namespace engine
