#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class RectTransform;

// Layout sizes of one object, from its LayoutElement, layout group, text and image.
class LayoutUtility {
public:
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
    static float GetFlexibleSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }
};

// Layout runs by itself once per frame (see UiSystem); this lays out a subtree at once.
class LayoutRebuilder {
public:
    // Applies the enabled layout groups of `rect` and of its active descendants, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
