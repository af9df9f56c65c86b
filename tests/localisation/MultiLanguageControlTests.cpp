/*
 * Checks the life of the localisation control: the language it starts in, when it loads the text
 * table, how often it reapplies its texts and raises the language event, and what a lookup answers
 * when a text is missing. A typical test sets the text resource and the device language, adds a
 * control and runs one frame, because the first frame is what takes up the device language. The
 * table, the event and the current instance belong to the class, so a test that makes several
 * controls or adds its own handler has to clear up after them.
 */
#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/localisation/MultiLanguageControl.h"
#include "tests/localisation/LocalisationFixture.h"

#include <gtest/gtest.h>

#include <string>

using engine::SystemLanguage;
using game::LanguageType;
using game::MultiLanguageControl;

namespace {

// "rate" exists in English alone, and Chinese has no text at all; these gaps supply the cases of a
// missing text.
constexpr std::string_view kTexts = R"(<?xml version="1.0" encoding="utf-8"?>
<LangTexts>
  <Texts>
    <TextKey name="tapToStart"><EN>Tap to start</EN><TR>Başlamak için dokun</TR><RU>Нажми, чтобы начать</RU><JA>タップしてスタート</JA></TextKey>
    <TextKey name="loading"><EN>Loading</EN><TR>Yükleniyor</TR><RU>Загрузка</RU><JA>ロード中</JA></TextKey>
    <TextKey name="finalLap"><EN>Final lap</EN><TR>Son tur</TR><RU>Последний круг</RU><JA>ファイナルラップ</JA></TextKey>
    <TextKey name="rate"><EN>Rate</EN></TextKey>
  </Texts>
</LangTexts>
)";

class MultiLanguageControlTest : public game::testing::LocalisationTest {
protected:
    // A control holding three of its scene texts, with a font record for every font language.
    MultiLanguageControl* AddControlWithTexts() {
        MultiLanguageControl* control = AddControl();
        control->tapToStartText = Label("TapToStart");
        control->loadingBonusText = Label("LoadingBonus");
        control->finalLapText = Label("FinalLap");
        control->finalLapTextUnderlay = Label("FinalLapUnderlay");
        // These records name fonts but no materials. Turkish has none of its own and takes the
        // English one.
        for (LanguageType language :
             {LanguageType::EN, LanguageType::RU, LanguageType::ZH, LanguageType::KO, LanguageType::JA}) {
            game::LanguageFontSet record;
            record.languageType = language;
            record.fontAsset = std::string(game::LanguageCode(language)) + "Font";
            control->allFonts.push_back(record);
        }
        return control;
    }
    engine::Text* Label(std::string_view name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
};

}  // namespace

TEST_F(MultiLanguageControlTest, TheFirstFrameTakesTheDeviceLanguage) {
    UseTexts(kTexts);
    struct Case {
        SystemLanguage device;
        LanguageType language;
        std::string tapToStart, loadingBonus;
    };
    // Chinese has a font record but no texts, so its labels show the missing reply, and the
    // loading label still appends its dots to it. Dutch is not among the game's languages and
    // falls back to English.
    const Case cases[] = {
        {SystemLanguage::English, LanguageType::EN, "Tap to start", "Loading..."},
        {SystemLanguage::Turkish, LanguageType::TR, "Başlamak için dokun", "Yükleniyor..."},
        {SystemLanguage::Japanese, LanguageType::JA, "タップしてスタート", "ロード中..."},
        {SystemLanguage::ChineseTraditional, LanguageType::ZH, "tapToStart[ZH] No Text defined",
         "loading[ZH] No Text defined..."},
        {SystemLanguage::Dutch, LanguageType::EN, "Tap to start", "Loading..."},
    };
    for (const Case& c : cases) {
        engine::Application::SetSystemLanguage(c.device);
        MultiLanguageControl* control = AddControlWithTexts();
        // The settings still hold the code stored by the previous case, so these checks also show
        // that a stored language does not override the device's.
        EXPECT_EQ(control->CurrentLanguage(), LanguageType::EN) << "until the first frame";
        runtime.RunFrames(1);

        const std::string_view device = engine::SystemLanguageName(c.device);
        EXPECT_EQ(control->CurrentLanguage(), c.language) << device;
        EXPECT_EQ(control->tapToStartText->text, c.tapToStart) << device;
        EXPECT_EQ(control->loadingBonusText->text, c.loadingBonus) << device;
        EXPECT_EQ(control->finalLapText->text, control->finalLapTextUnderlay->text) << device;
        EXPECT_EQ(engine::Settings::GetString("CurrentLang"), game::LanguageCode(c.language)) << device;
        // The next control would destroy its own object if this one still lived. The table is
        // class-wide as well and would carry this case's texts into the next.
        engine::DestroyImmediate(control->gameObject());
        MultiLanguageControl::ResetTable();
    }
}

