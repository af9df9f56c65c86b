#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM_NAMES(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")

// How a screen-space canvas picks its scale factor.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENGINE_ENUM_NAMES(ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")

// The root of a tree of UI. A root canvas in a screen-space mode covers the screen: its rect is
// the screen size divided by the scale factor (so children are laid out in reference pixels),
// centred on the world origin, and its Transform scale is the scale factor times the world size
// of one screen pixel (1 in overlay mode, 2 * cameraOrthographicSize / screen height in camera
// mode). World positions of UI objects therefore read as screen pixels from the screen centre in
// overlay mode. A world-space canvas, or a canvas nested in another, is laid out like any rect.
//
// The scaler settings live on the canvas: a constant scale factor, or one that follows the
// screen against a reference resolution (matching width, height or a log blend of both).
class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)

public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;                 // higher canvases are drawn (and hit) on top
    float cameraOrthographicSize = 5.0f;  // camera mode: half the view height in world units

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // the constant factor of ConstantPixelSize
    Vector2 referenceResolution = Vector2(1080.0f, 1920.0f);
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: match the width, 1: match the height

    // The factor in use for the current screen (1 for world-space and nested canvases).
    float effectiveScaleFactor() const;
    // World units per screen pixel of a screen-space canvas.
    float worldUnitsPerPixel() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    RectTransform* rectTransform() const;

    // Lays a root screen-space canvas over the current screen (size, scale, position).
    void Refresh();
    // Refreshes every root canvas and lays out every layout group now.
    static void ForceUpdateCanvases();

    // A screen point (pixels, origin at the lower left) in this canvas's local space and in
    // world space. Only meaningful for root screen-space canvases.
    Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const;
    Vector3 ScreenToWorldPoint(const Vector2& screenPoint) const;

    void Describe(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
