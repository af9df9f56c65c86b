#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM_NAMES(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM_NAMES(HorizontalWrapMode, "Wrap", "Overflow")
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM_NAMES(VerticalWrapMode, "Truncate", "Overflow")

// A UI text. Fonts and materials are handles by name; there is no glyph rendering, so the
// preferred size is an estimate: every character is half the font size wide and a line is one
// font size (times lineSpacing) high.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)

public:
    Text() = default;
    Text(const Text&) = default;

    std::string text;
    std::string font;  // font handle by name
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // The text as shown: markup tags removed when rich text is on.
    std::string plainText() const;
    float preferredWidth() const;
    float preferredHeight() const;

    // Removes the markup tags (b, i, u, s, size, color, material, quad, alpha, font, sup, sub,
    // mark), open or closed; anything else in angle brackets is kept.
    static std::string StripRichText(std::string_view text);

    void Describe(FieldVisitor& v) override;
};

}  // namespace engine
