/*
 * Checks how the XML text resource is read into a table for one language, and what reply stands in
 * for a missing text. Documents that should parse without complaint go through one helper, while
 * the failure and skip cases call the parser directly to compare its messages. One language is
 * read per parse, so whether an entry is empty, duplicate or absent depends on the language asked
 * for.
 */
#include "game/localisation/LangTextTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using game::LanguageType;
using game::ParseLangTexts;
using game::TextTable;

namespace {

constexpr std::string_view kSource = "text/LangTexts.xml";

// "rich" mixes nested markup, an entity and CDATA; "twice" repeats a language inside one entry,
// "dup" and "thrice" repeat the whole entry, and "firstOnly" repeats its name with another
// language. The <Other> element and the lower-case <en> must leave no trace in the table.
constexpr std::string_view kEntries = R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <Texts>
    <TextKey name="tapToStart"><EN>Tap to start</EN><TR>Başlamak için dokun</TR><JA>タップしてスタート</JA></TextKey>
    <Other name="ignored"><EN>not an entry</EN></Other>
    <TextKey name="rich"><EN>Tap <b>now</b> &amp; <![CDATA[win]]></EN></TextKey>
    <TextKey name="twice"><EN>first</EN><EN>second</EN></TextKey>
    <TextKey name="empty"><EN></EN><TR>dolu</TR></TextKey>
    <TextKey name="dup"><EN>one</EN></TextKey>
    <TextKey name="dup"><EN>two</EN></TextKey>
    <TextKey name="firstOnly"><EN>kept</EN></TextKey>
    <TextKey name="firstOnly"><TR>yalnız</TR></TextKey>
    <TextKey name="thrice"><EN>a</EN></TextKey>
    <TextKey name="thrice"><EN>b</EN></TextKey>
    <TextKey name="thrice"><EN>c</EN></TextKey>
    <l:TextKey xmlns:l="urn:texts" name="prefixed"><l:EN>local names count</l:EN></l:TextKey>
    <TextKey name="lowerCase"><en>codes are case-sensitive</en></TextKey>
  </Texts>
</Root>
)";

// ASSERT macros need a function returning void, so a failed parse is recorded by EXPECT and an
// empty table is returned instead of reading a result that is not there.
TextTable Parse(std::string_view xml, LanguageType language) {
    auto parsed = ParseLangTexts(xml, kSource, language);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
    if (!parsed.ok()) return {};
    EXPECT_TRUE(parsed->problems.empty());
    return parsed->texts;
}

}  // namespace

TEST(LangTextTable, ReadsOneLanguageWithTheDuplicateAndEmptyForms) {
    const std::string dup = "dup has been found multiple times in the XML allowed only once!";
    const TextTable en = Parse(kEntries, LanguageType::EN);
    // The pieces of "rich" are joined across the tags into "Tap now & win". A repeated entry loses
    // its texts to the duplicate message, and a third listing changes nothing more.
    EXPECT_EQ(en, (TextTable{{"tapToStart", "Tap to start"},
                             {"rich", "Tap now & win"},
                             {"twice", "first"},
                             {"empty", "No Text for empty found"},
                             {"dup", dup},
                             {"firstOnly", "kept"},
                             {"thrice", "thrice has been found multiple times in the XML allowed only once!"},
                             {"prefixed", "local names count"}}));

    // An entry without the language adds nothing, so a second listing is no duplicate there.
    const TextTable tr = Parse(kEntries, LanguageType::TR);
    EXPECT_EQ(tr, (TextTable{{"tapToStart", "Başlamak için dokun"}, {"empty", "dolu"}, {"firstOnly", "yalnız"}}));

    EXPECT_EQ(Parse(kEntries, LanguageType::JA), (TextTable{{"tapToStart", "タップしてスタート"}}));
    // A language that no entry has is a successful parse with an empty table, not an error.
    EXPECT_TRUE(Parse(kEntries, LanguageType::IT).empty());
}

