#pragma once

#include "engine/core/FieldVisitor.h"

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The languages of the game's texts. A language's code is its member name: it names the
// language's elements in the text resource and is the stored "CurrentLang" value.
enum class LanguageType { EN = 0, TR = 1, RU = 2, ZH = 3, KO = 4, JA = 5, PT = 6, DE = 7, FR = 8, ES = 9, IT = 10 };

inline constexpr std::array<LanguageType, 11> kAllLanguages = {
    LanguageType::EN, LanguageType::TR, LanguageType::RU, LanguageType::ZH, LanguageType::KO, LanguageType::JA,
    LanguageType::PT, LanguageType::DE, LanguageType::FR, LanguageType::ES, LanguageType::IT};

inline constexpr std::array<std::string_view, 11> kLanguageCodes = {"EN", "TR", "RU", "ZH", "KO", "JA",
                                                                    "PT", "DE", "FR", "ES", "IT"};

// "EN" … "IT"; empty for a value outside the enumeration (a bad number in scene data).
constexpr std::string_view LanguageCode(LanguageType language) {
    const auto index = static_cast<std::size_t>(language);
    return index < kLanguageCodes.size() ? kLanguageCodes[index] : std::string_view{};
}

// The language of an exact code ("TR"), or nullopt.
constexpr std::optional<LanguageType> LanguageFromCode(std::string_view code) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (kLanguageCodes[i] == code) return kAllLanguages[i];
    }
    return std::nullopt;
}

}  // namespace game

namespace engine {
ENGINE_ENUM_NAMES(game::LanguageType, "EN", "TR", "RU", "ZH", "KO", "JA", "PT", "DE", "FR", "ES", "IT")
}  // namespace engine
