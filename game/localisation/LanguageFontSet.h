#pragma once

#include "game/common/LanguageType.h"

#include <string>

namespace engine {
class FieldVisitor;
}

namespace game {

// The font one language's texts use, with the font's material for each of the seven looks a text
// can have. Fonts and materials are handles by name, as texts hold them; scene data fills these.
struct LanguageFontSet {
    LanguageType languageType = LanguageType::EN;
    std::string fontAsset;
    std::string defaultFontMaterial;             // plain text
    std::string blackOutlineFontMaterial;        // text with a black outline
    std::string titleFontMaterial;               // title text
    std::string titleUnderlayFontMaterial;       // title with an underlay (shadow)
    std::string titleUnderlayBlackFontMaterial;  // title with a black underlay
    std::string titleUnderlayBlueFontMaterial;   // title with a blue underlay
    std::string transparentOutline;              // text with a transparent outline

    void Describe(engine::FieldVisitor& v);
};

}  // namespace game
