/*
 * Checks that the localisation control gives the scene's texts the font of the device language and
 * a material of the same look. The fixture builds a control with font records and one text before
 * any frame has run; a test then adds texts or edits the records and calls StartIn, whose single
 * frame does the load and the swap. Texts that the start should swap must therefore exist before
 * that call. Material names follow one pattern, language code and then look, so the expected
 * result can be read off the name a text began with.
 */
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/localisation/MultiLanguageControl.h"
#include "tests/localisation/LocalisationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SystemLanguage;
using game::LanguageFontSet;
using game::LanguageType;
using game::MultiLanguageControl;

namespace {

constexpr std::string_view kTexts =
    "<LangTexts><Texts><TextKey name=\"tapToStart\"><EN>Tap to start</EN><JA>タップしてスタート</JA></TextKey>"
    "</Texts></LangTexts>";

// The seven looks, as the materials of a record are named here: "<CODE> <Kind>".
const std::vector<std::string> kKinds = {"Default",       "BlackOutline",      "TransparentOutline", "Title",
                                         "TitleUnderlay", "TitleUnderlayBlue", "TitleUnderlayBlack"};

// Record(LanguageType::JA) gives the font "JAFont" and materials such as "JA Title". Passing a
// font name replaces the font alone, which tells apart records that share a language and its
// materials.
LanguageFontSet Record(LanguageType language, std::string font = {}) {
    const std::string code(game::LanguageCode(language));
    LanguageFontSet record;
    record.languageType = language;
    record.fontAsset = font.empty() ? code + "Font" : font;
    record.defaultFontMaterial = code + " Default";
    record.blackOutlineFontMaterial = code + " BlackOutline";
    record.transparentOutline = code + " TransparentOutline";
    record.titleFontMaterial = code + " Title";
    record.titleUnderlayFontMaterial = code + " TitleUnderlay";
    record.titleUnderlayBlueFontMaterial = code + " TitleUnderlayBlue";
    record.titleUnderlayBlackFontMaterial = code + " TitleUnderlayBlack";
    return record;
}

class LanguageFontTest : public game::testing::LocalisationTest {
protected:
    LanguageFontTest() {
        UseTexts(kTexts);
        control = AddControl();
        control->tapToStartText = Text("TapToStart", "EN Default");
        // Tests index the records by this order: allFonts[0] is English and allFonts[3] Korean.
        // Turkish has no record, since it is served by the English one.
        for (LanguageType language :
             {LanguageType::EN, LanguageType::RU, LanguageType::ZH, LanguageType::KO, LanguageType::JA}) {
            control->allFonts.push_back(Record(language));
        }
    }

    engine::Text* Text(std::string_view name, std::string material, std::string font = "ENFont",
                       engine::Transform* parent = nullptr) {
        auto* text = engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
        text->font = std::move(font);
        text->material = std::move(material);
        return text;
    }

    // The device language must be set before the frame runs, because the control reads it in its
    // first frame.
    void StartIn(SystemLanguage device) {
        engine::Application::SetSystemLanguage(device);
        runtime.RunFrames(1);
    }

    MultiLanguageControl* control = nullptr;
};

}  // namespace

TEST_F(LanguageFontTest, ATurkishDeviceKeepsTheEnglishFontAndLeavesItsTextsAlone) {
    engine::Text* odd = Text("Odd", "Custom");  // already in the English font: not touched at all
    StartIn(SystemLanguage::Turkish);
    ASSERT_NE(control->currentFont(), nullptr);
    EXPECT_EQ(control->currentFont()->languageType, LanguageType::EN);
    EXPECT_EQ(odd->font, "ENFont");
    EXPECT_EQ(odd->material, "Custom");
    EXPECT_EQ(control->tapToStartText->material, "EN Default");
    // The third pass runs although no text had to change its font; having a record for the
    // language is enough.
    EXPECT_EQ(control->applyPasses(), 3);
}

