#pragma once

#include <string>
#include <string_view>

namespace game {

// The text of a localisation key in the current language (the key while no localisation lives).
std::string UiText(const std::string& key);
// Whether the game's texts are English: English titles are pictures, others localised texts.
bool UiIsEnglish();
// `text` with every "<" followed by a zero-width space, so that a player's name shows as typed
// and cannot open a rich-text tag in the label it is put into.
std::string EscapeRichText(std::string_view text);
// Every `from` in `text` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// Seconds as the timers show them, "00.00": two digits at least before the point, two after.
std::string FormatSeconds(float seconds);

}  // namespace game

namespace game {

// A number as the "##.##" pattern shows it: at most two decimals, no trailing zeros, no leading
// zero before the point (0.5 shows ".5", 0 shows nothing).
std::string FormatOptionalDigits(float value);

}  // namespace game
