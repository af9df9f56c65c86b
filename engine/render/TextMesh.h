#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

namespace detail {
inline constexpr const char* kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
}
template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* const* names = detail::kTextAnchorNames;
    static constexpr int count = 9;
};

// A text label placed in the 3-D scene (names and rank numbers above the runners).
class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)

public:
    std::string text;
    Color color = Color::white();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;
    std::string font;
    TextAnchor anchor = TextAnchor::UpperLeft;

    void Describe(FieldVisitor& visitor) override;
};

}  // namespace engine