TEST_F(LanguageFontTest, AJapaneseDeviceGivesEveryTextTheJapaneseFontInTheSameLook) {
    std::vector<engine::Text*> looks;
    for (const std::string& kind : kKinds) looks.push_back(Text("Look " + kind, "EN " + kind));
    engine::Text* custom = Text("Custom", "Custom");
    engine::Text* plain = Text("Plain", "");
    // This material is found in the Russian record, so the look carries over from a font other
    // than the English one as well.
    engine::Text* fromRussian = Text("FromRussian", "RU TitleUnderlayBlue", "RUFont");
    engine::Text* already = Text("Already", "Custom", "JAFont");

    // The swap has to reach a child of an inactive panel, an inactive object and a 3D label too,
    // or they would show the old font once they appear.
    engine::GameObject* hiddenPanel = engine::GameObject::Create("HiddenPanel");
    engine::Text* hiddenChild = Text("HiddenChild", "EN Title", "ENFont", hiddenPanel->transform());
    hiddenPanel->SetActive(false);
    engine::Text* inactive = Text("Inactive", "EN BlackOutline");
    inactive->gameObject()->SetActive(false);
    auto* label3d = engine::GameObject::Create("Label3D")->AddComponent<engine::TextMesh>();
    label3d->font = "ENFont";
    label3d->material = "EN TitleUnderlayBlack";

    StartIn(SystemLanguage::Japanese);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        EXPECT_EQ(looks[i]->font, "JAFont") << kKinds[i];
        EXPECT_EQ(looks[i]->material, "JA " + kKinds[i]);
    }
    EXPECT_EQ(custom->material, "JA Default") << "a material of no record becomes the plain look";
    EXPECT_EQ(plain->material, "JA Default");
    EXPECT_EQ(fromRussian->material, "JA TitleUnderlayBlue");
    EXPECT_EQ(already->material, "Custom") << "a text already in the font is left alone";
    EXPECT_EQ(hiddenChild->font, "JAFont");
    EXPECT_EQ(hiddenChild->material, "JA Title");
    EXPECT_EQ(inactive->material, "JA BlackOutline");
    EXPECT_EQ(label3d->font, "JAFont");
    EXPECT_EQ(label3d->material, "JA TitleUnderlayBlack");
    EXPECT_EQ(control->tapToStartText->text, "タップしてスタート");
}

TEST_F(LanguageFontTest, AMaterialTakesTheKindOfItsFirstRecordInListOrder) {
    // The English black outline doubles as the Korean title; the English record comes first.
    control->allFonts[3].titleFontMaterial = "EN BlackOutline";
    // An unset material of a record is none: a text without a material does not match it.
    control->allFonts[0].transparentOutline.clear();
    // Matched through the Korean record this would become "JA Title"; the English record at index
    // 0 makes it "JA BlackOutline".
    engine::Text* outlined = Text("Outlined", "EN BlackOutline");
    // If the cleared field counted as a match, this text would end as "JA TransparentOutline"
    // instead of the default look.
    engine::Text* plain = Text("Plain", "");
    StartIn(SystemLanguage::Japanese);
    EXPECT_EQ(outlined->material, "JA BlackOutline");
    EXPECT_EQ(plain->material, "JA Default");
}

TEST_F(LanguageFontTest, OfTwoRecordsForALanguageTheFirstServes) {
    // With both additions the list runs JAFontFirst, EN, RU, ZH, KO, JAFont, JAFontLater, so the
    // record at the front has to win over two later ones.
    control->allFonts.push_back(Record(LanguageType::JA, "JAFontLater"));
    control->allFonts.insert(control->allFonts.begin(), Record(LanguageType::JA, "JAFontFirst"));
    StartIn(SystemLanguage::Japanese);
    EXPECT_EQ(control->tapToStartText->font, "JAFontFirst");
}

