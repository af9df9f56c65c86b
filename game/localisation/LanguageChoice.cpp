/*
 * Two plain mappings with no state that the localisation component applies in turn: device
 * language to game language, then game language to the one whose font record is used.
 */
#include "game/localisation/LanguageChoice.h"

namespace game {

LanguageType LanguageForSystemLanguage(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Turkish:
            return LanguageType::TR;
        case SystemLanguage::Russian:
            return LanguageType::RU;
        // The generic Chinese value and both scripts share one set of texts.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return LanguageType::ZH;
        case SystemLanguage::Korean:
            return LanguageType::KO;
        case SystemLanguage::Japanese:
            return LanguageType::JA;
        case SystemLanguage::Portuguese:
            return LanguageType::PT;
        case SystemLanguage::German:
            return LanguageType::DE;
        case SystemLanguage::French:
            return LanguageType::FR;
        case SystemLanguage::Spanish:
            return LanguageType::ES;
        case SystemLanguage::Italian:
            return LanguageType::IT;
        // A device language with no case above ends here, so there is no failure result.
        default:
            return LanguageType::EN;
    }
}

LanguageType FontLanguageFor(LanguageType language) {
    switch (language) {
        case LanguageType::RU:
        case LanguageType::ZH:
        case LanguageType::KO:
        case LanguageType::JA:
            return language;
        // Turkish shows the split: the device gives TR, the texts are Turkish, but the font record
        // looked up is EN's.
        default:
            return LanguageType::EN;
    }
}

}  // namespace game
