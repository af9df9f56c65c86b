/*
 * Checks that JSON text turns into values or into readable errors, with no exception reaching the
 * caller. ParseJson and LoadJson produce documents and put the source name in their errors, while
 * ToJson and FromJsonText carry a whole LapRecord to text and back through the conversions the
 * macro below defines.
 */
#include "engine/resources/Json.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LapRecord {
    std::string map;
    int lap = 0;
    float time = 0.0f;
    std::vector<float> splits;
    bool operator==(const LapRecord&) const = default;
};
// The member names become the JSON keys, and on reading each listed one has to be present. A
// member added to the struct but not listed here would be lost in the round trip.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LapRecord, map, lap, time, splits)

}  // namespace

TEST(ParseJson, SyntaxErrorNamesSourceLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n    x: 2}", 3, 5},  // bad key
        {"{\"a\": 1", 1, 8},                  // unexpected end
        {"", 1, 1},                           // empty document
        {"[\n\"é\", é]", 2, 6},               // columns count characters, not bytes
        {"{\"s\": \"\xff\"}", 1, 8},          // invalid UTF-8 inside a string
    };
    for (const Case& c : cases) {
        auto result = ParseJson(c.text, "levels/a.json");
        ASSERT_FALSE(result.ok()) << c.text;
        const std::string expected =
            "levels/a.json: line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        EXPECT_EQ(result.error().message.rfind(expected, 0), 0u) << result.error().message;
        EXPECT_EQ(result.error().message.find("json.exception"), std::string::npos);
    }
    EXPECT_EQ(ParseJson(" {\"a\": [1, 2]} ", "x")->at("a").size(), 2u);
}

TEST(ParseJson, LoadJsonNamesTheFile) {
    auto missing = LoadJson("config/there-is-no-such-file.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("there-is-no-such-file.json"), std::string::npos);
}

TEST(JsonRecords, RoundTripThroughText) {
    const LapRecord record{"Map \"1\"", 3, 12.345f, {4.0f, 4.1f, 4.245f}};
    const std::string text = ToJson(record);
    auto back = FromJsonText<LapRecord>(text, "MyRecords");
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, record);  // floats survive exactly
}

TEST(JsonRecords, WrongShapeIsAnErrorNotAnException) {
    const char* documents[] = {
        R"({"map": 5, "lap": 1, "time": 1, "splits": []})",  // mistyped field
        R"({"map": "m", "lap": 1, "splits": []})",           // missing field
        R"([1, 2, 3])",                                      // not an object
        R"({"map": "m", "lap": 1, "time": 1, "splits": ["a"]})",
    };
    for (const char* document : documents) {
        auto result = FromJsonText<LapRecord>(document, "MyRecords");
        ASSERT_FALSE(result.ok()) << document;
        EXPECT_EQ(result.error().message.rfind("MyRecords: ", 0), 0u) << result.error().message;
        EXPECT_EQ(result.error().message.find("json.exception"), std::string::npos);
    }
}

TEST(JsonRecords, InvalidUtf8IsReplacedWhenWriting) {
    // The byte ff cannot occur in UTF-8, and the library's writer throws on it by default. Here it
    // is written as the replacement character U+FFFD, the three bytes EF BF BD, so the rest of the
    // record survives. The space after it ends the hex escape.
    const LapRecord record{"bad \xff byte", 1, 1.0f, {}};
    const std::string text = ToJson(record);
    auto back = FromJsonText<LapRecord>(text, "MyRecords");
    ASSERT_TRUE(back.ok()) << text;
    EXPECT_EQ(back->map, "bad \xEF\xBF\xBD byte");
}
