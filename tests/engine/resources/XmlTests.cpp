/*
 * Checks XML parsing from a string and from a file: the parsed tree stays readable after being
 * moved, and a failure comes back as a result whose message names the source.
 */
#include "engine/resources/Xml.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ParseXml, ReadsADocumentThatOutlivesItsMoves) {
    // The first three bytes are a UTF-8 byte order mark, which must not stop the root element from
    // being found.
    auto parsed = ParseXml("\xEF\xBB\xBF<texts><t key=\"go\">Go!</t></texts>", "text/LangTexts.xml");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    XmlDocument document = std::move(parsed).value();
    XmlDocument moved = std::move(document);
    EXPECT_STREQ(moved.root().name(), "texts");
    EXPECT_STREQ(moved.root().child("t").attribute("key").value(), "go");
    EXPECT_STREQ(moved.root().child("t").text().get(), "Go!");
    EXPECT_EQ(moved.source(), "text/LangTexts.xml");
}

TEST(ParseXml, ErrorNamesSourceLineAndColumn) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"<a>\n <b>\n  <c></b>\n</a>", "t.xml: line 3, column 8: Start-end tags mismatch"},
        {"<a>\n <b x=1/>\n</a>", "t.xml: line 2, column 7: Error parsing element attribute"},
        {"", "t.xml: line 1, column 1: No document element found"},
        {"<a>", "t.xml: line 1, column 3: Start-end tags mismatch"},  // an unclosed element points at its tag
    };
    for (const Case& c : cases) {
        auto result = ParseXml(c.text, "t.xml");
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST(ParseXml, LoadXmlNamesTheFile) {
    auto missing = LoadXml("text/NoSuchTexts.xml");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("NoSuchTexts.xml"), std::string::npos);
}