TEST_F(MultiLanguageControlTest, TheFirstFrameAppliesThreeTimesAndRaisesTheEventOnce) {
    UseTexts(kTexts);
    engine::Application::SetSystemLanguage(SystemLanguage::Turkish);
    const int* changes = CountLanguageChanges();
    MultiLanguageControl* control = AddControlWithTexts();
    runtime.RunFrames(1);
    EXPECT_EQ(control->applyPasses(), 3) << "after the load, once more, after the font swap";
    EXPECT_EQ(*changes, 1);
    // Further frames must add no pass and no event, as this work belongs to the first frame.
    runtime.RunFrames(3);
    EXPECT_EQ(control->applyPasses(), 3);
    EXPECT_EQ(*changes, 1);
}

TEST_F(MultiLanguageControlTest, ALookupBeforeTheFirstFrameLoadsEnglishThenTheDeviceLanguageReplacesIt) {
    UseTexts(kTexts);
    engine::Application::SetSystemLanguage(SystemLanguage::Turkish);
    const int* changes = CountLanguageChanges();
    MultiLanguageControl* control = AddControlWithTexts();

    // The lookup finds no table and loads one at once, in English because the device language has
    // not been read yet. That load costs one event and one apply pass.
    EXPECT_EQ(control->GetText("tapToStart"), "Tap to start");
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(control->applyPasses(), 1);
    EXPECT_EQ(control->tapToStartText->text, "Tap to start");

    runtime.RunFrames(1);
    EXPECT_EQ(control->GetText("tapToStart"), "Başlamak için dokun");
    EXPECT_EQ(*changes, 2);
    // One pass from the early lookup and the three of the first frame.
    EXPECT_EQ(control->applyPasses(), 4);
}

TEST_F(MultiLanguageControlTest, ChangeLanguageReappliesTextsButKeepsTheFont) {
    UseTexts(kTexts);
    engine::Application::SetSystemLanguage(SystemLanguage::Japanese);
    const int* changes = CountLanguageChanges();
    MultiLanguageControl* control = AddControlWithTexts();
    runtime.RunFrames(1);
    ASSERT_EQ(control->tapToStartText->font, "JAFont");

    control->ChangeLanguage(LanguageType::RU);
    EXPECT_EQ(control->CurrentLanguage(), LanguageType::RU);
    EXPECT_EQ(control->tapToStartText->text, "Нажми, чтобы начать");
    EXPECT_EQ(control->finalLapTextUnderlay->text, "Последний круг");
    EXPECT_EQ(engine::Settings::GetString("CurrentLang"), "RU");
    EXPECT_EQ(*changes, 2);
    // Three passes from the first frame and two from the change make five; there is no pass for a
    // font swap because the font does not change.
    EXPECT_EQ(control->applyPasses(), 5) << "the load's pass and one more";
    ASSERT_NE(control->currentFont(), nullptr);
    // A Russian record exists, yet changing the language leaves the Japanese font chosen at the
    // start in place.
    EXPECT_EQ(control->currentFont()->languageType, LanguageType::JA);
    EXPECT_EQ(control->tapToStartText->font, "JAFont");
}

TEST_F(MultiLanguageControlTest, KeysWithoutATextAnswerInTheNoTextDefinedForm) {
    UseTexts(kTexts);
    engine::Application::SetSystemLanguage(SystemLanguage::Turkish);
    MultiLanguageControl* control = AddControl();
    runtime.RunFrames(1);
    EXPECT_EQ(control->GetText("rate"), "rate[TR] No Text defined") << "listed, but not in Turkish";
    EXPECT_EQ(control->GetText("nowhere"), "nowhere[TR] No Text defined");
    EXPECT_EQ(control->GetText("TapToStart"), "TapToStart[TR] No Text defined") << "keys match exactly";
    // The leading space is not trimmed, and the reply repeats the key exactly as it was asked.
    EXPECT_EQ(control->GetText(" tapToStart"), " tapToStart[TR] No Text defined");
    EXPECT_EQ(control->GetText("tapToStart"), "Başlamak için dokun");
}

