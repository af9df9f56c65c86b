/*
 * Loads one language's texts into a table shared by the whole class, writes them into the scene's
 * text components and swaps those components' fonts. Start drives it: SetCurrentLanguage stores
 * the language and calls LoadTexts, which fills the table, applies the texts and raises
 * OnLanguageChanged; the font is picked afterwards from the same language. Lookups through GetText
 * read the shared table and load it first if nothing has been loaded for the current language. The
 * constant table kSceneTexts ties each text member to its data field and key, and serves
 * describing, applying and key listing alike.
 */
#include "game/localisation/MultiLanguageControl.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageChoice.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using TextRef = engine::Ref<engine::Text> MultiLanguageControl::*;

// One row per scene text: the field name in scene data, the member that holds the reference, the
// key to look up, and what is appended to the looked-up text.
struct SceneText {
    const char* field;
    TextRef member;
    const char* key;
    const char* suffix;
};

using M = MultiLanguageControl;
// The size must equal the number of rows. Too many rows do not compile, but too few leave rows
// with a null member pointer and null strings, which the loops over this table would then use. Row
// order is also the order of describing and applying.
constexpr std::array<SceneText, 45> kSceneTexts = {{
    {"tapToStartText", &M::tapToStartText, "tapToStart", ""},
    {"newMapUnlockedText", &M::newMapUnlockedText, "newMapUnlocked", ""},
    {"newMapOkText", &M::newMapOkText, "ok", ""},
    {"bonusTipText", &M::bonusTipText, "collectCoins", ""},
    {"earnedBonusTitle", &M::earnedBonusTitle, "youEarned", ""},
    {"bonusRaceAgainText", &M::bonusRaceAgainText, "playAgain", ""},
    {"bonusNextRaceText", &M::bonusNextRaceText, "nextRace", ""},
    {"rateUsTitle", &M::rateUsTitle, "rateUs", ""},
    {"dontRateButtonText", &M::dontRateButtonText, "dontRate", ""},
    {"rateButtonText", &M::rateButtonText, "rate", ""},
    {"leaderboardText", &M::leaderboardText, "leaderboard", ""},
    {"tryAgainWithVideoText", &M::tryAgainWithVideoText, "raceAgain", ""},
    {"tryAgainText", &M::tryAgainText, "raceAgain", ""},
    {"seasonCompletedText", &M::seasonCompletedText, "seasonCompleted", ""},
    {"nextRaceText", &M::nextRaceText, "nextGame", ""},
    {"returnToMainMenuText", &M::returnToMainMenuText, "exit", ""},
    {"waitingForOthersText", &M::waitingForOthersText, "waitingOthers", ""},
    {"finalLapTextUnderlay", &M::finalLapTextUnderlay, "finalLap", ""},
    {"finalLapText", &M::finalLapText, "finalLap", ""},
    {"loadingBonusText", &M::loadingBonusText, "loading", "..."},
    {"loadingBonusTitleUnderlay", &M::loadingBonusTitleUnderlay, "bonus", ""},
    {"loadingBonusTitle", &M::loadingBonusTitle, "bonus", ""},
    {"loadingBonusLevelTextUnderlay", &M::loadingBonusLevelTextUnderlay, "level", ""},
    {"loadingBonusLevelText", &M::loadingBonusLevelText, "level", ""},
    {"bonusFinishTitleUnderlay", &M::bonusFinishTitleUnderlay, "bonus", ""},
    {"bonusFinishTitle", &M::bonusFinishTitle, "bonus", ""},
    {"bonusFinishLevelTextUnderlay", &M::bonusFinishLevelTextUnderlay, "level", ""},
    {"bonusFinishLevelText", &M::bonusFinishLevelText, "level", ""},
    {"mainMenuBonusTextUnderlay", &M::mainMenuBonusTextUnderlay, "bonus", ""},
    {"mainMenuBonusText", &M::mainMenuBonusText, "bonus", ""},
    {"mainMenuBonusLevelTextUnderlay", &M::mainMenuBonusLevelTextUnderlay, "level", ""},
    {"mainMenuBonusLevelText", &M::mainMenuBonusLevelText, "level", ""},
    {"finishUiWorldRecordText", &M::finishUiWorldRecordText, "worldRecord", ""},
    {"finishUiPersonalRecordText", &M::finishUiPersonalRecordText, "personalRecord", ""},
    {"selectedMapWorldRecordText", &M::selectedMapWorldRecordText, "worldRecord", ""},
    {"selectedMapPersonalRecordText", &M::selectedMapPersonalRecordText, "personalRecord", ""},
    {"selectedMapPercentileText", &M::selectedMapPercentileText, "percentile", ""},
    {"selectedMapBreakRecordText", &M::selectedMapBreakRecordText, "breakRecord", ""},
    {"recordFinishRaceTimeText", &M::recordFinishRaceTimeText, "finishTime", ""},
    {"recordFinishWorldRecordText", &M::recordFinishWorldRecordText, "worldRecord", ""},
    {"recordFinishPersonalRecordText", &M::recordFinishPersonalRecordText, "personalRecord", ""},
    {"recordFinishPercentileText", &M::recordFinishPercentileText, "percentile", ""},
    {"recordFinishPlayAgainText", &M::recordFinishPlayAgainText, "playAgain", ""},
    {"gamePlayLapText", &M::gamePlayLapText, "lap", ""},
    {"passSeasonText", &M::passSeasonText, "passSeasonsTo", ""},
}};

