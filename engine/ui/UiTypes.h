/*
 * Defines box padding as four sides that start at zero, with a sum per axis: left 4 and right 6
 * give a horizontal of 10.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/render/TextAnchor.h"

namespace engine {

// Padding inside a box, in whole units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    void Describe(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

}  // namespace engine
