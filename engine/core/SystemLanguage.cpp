/*
 * Turns language names, codes and locales into SystemLanguage values and back, using one constant
 * table. Parsing lowers the text once, tries it as a full member name, then cuts it down to its
 * leading code and looks that up. Chinese and two Norwegian codes are settled before the code
 * lookup because the table alone can't decide them.
 */
#include "engine/core/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;  // ISO 639-1; empty for the script-split Chinese entries
};

// Lookups scan the table from the start, so its order need not follow the enum. The size is
// spelled out and has to grow with each added entry.
constexpr std::array<LanguageEntry, 31> kLanguages = {{
    {SystemLanguage::Unknown, "Unknown", ""},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh" with what follows it in a locale ("-hans", "_tw.utf-8", …).
SystemLanguage ChineseByScript(std::string_view rest) {
    // Expects lower-case text. "_tw.utf-8" loses its encoding and then its separator, leaving
    // "tw", which is Traditional; ".utf-8" leaves nothing, so it is plain Chinese.
    const std::string_view region = rest.substr(0, rest.find('.'));
    if (region.empty()) return SystemLanguage::Chinese;
    const std::string_view tag = region.substr(1);
    // The script is matched as a prefix so that "hant-hk" counts too. Other tags, such as "cn" or
    // "hans-hk", fall through to Simplified.
    if (tag.starts_with("hant") || tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

SystemLanguage ParseSystemLanguage(std::string_view text) {
    const std::string lower = Lower(text);
    for (const LanguageEntry& entry : kLanguages) {
        if (lower == Lower(entry.name)) return entry.language;
    }
    // A code, possibly followed by a region or script ("-", "_") and an encoding (".").
    const std::size_t end = lower.find_first_of("-_.@");
    // With no separator, end is npos and the whole text is the code; "tr_tr.utf-8" gives "tr". The
    // view points into lower, which must outlive it.
    const std::string_view code = std::string_view(lower).substr(0, end);
    if (code == "zh") return ChineseByScript(std::string_view(lower).substr(code.size()));
    // Bokmål and Nynorsk have codes of their own, while the table lists Norwegian only under "no".
    if (code == "nb" || code == "nn") return SystemLanguage::Norwegian;
    for (const LanguageEntry& entry : kLanguages) {
        if (!entry.code.empty() && code == entry.code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
