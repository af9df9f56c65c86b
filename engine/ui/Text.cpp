/*
 * Strips markup from a text and estimates the space it needs from character and line counts. Both
 * preferred sizes start from plainText, so tags take no room when rich text is on. Only line
 * breaks in the text itself count; wrapping is not considered.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 13> kTags = {"b",    "i",     "u",    "s",   "size", "color", "material",
                                                    "quad", "alpha", "font", "sup", "sub",  "mark"};

// The length of a markup tag starting at `at` ('<'), or 0 when it is not one.
std::size_t TagLength(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(at + 1, close - at - 1);
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    // The name stops at '=' or a space, so "size=20" is matched as "size"; without either, the
    // whole inner text is the name.
    const std::size_t end = inner.find_first_of("= ");
    const std::string_view name = inner.substr(0, end);
    for (std::string_view tag : kTags) {
        // Counts both brackets: for "<b>" at 0 the close is at 2 and the length is 3.
        if (name == tag) return close - at + 1;
    }
    return 0;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
int CountCharacters(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

}  // namespace

std::string Text::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLength(text, i); length > 0) {
                i += length;
                continue;
            }
        }
        // A '<' that starts no known tag is copied like any other character, so "a < b" survives.
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string Text::plainText() const {
    return supportRichText ? StripRichText(text) : text;
}

// The longest line decides: "ab\nabcd" at font size 14 gives 4 * 14 * 0.5 = 28.
float Text::preferredWidth() const {
    const std::string shown = plainText();
    int widest = 0;
    std::size_t start = 0;
    // The '<=' admits an empty last line; start then becomes size + 1, which ends the loop.
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        widest = std::max(widest, CountCharacters(std::string_view(shown).substr(start, end - start)));
        start = end + 1;
    }
    return static_cast<float>(widest) * static_cast<float>(fontSize) * 0.5f;
}

float Text::preferredHeight() const {
    const std::string shown = plainText();
    // A trailing line break adds a line, and an empty text still counts as one line high.
    const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    return static_cast<float>(lines) * static_cast<float>(fontSize) * lineSpacing;
}

void Text::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("fontStyle", fontStyle);
    v.Field("alignment", alignment);
    v.Field("supportRichText", supportRichText);
    v.Field("lineSpacing", lineSpacing);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("verticalOverflow", verticalOverflow);
}

}  // namespace engine