// The seven looks of a text, in the order a material is matched against a record.
using MaterialField = std::string LanguageFontSet::*;
// The order matters only where a record uses one material name for two looks: the earlier look
// wins. If "M" is both the title and the title underlay material, a text with "M" is treated as a
// title.
constexpr std::array<MaterialField, 7> kMaterialKinds = {&LanguageFontSet::defaultFontMaterial,
                                                         &LanguageFontSet::blackOutlineFontMaterial,
                                                         &LanguageFontSet::transparentOutline,
                                                         &LanguageFontSet::titleFontMaterial,
                                                         &LanguageFontSet::titleUnderlayFontMaterial,
                                                         &LanguageFontSet::titleUnderlayBlueFontMaterial,
                                                         &LanguageFontSet::titleUnderlayBlackFontMaterial};

// The class's table and the language of its last load (none before the first).
struct SharedTable {
    // An empty table with a language set means that a load gave nothing; an empty table without
    // one means that no load has been tried since start-up or ResetTable.
    TextTable texts;
    std::optional<LanguageType> loadedIn;
};

// A function-local static is built on the first call, so the table is ready whenever the first
// lookup comes, and every component gets the same one.
SharedTable& Shared() {
    static SharedTable table;
    return table;
}

// Every T on the active scene's roots and below, inactive ones included, root by root.
template <class T>
std::vector<T*> ComponentsInActiveScene() {
    // The list is a snapshot of raw pointers for immediate use; it should not be kept, as the
    // scene owns the components.
    std::vector<T*> found;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

}  // namespace

// Because the fields come from kSceneTexts, a new text member needs only its declaration and a row
// there to be both filled from data and written.
void MultiLanguageControl::Describe(engine::FieldVisitor& v) {
    for (const SceneText& sceneText : kSceneTexts) v.Field(sceneText.field, this->*sceneText.member);
    v.Field("allFonts", allFonts);
}

void MultiLanguageControl::Awake() {
    // The first component keeps its place. A later one marks itself, asks for its object's
    // destruction and returns before it can take over either instance pointer.
    if (instance_ != nullptr && instance_ != this) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    TextLookupApi::SetInstance(this);
}

void MultiLanguageControl::OnDestroy() {
    // A destroyed duplicate stops here, so it does not clear the pointer of the component still in
    // use.
    if (instance_ != this) return;
    instance_ = nullptr;
    // The lookup may have been handed to another implementation in the meantime; it is cleared
    // only if it still points here.
    if (TextLookupApi::Instance() == this) TextLookupApi::SetInstance(nullptr);
}

