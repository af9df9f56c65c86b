#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Stored values: anchorMin / anchorMax (fractions of the parent rectangle), pivot (fraction of
// this rectangle), sizeDelta (size beyond the anchor span) and anchoredPosition (pivot relative
// to the anchor reference point, the anchor span interpolated at the pivot). Derived values:
//     size      = parentSize * (anchorMax - anchorMin) + sizeDelta
//     offsetMin = anchoredPosition - sizeDelta * pivot          (lower-left corner from anchorMin)
//     offsetMax = anchoredPosition + sizeDelta * (1 - pivot)    (upper-right corner from anchorMax)
// The object's Transform local position (x, y) is the pivot relative to the parent's pivot, so
// world positions follow from the ordinary transform chain. A rectangle whose parent has no
// RectTransform lays out against a zero-sized parent at the parent's origin.
//
// Both sides are kept in step. Writing rect values moves the Transform (and the children, whose
// anchor references may have moved). When the Transform was written directly (a move, a
// reparent keeping the world position, a copy placed elsewhere), its local position is taken
// as the truth on the next access and anchoredPosition is derived from it.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)

public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // The rect of an object, or null when it has none.
    static RectTransform* Of(const GameObject* object);
    // The rect of an object, added (keeping the local position) when missing.
    static RectTransform* Ensure(GameObject* object);

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetAnchoredPosition3D(const Vector3& value);
    // Moves the lower-left (upper-right) corner; the other corner stays.
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Every stored value at once (one move of the children instead of five).
    void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                   const Vector2& sizeDelta, const Vector2& pivot);

    // The size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors one axis to a parent edge, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // This rectangle in its own local space: the pivot is the origin.
    Rect rect() const;
    Vector2 size() const;
    // The rect of the parent, or null when the parent has none (or there is no parent).
    RectTransform* parentRect() const;
    // Corners in local (or world) space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when a local point of this rect (x, y) lies inside it.
    bool ContainsLocalPoint(const Vector2& point) const;

    void Describe(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // Takes an outside write of the Transform into anchoredPosition.
    void Pull() const;
    // Writes the Transform local position from the rect values.
    void Push() const;
    void PullChildren() const;
    void PushChildren() const;
    Vector2 AnchorReference() const;
    template <class Change>
    void Modify(bool movesChildren, Change change);

    Vector2 anchorMin_ = Vector2(0.5f, 0.5f);
    Vector2 anchorMax_ = Vector2(0.5f, 0.5f);
    Vector2 pivot_ = Vector2(0.5f, 0.5f);
    Vector2 sizeDelta_ = Vector2(100.0f, 100.0f);
    mutable Vector2 anchoredPosition_ = Vector2::zero();

    // What the rect last wrote into the Transform, to notice outside writes.
    mutable bool synced_ = false;
    mutable bool needsPush_ = false;  // rect values were loaded and not yet written out
    mutable Vector2 writtenLocal_ = Vector2::zero();
    mutable Handle writtenParent_;
};

}  // namespace engine
