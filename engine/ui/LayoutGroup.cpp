/*
 * Computes and applies row and column layouts. ApplyLayout runs one pass per axis; each pass
 * collects the children afresh, gets their sizes from ChildSizes and writes insets through
 * RectTransform. Along the stacking axis sizes add up and spare space is shared out; across it
 * each child is fitted on its own. CalculateSizes gives the totals, both for the stacking pass and
 * for a group around this one. Groups are registered with UiSystem while enabled.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// One enabled element with the flag is enough, even if others on the object lack it; disabled or
// dying elements do not count.
bool IgnoresLayout(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* element = dynamic_cast<const LayoutElement*>(component.get());
        if (element && !element->destroying() && element->enabled() && element->ignoreLayout) return true;
    }
    return false;
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::Of(gameObject());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = transform();
    for (int i = 0; t && i < t->childCount(); ++i) {
        GameObject& child = *t->GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || child.destroying() || IgnoresLayout(child)) continue;
        if (RectTransform* rect = RectTransform::Of(&child)) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::Awake() {
    RectTransform::Ensure(gameObject());
}

void LayoutGroup::OnEnable() {
    UiSystem::Get().Add(this);
}

void LayoutGroup::OnDisable() {
    // Find may return null, and then there is no system to leave.
    if (UiSystem* system = UiSystem::Find()) system->Remove(this);
}

void LayoutGroup::Describe(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (controlSize) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        // An uncontrolled child counts its present size as both minimum and preferred, so its cell
        // is never squeezed below it.
        sizes.min = child.sizeDelta()[axis];
        sizes.preferred = sizes.min;
        sizes.flexible = 0.0f;
    }
    // Raises the weight to at least 1: children with 0 get equal shares, while one with 2 keeps
    // its 2.
    if (forceExpand) sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) const {
    const float padding2 = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True when this axis is not the stacking one: the width of a column or the height of a row.
    const bool across = vertical_ != (axis == 1);
    LayoutSizes total{padding2, padding2, 0.0f};
    const std::vector<RectTransform*> children = rectChildren();
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (across) {
            total.min = Mathf::Max(sizes.min + padding2, total.min);
            total.preferred = Mathf::Max(sizes.preferred + padding2, total.preferred);
            total.flexible = Mathf::Max(sizes.flexible, total.flexible);
        } else {
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        }
    }
    // The loop added one spacing per child, but n children have n - 1 gaps. Three children of 50
    // with spacing 10 and no padding sum to 180, corrected to 170.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = Mathf::Max(total.min, total.preferred);
    return total;
}

// Inset of the content's start edge after alignment. In a group 200 wide with padding 10 on both
// sides, content of 100 leaves a surplus of 80; a fraction of 0.5 gives 10 + 40 = 50. A negative
// surplus shifts the content back past the padding by the same rule.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float padding2 = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = rectTransform()->size()[axis] - (requiredWithoutPadding + padding2);
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) const {
    const float size = rectTransform()->size()[axis];
    const float padding2 = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = vertical_ != (axis == 1);
    const float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    const std::vector<RectTransform*> children = rectChildren();

    // Positions are insets from the left (or top) edge of the group.
    auto place = [&](RectTransform& child, float pos, float cellSize) {
        if (controlSize) {
            child.SetInsetAndSizeFromParentEdge(edge, pos, cellSize);
        } else {
            const float own = child.sizeDelta()[axis];
            // The child keeps its size and is aligned inside its cell: 60 in a cell of 100 at
            // fraction 0.5 moves in by 20.
            child.SetInsetAndSizeFromParentEdge(edge, pos + (cellSize - own) * alignment, own);
        }
    };

    if (across) {
        const float inner = size - padding2;
        for (RectTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // A child with flexible size fills the inner space, others stop at their preferred
            // size. With inner 180, minimum 50 and preferred 100, the result is 180 or 100. A
            // minimum above the inner space wins, and the child overflows.
            const float required = Mathf::Clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            place(*child, StartOffset(axis, required), required);
        }
        return;
    }

    const LayoutSizes total = CalculateSizes(axis);
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // total already includes the padding and StartOffset adds it again, so it is taken off
            // here.
            pos = StartOffset(axis, total.preferred - padding2);
        } else if (total.flexible > 0.0f) {
            // With 100 to spare and weights 1 and 3 the share is 25, so the cells grow by 25 and
            // 75.
            flexibleShare = surplus / total.flexible;
        }
    }
    float minToPreferred = 0.0f;
    // Skips a division by zero when both totals are equal. Otherwise this is how far the group
    // reaches from minimum to preferred: size 150 between 100 and 200 gives 0.5, and each cell
    // lands halfway. Below the minimum it stays 0 and the children overflow.
    if (total.min != total.preferred)
        minToPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float cell = Mathf::Lerp(sizes.min, sizes.preferred, minToPreferred) + sizes.flexible * flexibleShare;
        place(*child, pos, cell);
        pos += cell + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // The passes below use the rect unchecked, so a group without one must stop here.
    if (!rectTransform()) return;
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::Describe(FieldVisitor& v) {
    LayoutGroup::Describe(v);
    v.Field("spacing", spacing);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
}

}  // namespace engine
