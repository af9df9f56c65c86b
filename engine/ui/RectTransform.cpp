/*
 * Computes a rectangle from anchors, pivot and size relative to its parent, and keeps the stored
 * anchored position and the Transform's local position in agreement. Pull takes an outside write
 * of the Transform into the rect values, and Push writes the rect values out; both remember the
 * position and parent they left behind, which is how the next Pull notices a change. Setters go
 * through Modify, which pulls, changes and pushes in that order. Values loaded through Describe
 * are only flagged, and are pushed on the next Pull.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Exact comparison without a tolerance, so even a tiny outside move is noticed.
bool Same(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

Handle ParentHandle(const Transform& transform) {
    return transform.parent() ? transform.parent()->handle() : Handle{};
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (!object) return nullptr;
    if (RectTransform* existing = object->GetComponent<RectTransform>()) return existing;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // Takes in an outside write, then lays out against the parent as it is now (loaders set the
    // parent's values before anything wakes).
    Pull();
    Push();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* t = transform();
    if (!t || !t->parent()) return nullptr;
    return t->parent()->gameObject()->GetComponent<RectTransform>();
}

// Recurses up the chain of parent rects and caches nothing. With a parent 800 wide, anchors at
// 0.25 and 0.75 and a sizeDelta of 20, the width is 800 * 0.5 + 20 = 420.
Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    if (!parent) return sizeDelta_;
    return Vector2::Scale(parent->size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect(-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y);
}

// Expressed in the parent's local space, whose origin is the parent's pivot. For a parent 800 wide
// with pivot 0.5 the area runs from -400 to 400; anchors 0.25 and 0.75 give -200 and 200, and a
// pivot of 0.5 here puts the reference at 0.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2::zero();
    const Rect area = parent->rect();
    const Vector2 low = area.min() + Vector2::Scale(area.size(), anchorMin_);
    const Vector2 high = area.min() + Vector2::Scale(area.size(), anchorMax_);
    return low + Vector2::Scale(high - low, pivot_);
}

void RectTransform::Pull() const {
    // Loaded values win over the Transform. Reading the local position first would overwrite the
    // loaded anchoredPosition.
    if (needsPush_) {
        Push();
        return;
    }
    const Transform* t = transform();
    if (!t) return;
    const Vector3& local = t->localPosition();
    const Vector2 local2(local.x, local.y);
    const Handle parent = ParentHandle(*t);
    // The parent is compared as well, because the same local position under another parent means a
    // different anchoredPosition. Before the first sync the Transform is taken as it stands.
    if (synced_ && parent == writtenParent_ && Same(local2, writtenLocal_)) return;
    anchoredPosition_ = local2 - AnchorReference();
    writtenLocal_ = local2;
    writtenParent_ = parent;
    synced_ = true;
}

void RectTransform::Push() const {
    Transform* t = transform();
    needsPush_ = false;
    if (!t) return;
    const Vector2 target = AnchorReference() + anchoredPosition_;
    const Vector3& local = t->localPosition();
    // Depth is kept from the Transform, as the rect only governs x and y, and an unchanged
    // position is not written again.
    if (local.x != target.x || local.y != target.y) t->SetLocalPosition(Vector3(target.x, target.y, local.z));
    writtenLocal_ = target;
    writtenParent_ = ParentHandle(*t);
    synced_ = true;
}

// Descends only through children that have a rect; a child without one ends the walk for its whole
// branch.
void RectTransform::PullChildren() const {
    const Transform* t = transform();
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) {
        if (const RectTransform* child = Of(t->GetChild(i)->gameObject())) {
            child->Pull();
            child->PullChildren();
        }
    }
}

void RectTransform::PushChildren() const {
    const Transform* t = transform();
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) {
        if (const RectTransform* child = Of(t->GetChild(i)->gameObject())) {
            child->Push();
            child->PushChildren();
        }
    }
}

// Pulling the children first matters because PushChildren overwrites their local positions without
// looking at them: an outside move of a child not yet pulled would be lost. Pulling them after the
// change would measure that move against the wrong rectangle.
template <class Change>
void RectTransform::Modify(bool movesChildren, Change change) {
    Pull();
    // Children are brought up to date against the old rectangle before it changes.
    if (movesChildren) PullChildren();
    change();
    Push();
    if (movesChildren) PushChildren();
}

Vector2 RectTransform::anchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    const Transform* t = transform();
    return Vector3(p.x, p.y, t ? t->localPosition().z : 0.0f);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    Modify(true, [&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    Modify(true, [&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    Modify(true, [&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    Modify(true, [&] { sizeDelta_ = value; });
}

// The children are left alone: their anchor references depend on this rect's size and pivot, not
// on where it sits.
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Modify(false, [&] { anchoredPosition_ = value; });
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    // Goes first because it settles x and y in the Transform; the depth is then written with those
    // values read back.
    SetAnchoredPosition(Vector2(value.x, value.y));
    Transform* t = transform();
    const Vector3& local = t->localPosition();
    if (local.z != value.z) t->SetLocalPosition(Vector3(local.x, local.y, value.z));
}

// Size and position change together so that the upper-right corner stays. With pivot 0.5, position
// 0 and size 100, moving the offset from -50 to -30 gives a shift of 20, size 80 and position 10,
// and the other offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    Modify(true, [&] {
        const Vector2 shift = value - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
        sizeDelta_ -= shift;
        anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
    });
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Modify(true, [&] {
        const Vector2 shift = value - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
        sizeDelta_ += shift;
        // Scaled by the pivot itself, the mirror of SetOffsetMin: with pivot 0 the position does
        // not move, since the lower-left corner is then the pivot.
        anchoredPosition_ += Vector2::Scale(shift, pivot_);
    });
}

void RectTransform::SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                              const Vector2& sizeDelta, const Vector2& pivot) {
    Modify(true, [&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        anchoredPosition_ = anchoredPosition;
        sizeDelta_ = sizeDelta;
        pivot_ = pivot;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    // Subtracts what the anchors already span: a width of 300 in a parent 800 wide with anchors
    // 0.5 apart needs a sizeDelta of -100.
    delta[i] = value - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    Modify(true, [&] {
        const float anchor = fromEnd ? 1.0f : 0.0f;
        anchorMin_[i] = anchor;
        anchorMax_[i] = anchor;
        sizeDelta_[i] = value;
        // With both anchors on the edge, the position is the distance from that edge to the pivot.
        // For the right edge, inset 10, size 100 and pivot 0.5 it is -10 - 50 = -60, so the right
        // side ends at -10.
        anchoredPosition_[i] = fromEnd ? -inset - value * (1.0f - pivot_[i]) : inset + value * pivot_[i];
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Loaded values still waiting must reach the Transform before it is used to convert the
    // corners.
    Pull();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = transform()->TransformPoint(corner);
    return corners;
}

bool RectTransform::ContainsLocalPoint(const Vector2& point) const {
    return rect().Contains(point);
}

void RectTransform::Describe(FieldVisitor& v) {
    // A loader writes the stored values; they reach the Transform on next use. A rect already in
    // use is brought up to date first, so readers see current values.
    if (synced_) Pull();
    // Comparing copies shows whether the visitor wrote anything; one that only reads leaves the
    // values equal and causes no push.
    const Vector2 before[5] = {anchorMin_, anchorMax_, anchoredPosition_, sizeDelta_, pivot_};
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
    v.Field("pivot", pivot_);
    const Vector2 after[5] = {anchorMin_, anchorMax_, anchoredPosition_, sizeDelta_, pivot_};
    for (int i = 0; i < 5; ++i) {
        if (!Same(before[i], after[i])) needsPush_ = true;
    }
}

}  // namespace engine
