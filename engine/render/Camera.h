#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Geometry.h"

#include <array>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

ENGINE_ENUM_NAMES(CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")

// A view of the scene: perspective (vertical field of view) or orthographic (half height), the
// clip planes, and the part of the screen it draws on. The camera looks along its transform's
// forward (+z), with its up as the view's up; its scale does not change what it sees.
//
// Spaces: viewport points are (0, 0) at the bottom left of the camera's rectangle and (1, 1) at
// its top right; screen points are pixels from the bottom left of the screen (Screen's size).
// In both, z is the distance in front of the camera along its forward axis, in world units.
class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera)

public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;      // half the view height, world units
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised part of the screen
    float depth = 0.0f;                 // draw order among cameras
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int cullingMask = -1;  // layers drawn

    // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera", in
    // scene order; null when there is none.
    static Camera* main();
    // Every enabled camera active in the hierarchy, in scene order.
    static std::vector<Camera*> allCameras();

    // The pixels the camera draws on: `rect` clipped to 0..1, times the screen size.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height: the value given to SetAspect, else that of pixelRect (1 when it is empty).
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    // World to the camera's view space in the matrix convention of Matrix4x4 (looking down -z),
    // and the projection to clip space; for callers that want matrices. The conversions below
    // are computed directly and agree with them.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    // A ray from the near plane through the point (z is ignored): from the camera's position
    // outward in perspective, along the camera's forward when orthographic.
    Ray ViewportPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;

    // Left, right, bottom, top, near, far; normals point into the view volume.
    FrustumPlanes CalculateFrustumPlanes() const;
    // The corners of the view volume's cross-section at distance z in front of the camera, in the
    // order viewport (0, 0), (0, 1), (1, 1), (1, 0).
    std::array<Vector3, 4> CalculateFrustumCorners(float z) const;

    void Describe(FieldVisitor& visitor) override;

private:
    // Half extents of the view at one unit of depth (perspective) or absolute (orthographic).
    float HalfHeight() const;

    float aspectOverride_ = 0.0f;
};

}  // namespace engine