void MultiLanguageControl::Start() {
    // Start can still run on a copy that Awake has marked. Without this check the copy would
    // reload the shared table and raise the event a second time.
    if (duplicate_) return;
    // The language must be set before the font is selected, since SelectFontForLanguage reads
    // currentLanguage_. With a matching font record this method makes three apply passes: one
    // inside the load, one directly below, one after the font swap. Without a record there are
    // two.
    SetCurrentLanguage(LanguageForSystemLanguage(engine::Application::systemLanguage()));
    ApplyTexts();
    SelectFontForLanguage();
}

void MultiLanguageControl::SetCurrentLanguage(LanguageType language) {
    // Assigned before LoadTexts, which takes the language to parse from this member and not from a
    // parameter.
    currentLanguage_ = language;
    engine::Settings::SetString(kLanguageKey, LanguageCode(language));
    LoadTexts();
}

void MultiLanguageControl::ChangeLanguage(LanguageType language) {
    SetCurrentLanguage(language);
    // LoadTexts has already applied the texts once, before raising OnLanguageChanged. This pass
    // runs after the handlers, so it overwrites whatever they wrote into the scene texts.
    ApplyTexts();
}

std::string MultiLanguageControl::GetText(const std::string& key) {
    const TextTable& texts = GetTextDictionary();
    // An entry with an empty string counts as missing, just like an absent key. The text is
    // returned as a copy, so a later load that clears the table does not affect the caller.
    if (auto found = texts.find(key); found != texts.end() && !found->second.empty()) return found->second;
    return MissingTextReply(key, currentLanguage_);
}

const TextTable& MultiLanguageControl::GetTextDictionary() {
    // The load marks its language before it applies texts, so the lookups of that pass (and of an
    // empty or unreadable resource ever after) do not load again.
    SharedTable& shared = Shared();
    // Both conditions are needed. A filled table is used as it is, even if another component
    // loaded it, and an empty one is loaded only if the last attempt was for a different language
    // or there was none: an unset optional compares unequal to any language.
    if (shared.texts.empty() && shared.loadedIn != currentLanguage_) LoadTexts();
    return shared.texts;
}

void MultiLanguageControl::LoadTexts() {
    SharedTable& shared = Shared();
    // Cleared before anything can fail, so after a missing or malformed resource the lookups
    // answer with the missing-text reply and not with the previous language's texts.
    shared.texts.clear();
    shared.loadedIn = currentLanguage_;

    // The path is used only to name the source in messages; if it is not found, the resource name
    // stands in for it. Whether there is anything to parse depends on the load below.
    const std::optional<std::filesystem::path> file = engine::Resources::FindText(kTextResource);
    const std::optional<std::string> xml = engine::Resources::LoadText(kTextResource);
    if (!xml) {
        engine::Debug::LogErrorf("MultiLanguageControl: no text resource \"{}\"; every text shows as missing",
                                 kTextResource);
    } else {
        auto parsed =
            ParseLangTexts(*xml, file ? file->generic_string() : std::string(kTextResource), currentLanguage_);
        if (!parsed) {
            engine::Debug::LogErrorf("{}; every text shows as missing", parsed.error().message);
        } else {
            // Problems with single entries are logged, but the entries that could be read are
            // still used.
            for (const std::string& problem : parsed->problems) engine::Debug::LogError(problem);
            shared.texts = std::move(parsed->texts);
        }
    }

    // Runs after a failed load too, so the scene shows the missing-text replies, and the
    // subscribers are told in either case. The table is complete before the handlers run, so they
    // can call GetText.
    ApplyTexts();
    if (OnLanguageChanged.HasSubscribers()) OnLanguageChanged.Raise();
}

void MultiLanguageControl::ApplyTexts() {
    // Counts the pass itself, even if none of the references is set.
    ++applyPasses_;
    for (const SceneText& sceneText : kSceneTexts) {
        // The suffix is added to whatever GetText returns. For the key "loading", a text "Loading"
        // becomes "Loading...", and a missing-text reply gets the three dots as well.
        if (engine::Text* text = (this->*sceneText.member).get())
            text->text = GetText(sceneText.key) + sceneText.suffix;
    }
}

