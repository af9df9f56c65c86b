#pragma once

#include <string_view>

namespace engine {

// The language the device is set to, as the phone reports it. Chinese may come as one language
// or split by script. Languages the engine does not list read as Unknown.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The member name ("Turkish").
std::string_view SystemLanguageName(SystemLanguage language);

// Reads a language as a command line or an environment gives it, ignoring case: a member name
// ("turkish"), a two-letter code ("tr"), or a locale ("tr_TR.UTF-8", "pt-BR"). Chinese locales
// name their script ("zh-Hans", "zh_CN" simplified; "zh-Hant", "zh_TW", "zh_HK" traditional);
// a bare "zh" is Chinese. Anything else is Unknown.
SystemLanguage ParseSystemLanguage(std::string_view text);

}  // namespace engine