TEST(LangTextTable, TheRootIsTheDocumentElementWhateverPrecedesIt) {
    constexpr std::string_view kBody = "<Root><Texts><TextKey name=\"ok\"><EN>OK</EN></TextKey></Texts></Root>";
    // The last document calls its root A and its container B, so both are found by position rather
    // than by name. Loose text before the container and an empty sibling after it are passed over.
    const std::string documents[] = {
        std::string(kBody),
        "<?xml version=\"1.0\"?>" + std::string(kBody),
        "<!-- texts -->\n" + std::string(kBody),
        "<?xml version=\"1.0\"?>\n<!-- one -->\n<?editor keep?>\n<!-- two -->\n" + std::string(kBody),
        "<Root><!-- before the container --><Texts><TextKey name=\"ok\"><EN>OK</EN></TextKey></Texts></Root>",
        "<A>loose text<B><TextKey name=\"ok\"><EN>OK</EN></TextKey></B><C/></A>",
    };
    for (const std::string& document : documents) {
        EXPECT_EQ(Parse(document, LanguageType::EN), (TextTable{{"ok", "OK"}})) << document;
    }
}

TEST(LangTextTable, AMalformedDocumentNamesTheFileAndTheByteOffset) {
    struct Case {
        std::string_view xml;
        std::string_view message;
    };
    const Case cases[] = {
        {"<Root>\n  <Texts>\n    <TextKey name=\"a\"><EN>x</TR>",
         "text/LangTexts.xml: byte 46 (line 3, column 30): Start-end tags mismatch"},
        {"<Root><Texts></Texts>", "text/LangTexts.xml: byte 20 (line 1, column 21): Start-end tags mismatch"},
        {"<Root><Texts><TextKey n", "text/LangTexts.xml: byte 23 (line 1, column 24): Error parsing element attribute"},
        {"", "text/LangTexts.xml: byte 0 (line 1, column 1): No document element found"},
        {"<!-- only a comment -->", "text/LangTexts.xml: byte 23 (line 1, column 24): No document element found"},
        {"<?xml version=\"1.0\"?>\n<Root/>",
         "text/LangTexts.xml: byte 22 (line 2, column 1): the root element <Root> holds no container of entries"},
        {"<Root>just text</Root>",
         "text/LangTexts.xml: byte 0 (line 1, column 1): the root element <Root> holds no container of entries"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseLangTexts(c.xml, kSource, LanguageType::EN);
        ASSERT_FALSE(parsed.ok()) << c.xml;
        EXPECT_EQ(parsed.error().message, c.message) << c.xml;
    }
}

TEST(LangTextTable, AnEntryWithoutItsNameIsSkippedAndReported) {
    constexpr std::string_view kXml =
        "<Root><Texts>\n<TextKey><EN>nameless</EN></TextKey>\n<TextKey name=\"\"><EN>empty name</EN></TextKey>\n"
        "<TextKey name=\"ok\"><EN>OK</EN></TextKey></Texts></Root>";
    auto parsed = ParseLangTexts(kXml, kSource, LanguageType::EN);
    ASSERT_TRUE(parsed.ok());
    // An empty name is still a name: its text is kept under the empty key, and the one reported
    // problem is the missing attribute.
    EXPECT_EQ(parsed->texts, (TextTable{{"", "empty name"}, {"ok", "OK"}}));
    ASSERT_EQ(parsed->problems.size(), 1u);
    EXPECT_EQ(parsed->problems[0],
              "text/LangTexts.xml: byte 14 (line 2, column 1): a TextKey without its \"name\" attribute is skipped");
}

TEST(LangTextTable, TheMissingTextReplyNamesKeyAndLanguage) {
    EXPECT_EQ(game::MissingTextReply("rate", LanguageType::TR), "rate[TR] No Text defined");
    EXPECT_EQ(game::MissingTextReply("", LanguageType::IT), "[IT] No Text defined");
    // 42 matches no named language, so the code is empty but the brackets stay.
    EXPECT_EQ(game::MissingTextReply("rate", static_cast<LanguageType>(42)), "rate[] No Text defined");
}