TEST_F(LanguageFontTest, WithoutARecordForTheLanguageTheTextsKeepTheirFont) {
    std::erase_if(control->allFonts, [](const LanguageFontSet& r) { return r.languageType == LanguageType::JA; });
    // Capturing starts before the frame, since the warning is logged while the control starts.
    engine::LogCapture log;
    StartIn(SystemLanguage::Japanese);
    // There is no fallback to the English record here: the current font stays null, though the
    // text itself is still translated.
    EXPECT_EQ(control->currentFont(), nullptr);
    EXPECT_EQ(control->tapToStartText->font, "ENFont");
    EXPECT_EQ(control->tapToStartText->text, "タップしてスタート");
    EXPECT_EQ(control->applyPasses(), 2) << "no font swap, so no third pass";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("no font record for JA"));

    // Both ways of asking for a swap must cope with a null current font and leave the texts as
    // they are.
    control->ChangeFontForAllTextsInScene();
    engine::Text* later = Text("Later", "EN Title");
    control->ChangeFontsForSelectedTextsInScene({later});
    EXPECT_EQ(later->font, "ENFont");
    EXPECT_EQ(control->tapToStartText->font, "ENFont");
}

TEST_F(LanguageFontTest, TextsMadeLaterSwapOnlyWhenAsked) {
    StartIn(SystemLanguage::Korean);
    engine::Text* first = Text("Row1", "EN TitleUnderlayBlue");
    engine::Text* second = Text("Row2", "EN Title");
    EXPECT_EQ(first->font, "ENFont") << "a new text keeps its template's font";
    // The null in the middle must be skipped without ending the loop, or the second text would
    // keep "EN Title".
    control->ChangeFontsForSelectedTextsInScene({first, nullptr, second});
    EXPECT_EQ(first->font, "KOFont");
    EXPECT_EQ(first->material, "KO TitleUnderlayBlue");
    EXPECT_EQ(second->material, "KO Title");
}

TEST_F(LanguageFontTest, SceneDataFillsTheRecordsAndTheTextReferences) {
    // The fixture's control has to go first, because a second control destroys its own object.
    // From here on `control` must not be used; the loaded control takes its place.
    engine::DestroyImmediate(control->gameObject());
    // The scene names its components by type, so both types must be registered before it is
    // loaded.
    engine::TypeRegistry::Register<engine::Text>();
    game::RegisterLocalisationTypes();
    constexpr std::string_view kScene = R"({"objects": [
      {"name": "Label", "components": [{"type": "Text", "fields": {"font": "ENFont", "material": "EN Title"}}]},
      {"name": "Localisation", "components": [{"type": "MultiLanguageControl", "fields": {
        "tapToStartText": {"ref": "Label", "component": "Text"},
        "allFonts": [
          {"languageType": "EN", "fontAsset": "ENFont", "titleFontMaterial": "EN Title"},
          {"languageType": "JA", "fontAsset": "JAFont", "defaultFontMaterial": "JA Default",
           "titleFontMaterial": "JA Title", "transparentOutline": "JA Clear"}
        ]}}]}
    ]})";
    const engine::Status loaded =
        engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), kScene, "scenes/l10n.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    // The control made by the loader is already the instance here, before any frame has run.
    MultiLanguageControl* loadedControl = MultiLanguageControl::Instance();
    ASSERT_NE(loadedControl, nullptr);
    ASSERT_EQ(loadedControl->allFonts.size(), 2u);
    EXPECT_EQ(loadedControl->allFonts[1].languageType, LanguageType::JA);
    EXPECT_EQ(loadedControl->allFonts[1].transparentOutline, "JA Clear");

    StartIn(SystemLanguage::Japanese);
    ASSERT_TRUE(loadedControl->tapToStartText);
    EXPECT_EQ(loadedControl->tapToStartText->text, "タップしてスタート");
    EXPECT_EQ(loadedControl->tapToStartText->font, "JAFont");
    // "EN Title" is the title material of the first record, so the text takes the title material
    // of the second.
    EXPECT_EQ(loadedControl->tapToStartText->material, "JA Title");
}
