/*
 * Reads a small Runner record through JsonFields and checks the values and the exact error texts.
 * ReadRunner chains the field reads, and ErrorOfObject wraps an object text in a document, reads
 * it and turns the outcome into a string. The first error stops the chain and is the one reported,
 * with file, path and field in front. The last two tests use JsonContext and ReadField directly.
 */
#include "engine/resources/JsonFields.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

struct Runner {
    std::string name;
    float speed = 7.5f;
    int lane = 0;
    bool human = false;
    std::vector<std::string> tags;
};

Status ReadRunner(const json& object, const JsonContext& context, Runner& runner) {
    JsonFields fields(object, context);
    fields.Required("name", runner.name)
        .Optional("speed", runner.speed)
        .Optional("lane", runner.lane)
        .Optional("human", runner.human)
        .Optional("tags", runner.tags);
    // A rule of the record's own comes after the reads and only if they succeeded, so a lane that
    // could not be read is reported as a read error and not judged by its default.
    if (fields.ok() && runner.lane < 0) fields.Fail("lane", "must not be negative");
    return fields.status();
}

// Reads objects[index] of a small document and returns the error message ("" when it reads).
std::string ErrorOfObject(const std::string& objectText, Runner* out = nullptr) {
    // The object under test goes in second, behind a good one, which is why the expected messages
    // say /objects/1. The text is pasted in as it stands, so it may be a non-object such as [1],
    // but it has to be valid JSON or json::parse throws.
    const json document = json::parse(R"({"objects": [{"name": "a"}, )" + objectText + "]}");
    const JsonContext context = JsonContext("course.json").Child("objects").Child(1);
    Runner runner;
    const Status status = ReadRunner(document["objects"][1], context, runner);
    // Copied out on failure too, so that a test can see which members a failed read left alone.
    if (out != nullptr) *out = runner;
    return status.ok() ? "" : status.error().message;
}

}  // namespace

TEST(JsonFields, ReadsPresentFieldsAndKeepsDefaultsOfMissingOnes) {
    Runner runner;
    EXPECT_EQ(ErrorOfObject(R"({"name": "Ada", "lane": 2.0, "tags": ["x", "y"]})", &runner), "");
    EXPECT_EQ(runner.name, "Ada");
    EXPECT_EQ(runner.lane, 2);  // a whole number written with a point is an integer
    EXPECT_FLOAT_EQ(runner.speed, 7.5f);
    EXPECT_FALSE(runner.human);
    EXPECT_EQ(runner.tags, (std::vector<std::string>{"x", "y"}));
}

TEST(JsonFields, ErrorsNameFileObjectPathAndField) {
    struct Case {
        const char* object;
        const char* message;
    };
    // Messages are compared whole. The range cases lie just past their types: 3000000000 is above
    // the int maximum of 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"name": "a", "speed": "fast"})", "course.json: /objects/1: field 'speed': expected a number, got string"},
        {R"({"speed": 1})", "course.json: /objects/1: field 'name': required field is missing"},
        {R"({"name": "a", "lane": 1.5})", "course.json: /objects/1: field 'lane': expected an integer, got 1.5"},
        {R"({"name": "a", "lane": 3000000000})",
         "course.json: /objects/1: field 'lane': 3000000000 is out of range for an integer"},
        {R"({"name": "a", "speed": 1e39})",
         "course.json: /objects/1: field 'speed': 1e+39 is out of range for a float"},
        {R"({"name": "a", "human": 1})", "course.json: /objects/1: field 'human': expected a boolean, got number"},
        {R"({"name": "a", "speed": null})", "course.json: /objects/1: field 'speed': expected a number, got null"},
        {R"({"name": "a", "tags": ["x", 2]})",
         "course.json: /objects/1: field 'tags': element 1: expected a string, got number"},
        {R"({"name": "a", "tags": "x"})", "course.json: /objects/1: field 'tags': expected an array, got string"},
        {R"({"name": "a", "lane": -1})", "course.json: /objects/1: field 'lane': must not be negative"},
        {R"([1])", "course.json: /objects/1: expected an object, got array"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOfObject(c.object), c.message) << c.object;
}

TEST(JsonFields, FirstErrorIsKeptAndLaterReadsDoNothing) {
    Runner runner;
    EXPECT_NE(ErrorOfObject(R"({"name": 1, "speed": 2, "lane": "x"})", &runner).find("field 'name'"),
              std::string::npos);
    // 2 is a good speed, but name failed before it, so the default stays.
    EXPECT_FLOAT_EQ(runner.speed, 7.5f);
}

TEST(JsonFields, ContextPathsEscapeKeysAndOmitTheRoot) {
    EXPECT_EQ(JsonContext("a.json").MakeError("empty").message, "a.json: empty");
    // Keys are escaped as in JSON Pointer: a slash becomes ~1 and a tilde ~0, so a slash inside a
    // key is not taken for a new level.
    EXPECT_EQ(JsonContext("a.json").Child("a/b").Child("m~n").Child(0).path(), "/a~1b/m~0n/0");
}

TEST(JsonFields, ReadFieldOfRecordTypesWrapsTheirErrors) {
    using Pair = std::pair<int, std::string>;
    const json object = json::parse(R"({"ok": [1, "one"], "bad": {"x": 1}})");
    const JsonContext context("p.json");
    Pair pair;
    EXPECT_TRUE(ReadField(object, "ok", pair, context, Presence::Required).ok());
    EXPECT_EQ(pair, Pair(1, "one"));
    // An object cannot become a Pair, and that failure comes back as a Status with file and field
    // in front. The target keeps the value of the earlier read.
    const Status bad = ReadField(object, "bad", pair, context);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message.rfind("p.json: field 'bad': ", 0), 0u) << bad.error().message;
    EXPECT_EQ(pair, Pair(1, "one"));
}