void MultiLanguageControl::SelectFontForLanguage() {
    const LanguageType wanted = FontLanguageFor(currentLanguage_);
    // Kept as an index, so it does not dangle if the vector reallocates. The first record with the
    // wanted language wins; later ones for the same language are ignored here.
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < allFonts.size(); ++i) {
        if (allFonts[i].languageType == wanted) {
            chosen = i;
            break;
        }
    }
    if (!chosen) {
        engine::Debug::LogWarningf("MultiLanguageControl: no font record for {}; the texts keep their fonts",
                                   LanguageCode(wanted));
        return;
    }
    // The same record again means no font swap and no further apply pass.
    if (chosen == currentFont_) return;
    currentFont_ = chosen;
    ChangeFontForAllTextsInScene();
    ApplyTexts();
}

const LanguageFontSet* MultiLanguageControl::currentFont() const {
    // allFonts is public and may have shrunk since the index was stored, so the index is checked
    // on each call. Callers treat null as nothing to do.
    return currentFont_ && *currentFont_ < allFonts.size() ? &allFonts[*currentFont_] : nullptr;
}

void MultiLanguageControl::ChangeFontForAllTextsInScene() {
    const LanguageFontSet* font = currentFont();
    if (!font) return;
    for (engine::Text* text : ComponentsInActiveScene<engine::Text>()) SwapFont(*text, *font);
    for (engine::TextMesh* text : ComponentsInActiveScene<engine::TextMesh>()) SwapFont(*text, *font);
}

void MultiLanguageControl::ChangeFontsForSelectedTextsInScene(const std::vector<engine::Text*>& texts) {
    const LanguageFontSet* font = currentFont();
    if (!font) return;
    for (engine::Text* text : texts) {
        // Null entries are skipped, so a caller may pass a list with gaps.
        if (text) SwapFont(*text, *font);
    }
}

void MultiLanguageControl::SwapFont(engine::Text& text, const LanguageFontSet& font) const {
    // A text already in this font keeps its material, which makes repeated calls harmless for
    // texts that were swapped earlier.
    if (text.font == font.fontAsset) return;
    // The old material name is read before the font changes, because it is the only clue to which
    // look the text had.
    const std::string material = text.material;
    text.font = font.fontAsset;
    text.material = GetMaterialOfSameKind(material, font);
}

void MultiLanguageControl::SwapFont(engine::TextMesh& text, const LanguageFontSet& font) const {
    // Same steps as for the UI text; the two component types only share the field names used here.
    if (text.font == font.fontAsset) return;
    const std::string material = text.material;
    text.font = font.fontAsset;
    text.material = GetMaterialOfSameKind(material, font);
}

// Works out the look by searching for the material name in all records, not just the previous
// font's, then returns the target font's material for that look. A text whose material is the RU
// record's titleFontMaterial gets the EN record's titleFontMaterial when EN is the target. The
// result refers into `font`, so it is valid only as long as that record is.
const std::string& MultiLanguageControl::GetMaterialOfSameKind(const std::string& material,
                                                               const LanguageFontSet& font) const {
    // A record's unset material is no material: it matches nothing, not even a text without one.
    if (!material.empty()) {
        for (const LanguageFontSet& record : allFonts) {
            for (const MaterialField kind : kMaterialKinds) {
                if (record.*kind == material) return font.*kind;
            }
        }
    }
    // Reached for a text without a material and for a material that no record lists; both end up
    // with the plain look.
    return font.defaultFontMaterial;
}

std::vector<std::string_view> MultiLanguageControl::SceneTextKeys() {
    std::vector<std::string_view> keys;
    for (const SceneText& sceneText : kSceneTexts) {
        // The comparison is by content, not by pointer, so "worldRecord", used by three rows, is
        // listed once at its first position. The views point to string literals and stay valid for
        // the whole run.
        if (std::find(keys.begin(), keys.end(), sceneText.key) == keys.end()) keys.emplace_back(sceneText.key);
    }
    return keys;
}

void MultiLanguageControl::ResetTable() {
    // Replaces texts and language together; clearing only the texts would leave the language
    // marked as loaded and keep GetTextDictionary from loading again.
    Shared() = SharedTable{};
}

}  // namespace game
