// The real text resource against every key the game asks for: the keys its code looks up (string
// literals given to GetText, LookUpText or UiText anywhere in game/), the keys its prefabs and scenes name
// (fields called "key" or ending in "Key"), the scene texts of the localisation component, and
// the full list of keys the screens use. Each must have a non-empty text of its own in every
// language.
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/localisation/LangTextTable.h"
#include "game/localisation/MultiLanguageControl.h"
#include "tests/localisation/LocalisationFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using game::LanguageType;
using game::MultiLanguageControl;

namespace {

// The root comes from the PARKOUR_SOURCE_DIR macro, which must be defined for this file to
// compile. The scans below join "game" and "data" to it, so the tests read the source tree itself,
// whatever the working directory is.
const std::filesystem::path kSourceDir = PARKOUR_SOURCE_DIR;

// Every key the screens, the loading screen and the localisation's own scene texts use.
const std::set<std::string> kScreenKeys = {"tapToStart",
                                           "newMapUnlocked",
                                           "ok",
                                           "collectCoins",
                                           "youEarned",
                                           "playAgain",
                                           "nextRace",
                                           "rateUs",
                                           "dontRate",
                                           "rate",
                                           "leaderboard",
                                           "raceAgain",
                                           "seasonCompleted",
                                           "nextGame",
                                           "exit",
                                           "waitingOthers",
                                           "finalLap",
                                           "loading",
                                           "bonus",
                                           "level",
                                           "worldRecord",
                                           "personalRecord",
                                           "percentile",
                                           "breakRecord",
                                           "finishTime",
                                           "lap",
                                           "passSeasonsTo",
                                           "lastManTip1",
                                           "genericTip1",
                                           "genericTip2",
                                           "classicModeTip1",
                                           "classicMode",
                                           "lastManStanding",
                                           "eliminateText",
                                           "percentSentence",
                                           "newPersonelRecord",
                                           "newWorldRecord",
                                           "itemInUse",
                                           "use"};

// Reads in binary mode so that the bytes, UTF-8 texts included, arrive unchanged. A file that
// cannot be opened gives an empty string and no error here; noticing that is left to the callers.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Line breaks count as space, so a call whose argument sits on the next line is still found.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// The cast matters because std::isalnum is undefined for negative values, which the bytes of
// non-ASCII characters become where char is signed.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals handed straight to GetText(, LookUpText( or UiText( in a source text.
void CollectLookups(std::string_view text, std::set<std::string>& keys) {
    // This is a plain text scan, not a C++ parser: it wants the name, optional space, an opening
    // bracket, optional space and then a quote. For example, GetText( "lap" ) yields lap.
    for (const std::string_view name :
         {std::string_view("GetText"), std::string_view("LookUpText"), std::string_view("UiText")}) {
        for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
            // The name must not be the tail of a longer one: MyGetText("x") is skipped. The other
            // end needs no such test, because in GetTextFor("x") the next character is F and not a
            // bracket.
            if (at > 0 && IsNameChar(text[at - 1])) continue;
            std::size_t i = at + name.size();
            while (i < text.size() && IsSpace(text[i])) ++i;
            if (i >= text.size() || text[i] != '(') continue;
            ++i;
            while (i < text.size() && IsSpace(text[i])) ++i;
            // Declarations and calls that pass a variable stop here. Keys chosen at run time are
            // therefore invisible to the scan and have to come from kScreenKeys or the data files.
            if (i >= text.size() || text[i] != '"') continue;
            std::string key;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the backslash and takes the next character as it is, so an escaped
                // quote becomes part of the key and does not end the literal.
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                key += text[i];
            }
            keys.insert(key);
        }
    }
}

std::set<std::string> KeysLookedUpInCode() {
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir / "game")) {
        const std::string extension = entry.path().extension().string();
        // The test for a regular file keeps out folders, which the recursive iterator also
        // returns.
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        CollectLookups(ReadAll(entry.path()), keys);
    }
    return keys;
}

// Walks the whole document depth first and adds to the caller's set. {"titleKey": "lap", "items":
// [{"key": "ok"}]} gives lap and ok; values that are neither object nor array end the recursion.
void CollectKeyFields(const nlohmann::json& json, std::set<std::string>& keys) {
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) {
            // The match is case-sensitive, so "monkey" does not count, and the length test leaves
            // out a field called just "Key".
            const bool keyField = name == "key" || (name.size() > 3 && name.ends_with("Key"));
            // A key field that holds something other than a string adds nothing itself, but the
            // call below still searches inside it.
            if (keyField && value.is_string()) keys.insert(value.get<std::string>());
            CollectKeyFields(value, keys);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) CollectKeyFields(value, keys);
    }
}

std::set<std::string> KeysNamedInData() {
    std::set<std::string> keys;
    for (const char* folder : {"prefabs", "scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir / "data" / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            auto json = engine::ParseJson(ReadAll(entry.path()), entry.path().string());
            // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a
            // value. A broken file fails the test and is passed over, while the remaining files
            // are still read.
            EXPECT_TRUE(json.ok()) << entry.path();
            if (json.ok()) CollectKeyFields(*json, keys);
        }
    }
    return keys;
}

