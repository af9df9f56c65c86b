#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace engine {

class RectTransform;

// Minimum, preferred and flexible size of a layout item along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Places the active children of its object inside its rect, minus the padding. Children that
// are inactive, have no rect, or carry a LayoutElement with ignoreLayout are left alone. The
// placed children are anchored to the upper-left corner of the group.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    // The children this group places, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    // Places the children now.
    virtual void ApplyLayout() = 0;
    // This group's own sizes along an axis (0 horizontal, 1 vertical), for a group around it.
    virtual LayoutSizes CalculateSizes(int axis) const = 0;

    void Describe(FieldVisitor& v) override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A row (horizontal) or column (vertical) of children, `spacing` apart. With childControl* the
// group sets the children's sizes on that axis from their layout sizes; otherwise it keeps
// their sizes and only places them. With childForceExpand* every child takes a share of the
// spare space (its cell grows; the child itself grows only when its size is controlled).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void ApplyLayout() override;
    LayoutSizes CalculateSizes(int axis) const override;

    void Describe(FieldVisitor& v) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    void SetChildrenAlongAxis(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;

    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace engine
