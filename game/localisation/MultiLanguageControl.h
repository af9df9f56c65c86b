#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/common/LanguageType.h"
#include "game/common/TextLookup.h"
#include "game/localisation/LangTextTable.h"
#include "game/localisation/LanguageFontSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace game {

// The game scene's one localisation component. On its first frame it takes the language from the
// device, loads that language's texts from the text resource "LangTexts" into the table, writes
// the scene texts it holds, and puts the language's font on every text of the scene. Panels ask it
// for texts by key (GetText) and for the current language; the race side reaches the same lookup
// through TextLookupApi while the component lives.
//
// The table belongs to the class, not to the component: it outlives a scene and holds the texts
// of the language it was last loaded in.
class MultiLanguageControl : public engine::Script, public TextLookupApi {
    ENGINE_COMPONENT(MultiLanguageControl)

public:
    static constexpr std::string_view kTextResource = "LangTexts";
    static constexpr std::string_view kLanguageKey = "CurrentLang";  // stored setting, never read back

    using LanguageChangedHandler = engine::Event<>::Handler;
    // Raised after every load of the table.
    static inline engine::Event<> OnLanguageChanged;

    static MultiLanguageControl* Instance() { return instance_; }

    // The scene texts written on every apply pass (references from scene data; unset ones are
    // skipped). Where two share a key (a title and its underlay) both get the same text.
    engine::Ref<engine::Text> tapToStartText, newMapUnlockedText, newMapOkText, bonusTipText, earnedBonusTitle,
        bonusRaceAgainText, bonusNextRaceText, rateUsTitle, dontRateButtonText, rateButtonText, leaderboardText,
        tryAgainWithVideoText, tryAgainText, seasonCompletedText, nextRaceText, returnToMainMenuText,
        waitingForOthersText, finalLapTextUnderlay, finalLapText, loadingBonusText, loadingBonusTitleUnderlay,
        loadingBonusTitle, loadingBonusLevelTextUnderlay, loadingBonusLevelText, bonusFinishTitleUnderlay,
        bonusFinishTitle, bonusFinishLevelTextUnderlay, bonusFinishLevelText, mainMenuBonusTextUnderlay,
        mainMenuBonusText, mainMenuBonusLevelTextUnderlay, mainMenuBonusLevelText, finishUiWorldRecordText,
        finishUiPersonalRecordText, selectedMapWorldRecordText, selectedMapPersonalRecordText,
        selectedMapPercentileText, selectedMapBreakRecordText, recordFinishRaceTimeText, recordFinishWorldRecordText,
        recordFinishPersonalRecordText, recordFinishPercentileText, recordFinishPlayAgainText, gamePlayLapText,
        passSeasonText;

    // One record per font; must hold one for EN, RU, ZH, KO and JA.
    std::vector<LanguageFontSet> allFonts;

    MultiLanguageControl() = default;
    MultiLanguageControl(const MultiLanguageControl&) = default;

    // The text of `key` in the current language; never empty: a key without a text answers
    // "<key>[<code>] No Text defined". Loads the table first when it is empty and has not been
    // loaded in the current language yet.
    std::string GetText(const std::string& key) override;

    LanguageType CurrentLanguage() const { return currentLanguage_; }
    // Stores the language, writes its code under "CurrentLang" and loads its texts (which applies
    // them and raises OnLanguageChanged).
    void SetCurrentLanguage(LanguageType language);
    // SetCurrentLanguage, then one more apply pass. The font stays the one chosen on the first frame.
    void ChangeLanguage(LanguageType language);

    // Puts the current font on every UI text, then every 3-D text, of the active scene (inactive
    // ones included), each keeping its look.
    void ChangeFontForAllTextsInScene();
    // The same for the given texts only (texts a panel creates at run time).
    void ChangeFontsForSelectedTextsInScene(const std::vector<engine::Text*>& texts);
    // The record in use; null until the first frame has chosen one.
    const LanguageFontSet* currentFont() const;

    // The keys of the scene texts, in apply order (a shared key once).
    static std::vector<std::string_view> SceneTextKeys();
    // How many times this component has written its scene texts.
    int applyPasses() const { return applyPasses_; }
    // Empties the class's table and forgets its language, as at start-up (for tests and tools
    // that switch data roots).
    static void ResetTable();

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadTexts();
    const TextTable& GetTextDictionary();
    void ApplyTexts();
    void SelectFontForLanguage();
    const std::string& GetMaterialOfSameKind(const std::string& material, const LanguageFontSet& font) const;
    void SwapFont(engine::Text& text, const LanguageFontSet& font) const;
    void SwapFont(engine::TextMesh& text, const LanguageFontSet& font) const;

    static inline MultiLanguageControl* instance_ = nullptr;

    LanguageType currentLanguage_ = LanguageType::EN;
    std::optional<std::size_t> currentFont_;  // index into allFonts
    bool duplicate_ = false;                  // a second copy, gone at the end of its first frame
    int applyPasses_ = 0;
};

}  // namespace game