// Parses the resource afresh for one language and returns that language's table. After a failed
// parse the table is empty, so a caller also fails at its first key.
game::TextTable RealTexts(LanguageType language) {
    const std::filesystem::path file = kSourceDir / "data/text/LangTexts.xml";
    auto parsed = game::ParseLangTexts(ReadAll(file), "text/LangTexts.xml", language);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
    if (!parsed.ok()) return {};
    // A parse can succeed and still list problems, so these are checked apart from ok().
    EXPECT_TRUE(parsed->problems.empty());
    return parsed->texts;
}

}  // namespace

// Merges the four sources of keys into one set, so a key used in several places is checked once
// per language, then looks up each key in each language's table.
TEST(TextKeyCoverage, EveryKeyTheGameUsesHasATextInEveryLanguage) {
    const std::set<std::string> inCode = KeysLookedUpInCode();
    // Guards the scan itself: if it stopped matching anything, the set would merely be smaller and
    // the checks below would pass without covering the code.
    EXPECT_TRUE(inCode.count("loading")) << "the scan of the code finds the loading screen's lookup";

    std::set<std::string> keys = kScreenKeys;
    keys.insert(inCode.begin(), inCode.end());
    const std::set<std::string> inData = KeysNamedInData();
    keys.insert(inData.begin(), inData.end());
    for (std::string_view key : MultiLanguageControl::SceneTextKeys()) {
        // The scene keys would be checked through the insert below anyway; this line makes sure
        // that the handwritten list names them too.
        EXPECT_TRUE(kScreenKeys.count(std::string(key))) << key;
        keys.emplace(key);
    }

    for (LanguageType language : game::kAllLanguages) {
        const game::TextTable texts = RealTexts(language);
        const std::string_view code = game::LanguageCode(language);
        for (const std::string& key : keys) {
            const auto found = texts.find(key);
            // ASSERT because the iterator is dereferenced next. The first missing key ends the
            // test, so further missing ones show up only once it is supplied.
            ASSERT_NE(found, texts.end()) << key << " has no " << code << " text";
            EXPECT_FALSE(found->second.empty()) << key << " " << code;
            // A text equal to either of these sentences is not empty and would pass the check
            // above, so both are ruled out by name.
            EXPECT_NE(found->second, game::DuplicateKeySentence(key)) << key << " " << code;
            EXPECT_NE(found->second, game::EmptyTextSentence(key)) << key << " " << code;
        }
    }
}

TEST(TextKeyCoverage, EveryLanguageKeepsTheMarkersTheScreensReplace) {
    for (LanguageType language : game::kAllLanguages) {
        // Not const, because operator[] inserts an empty text for a missing key. The marker checks
        // then fail as they should, but the checks on "loading" would pass; its presence is proved
        // by the test above.
        game::TextTable texts = RealTexts(language);
        const std::string_view code = game::LanguageCode(language);
        EXPECT_NE(texts["classicModeTip1"].find('*'), std::string::npos) << code << ": the lap count";
        EXPECT_NE(texts["eliminateText"].find('*'), std::string::npos) << code << ": the runner's name";
        EXPECT_NE(texts["percentSentence"].find('*'), std::string::npos) << code << ": the percentage";
        // This sentence carries two values, so it needs two different markers, and a translation
        // must keep both.
        EXPECT_NE(texts["percentSentence"].find('#'), std::string::npos) << code << ": the time";
        // The loading screens add their own dots.
        EXPECT_FALSE(texts["loading"].ends_with(".")) << code;
        // The ellipsis is a single character of its own, which the check for a full stop does not
        // catch.
        EXPECT_FALSE(texts["loading"].ends_with("…")) << code;
    }
}

// Adds nothing to the fixture, but gives the test a suite name of its own: googletest does not
// allow TEST and TEST_F to share one.
class RealTextsTest : public game::testing::LocalisationTest {};

TEST_F(RealTextsTest, TheGameReadsItsOwnTextsInTheDeviceLanguage) {
    struct Case {
        engine::SystemLanguage device;
        std::string tapToStart, loadingBonus, finalLap;
    };
    const Case cases[] = {
        {engine::SystemLanguage::English, "Tap to start", "Loading...", "Final lap"},
        {engine::SystemLanguage::Turkish, "Başlamak için dokun", "Yükleniyor...", "Son tur"},
        {engine::SystemLanguage::Japanese, "タップしてスタート", "ロード中...", "ファイナルラップ"},
    };
    for (const Case& c : cases) {
        // The language is set before the control exists, so the control's first frame already runs
        // under it.
        engine::Application::SetSystemLanguage(c.device);
        MultiLanguageControl* control = AddControl();
        control->tapToStartText = engine::GameObject::Create("TapToStart")->AddComponent<engine::Text>();
        control->loadingBonusText = engine::GameObject::Create("LoadingBonus")->AddComponent<engine::Text>();
        engine::LogCapture log;
        runtime.RunFrames(1);
        EXPECT_EQ(control->tapToStartText->text, c.tapToStart);
        // The expected value ends in three dots although the resource's "loading" text must not,
        // which shows that they are added when the text is shown.
        EXPECT_EQ(control->loadingBonusText->text, c.loadingBonus);
        EXPECT_EQ(control->GetText("finalLap"), c.finalLap);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        // Both steps are needed between cases: the control goes, then the shared table is reset,
        // so the next language is not answered from the previous one's texts.
        engine::DestroyImmediate(control->gameObject());
        MultiLanguageControl::ResetTable();
    }
}
