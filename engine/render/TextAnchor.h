#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// Where content sits inside a box: rows top to bottom, columns left to right. Shared by 3-D text
// and the UI.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENGINE_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                  "LowerLeft", "LowerCenter", "LowerRight")

// 0 for left, 0.5 for centre, 1 for right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower (measured downwards from the top).
constexpr float VerticalFractionFromTop(TextAnchor anchor) {
    const int row = static_cast<int>(anchor) / 3;
    return static_cast<float>(row) * 0.5f;
}

}  // namespace engine
