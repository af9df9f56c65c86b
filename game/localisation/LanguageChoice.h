#pragma once

#include "engine/core/SystemLanguage.h"
#include "game/common/LanguageType.h"

namespace game {

// The game's language for the device's language; languages without texts of their own get EN.
LanguageType LanguageForSystemLanguage(engine::SystemLanguage language);

// The language whose font record serves `language`: Russian, Chinese, Korean and Japanese have
// fonts of their own, every other language uses the English one.
LanguageType FontLanguageFor(LanguageType language);

}  // namespace game
