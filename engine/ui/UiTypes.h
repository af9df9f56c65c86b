#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// Lists an enum's member names (in value order) for loaders that accept names.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                   \
    template <>                                                                        \
    struct EnumNames<Enum> {                                                           \
        static constexpr const char* const list[] = {__VA_ARGS__};                     \
        static constexpr const char* const* names = list;                              \
        static constexpr int count = static_cast<int>(sizeof(list) / sizeof(list[0])); \
    };

// Where content sits inside a box: rows top to bottom, columns left to right.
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
