/*
 * Lists a font record's fields for the engine's field visitor, so that scene data can fill them.
 */
#include "game/localisation/LanguageFontSet.h"

#include "engine/core/FieldVisitor.h"

namespace game {

// The strings are the names the data uses; renaming one cuts that field off from data written
// under the old name.
void LanguageFontSet::Describe(engine::FieldVisitor& v) {
    v.Field("languageType", languageType);
    v.Field("fontAsset", fontAsset);
    v.Field("defaultFontMaterial", defaultFontMaterial);
    v.Field("blackOutlineFontMaterial", blackOutlineFontMaterial);
    v.Field("titleFontMaterial", titleFontMaterial);
    v.Field("titleUnderlayFontMaterial", titleUnderlayFontMaterial);
    v.Field("titleUnderlayBlackFontMaterial", titleUnderlayBlackFontMaterial);
    v.Field("titleUnderlayBlueFontMaterial", titleUnderlayBlueFontMaterial);
    v.Field("transparentOutline", transparentOutline);
}

}  // namespace game
