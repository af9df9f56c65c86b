#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/render/TextAnchor.h"

#include <string>

namespace engine {

// A text label placed in the 3-D scene (names and rank numbers above the runners).
class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)

public:
    std::string text;
    Color color = Color::white();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;
    std::string font;
    std::string material;  // material handle by name ("" = the font's own material)
    TextAnchor anchor = TextAnchor::UpperLeft;

    void Describe(FieldVisitor& visitor) override;
};

}  // namespace engine
