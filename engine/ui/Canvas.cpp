/*
 * Fits a root screen-space canvas to the current screen. effectiveScaleFactor picks how many
 * pixels one canvas unit covers, and Refresh divides the screen size by it for the rect, then
 * multiplies it back into the transform's scale, so the two cancel out and the canvas spans the
 * screen. The point conversions use the same factor, so they agree with the transform only after a
 * Refresh for the current screen and settings. Enabling registers the canvas with the UiSystem and
 * disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

float Canvas::effectiveScaleFactor() const {
    if (!isScreenSpace() || !isRootCanvas()) return 1.0f;
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float ratioX = width / referenceResolution.x;
    const float ratioY = height / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
            // 0.5 at match 0.5 give logs 1 and -1, blend 0 and factor 1, where a plain average
            // would give 1.25.
            const float blend =
                Mathf::LerpUnclamped(std::log2(ratioX), std::log2(ratioY), Mathf::Clamp01(matchWidthOrHeight));
            return std::exp2(blend);
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes.
            // With ratios 2 and 1 the factor is 1, and the width comes out at twice the reference.
            return Mathf::Min(ratioX, ratioY);
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas no larger than the reference: ratios 2 and 1 give
            // factor 2, so the height is half the reference.
            return Mathf::Max(ratioX, ratioY);
    }
    return 1.0f;
}

float Canvas::worldUnitsPerPixel() const {
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        // An orthographic size of 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01 units per
        // pixel.
        return 2.0f * cameraOrthographicSize / static_cast<float>(Screen::height());
    }
    return 1.0f;
}

bool Canvas::isRootCanvas() const {
    const Transform* t = transform();
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* p = transform()->parent(); p; p = p->parent()) {
        // Keeps climbing after a match, so the topmost canvas wins, not the nearest.
        if (auto* canvas = p->gameObject()->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::Refresh() {
    if (!isScreenSpace() || !isRootCanvas()) return;
    RectTransform* rect = RectTransform::Ensure(gameObject());
    const float factor = effectiveScaleFactor();
    // On a 1080 by 1920 screen with factor 2 the rect is 540 by 960, and the scale below brings it
    // back to full size.
    const Vector2 size(static_cast<float>(Screen::width()) / factor, static_cast<float>(Screen::height()) / factor);
    const Vector2 zero = Vector2::zero();
    const Vector2 half(0.5f, 0.5f);
    auto same = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
    // Layout and transform are written only when they differ, so refreshing an unchanged canvas
    // makes no setter calls.
    if (!same(rect->anchorMin(), zero) || !same(rect->anchorMax(), zero) || !same(rect->pivot(), half) ||
        !same(rect->sizeDelta(), size) || !same(rect->anchoredPosition(), zero)) {
        rect->SetLayout(zero, zero, zero, size, half);
    }
    Transform& t = *transform();
    const float scale = factor * worldUnitsPerPixel();
    const Vector3 wanted(scale, scale, scale);
    const Vector3& current = t.localScale();
    if (current.x != wanted.x || current.y != wanted.y || current.z != wanted.z) t.SetLocalScale(wanted);
    if (t.localPosition().z != 0.0f) t.SetLocalPosition(Vector3(t.localPosition().x, t.localPosition().y, 0.0f));
    if (!(t.localRotation() == Quaternion::identity())) t.SetLocalRotation(Quaternion::identity());
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Get().Update();
}

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& screenPoint) const {
    const Vector2 centre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    // The origin moves from the corner to the centre before scaling: on a 1080 by 1920 screen with
    // factor 2, the point (1080, 1920) becomes (270, 480).
    return (screenPoint - centre) / effectiveScaleFactor();
}

Vector3 Canvas::ScreenToWorldPoint(const Vector2& screenPoint) const {
    return transform()->TransformPoint(ScreenToCanvasPoint(screenPoint).ToVector3());
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    UiSystem::Get().Add(this);
    // Sizes the canvas at once instead of leaving it unfitted until a later refresh.
    Refresh();
}

void Canvas::OnDisable() {
    // Uses Find and tests the result, so disabling does nothing when there is no UiSystem.
    if (UiSystem* system = UiSystem::Find()) system->Remove(this);
}

void Canvas::Describe(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("sortingOrder", sortingOrder);
    v.Field("cameraOrthographicSize", cameraOrthographicSize);
    v.Field("scaleMode", scaleMode);
    v.Field("scaleFactor", scaleFactor);
    v.Field("referenceResolution", referenceResolution);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
