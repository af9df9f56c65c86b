/*
 * Text helpers for the menus that keep no state of their own: key lookup, a language test,
 * escaping, replacing and two number formats.
 */
#include "game/ui/UiTexts.h"

#include "game/common/TextLookup.h"
#include "game/localisation/MultiLanguageControl.h"

#include <fmt/format.h>

namespace game {

std::string UiText(const std::string& key) {
    return LookUpText(key);
}

bool UiIsEnglish() {
    const MultiLanguageControl* texts = MultiLanguageControl::Instance();
    return !texts || texts->CurrentLanguage() == LanguageType::EN;
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += "\u200B";
    }
    return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` is found at every position, so the loop would never end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string FormatSeconds(float seconds) {
    // Pads to five characters: 7.5 gives "07.50", while 125.5 keeps all its digits as "125.50".
    return fmt::format("{:05.2f}", seconds);
}

}  // namespace game

namespace game {

std::string FormatOptionalDigits(float value) {
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stopped the loop above, so 10.00 ends as "10" and not as "1".
    if (!text.empty() && text.back() == '.') text.pop_back();
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t digits = negative ? 1 : 0;
    if (text.size() > digits && text[digits] == '0') text.erase(digits, 1);
    // A tiny negative such as -0.001 is "-0.00" at first and only "-" by now, so it shows nothing,
    // like zero.
    return text == "-" ? std::string() : text;
}

}  // namespace game