// The lookups of the apply pass, and of the event's handlers, find the table empty: they must
// neither load it again (without end) nor reload it on every later lookup.
TEST_F(MultiLanguageControlTest, AnEmptyTableIsLoadedOnceNotWithoutEnd) {
    // Read in Turkish, this resource loads successfully but yields no text, so an empty table
    // cannot serve as the sign that nothing has been loaded.
    UseTexts("<LangTexts><Texts><TextKey name=\"tapToStart\"><EN>Tap to start</EN></TextKey></Texts></LangTexts>");
    engine::Application::SetSystemLanguage(SystemLanguage::Turkish);
    MultiLanguageControl* control = AddControlWithTexts();
    int changes = 0;
    std::string seenByHandler;
    // The handler looks a text up while the event of the load is still being raised; a reload from
    // there would raise the event again and recurse.
    const engine::EventToken token = MultiLanguageControl::OnLanguageChanged.Add([&] {
        ++changes;
        seenByHandler = control->GetText("loading");
    });

    runtime.RunFrames(1);
    EXPECT_EQ(control->tapToStartText->text, "tapToStart[TR] No Text defined");
    EXPECT_EQ(seenByHandler, "loading[TR] No Text defined");
    EXPECT_EQ(changes, 1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(control->GetText("rate"), "rate[TR] No Text defined");
    EXPECT_EQ(changes, 1) << "no reload per lookup";
    EXPECT_EQ(control->applyPasses(), 3);

    control->ChangeLanguage(LanguageType::EN);
    EXPECT_EQ(control->tapToStartText->text, "Tap to start") << "a new language loads again";
    EXPECT_EQ(changes, 2);
    // The handler refers to locals of this test and the event outlives them, so it must be removed
    // before the test returns. The checks above are EXPECTs, which do not leave the function
    // early.
    MultiLanguageControl::OnLanguageChanged.Remove(token);
}

TEST_F(MultiLanguageControlTest, AMalformedResourceIsOneErrorAndEveryLookupAnswersMissing) {
    UseTexts("<LangTexts>\n<Texts>\n<TextKey name=\"tapToStart\"><EN>Tap to start</TR></TextKey>");
    MultiLanguageControl* control = AddControlWithTexts();
    const int* changes = CountLanguageChanges();
    engine::LogCapture log;
    runtime.RunFrames(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(control->GetText("tapToStart"), "tapToStart[EN] No Text defined");
    EXPECT_EQ(control->tapToStartText->text, "tapToStart[EN] No Text defined");
    // A failed load still raises the event, and the twenty lookups do not try again.
    EXPECT_EQ(*changes, 1);

    // An ASSERT, because the failure message below reads the first log entry and needs one to
    // exist.
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    // The first two lines take 12 and 8 bytes, and the mismatching name starts 45 bytes into the
    // third: 20 + 45 = 65, which is column 46.
    EXPECT_TRUE(log.Contains("text/LangTexts.xml: byte 65 (line 3, column 46): Start-end tags mismatch"))
        << log.entries().front().message;
}

TEST_F(MultiLanguageControlTest, AMissingResourceIsOneErrorAndEveryLookupAnswersMissing) {
    // Set directly rather than through UseTexts, so that no file exists. The fixture's destructor
    // restores the root and has no directory to delete.
    engine::Resources::SetDataRoot(std::filesystem::temp_directory_path() / "parkour_l10n_no_such_root");
    // This control has no texts assigned, so its apply passes also have to get by with unset
    // references.
    MultiLanguageControl* control = AddControl();
    engine::LogCapture log;
    runtime.RunFrames(1);
    EXPECT_EQ(control->GetText("ok"), "ok[EN] No Text defined");
    EXPECT_EQ(control->GetText("ok"), "ok[EN] No Text defined");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("no text resource \"LangTexts\""));
}

TEST_F(MultiLanguageControlTest, ASecondControlDestroysItsObjectAndNeverLoads) {
    UseTexts(kTexts);
    const int* changes = CountLanguageChanges();
    MultiLanguageControl* first = AddControl("First");
    // A Ref turns false once its object is destroyed, where a raw pointer would be left dangling.
    engine::Ref<engine::GameObject> second = AddControl("Second")->gameObject();
    EXPECT_EQ(MultiLanguageControl::Instance(), first);
    runtime.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(MultiLanguageControl::Instance(), first);
    // One event for two controls shows that the second did not load the table.
    EXPECT_EQ(*changes, 1);

    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(MultiLanguageControl::Instance(), nullptr);
}

TEST_F(MultiLanguageControlTest, TheRaceSideLooksTextsUpThroughTheLiveControl) {
    UseTexts(kTexts);
    engine::Application::SetSystemLanguage(SystemLanguage::Turkish);
    // Without a control the bare key comes back, not the "No Text defined" form, which names a
    // language.
    EXPECT_EQ(game::LookUpText("loading"), "loading") << "no localisation yet: the key";
    MultiLanguageControl* control = AddControl("First");
    AddControl("Second");
    runtime.RunFrames(1);
    EXPECT_EQ(game::TextLookupApi::Instance(), control) << "the second copy does not take over";
    EXPECT_EQ(game::LookUpText("loading"), "Yükleniyor");
    EXPECT_EQ(game::LookUpText("rate"), "rate[TR] No Text defined");

    engine::DestroyImmediate(control->gameObject());
    // The second copy was destroyed in the first frame, so nothing takes over and lookups return
    // the key again.
    EXPECT_EQ(game::TextLookupApi::Instance(), nullptr);
    EXPECT_EQ(game::LookUpText("loading"), "loading");
}
