/*
 * Checks how the service configuration is read from JSON and what it refuses. Most tests build a
 * document in memory and pass it to FromJson with a context whose file name starts the error
 * messages, while two go through Load and a real path. The refusal test edits one valid document a
 * single field at a time, so that document has to stay acceptable for the expected messages to
 * appear.
 */
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "engine/services/ServiceConfig.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Leaves out the attribution environment on purpose, so that the default can be checked. The
// iosStore link uses plain http to show that it is accepted beside https. Both event tokens have
// six characters and differ, as the refusal cases require.
nlohmann::json ValidDocument() {
    return nlohmann::json::parse(R"({
      "adMediation": {"appKey": "key-123456",
                      "adUnits": {"banner": "0123456789abcdef0123456789abcdef",
                                  "interstitial": "fedcba9876543210fedcba9876543210",
                                  "rewarded": "00112233445566778899aabbccddeeff"},
                      "placements": {"raceEnd": "RaceEnd"}},
      "secondAds": {"appKey": "second-key"},
      "analytics": {"apiKey": "analytics-key"},
      "attribution": {"appToken": "app-token", "eventTokens": {"CompletedLevel1": "abc123", "CompletedLevel2": "zz9x0y"}},
      "links": {"privacyPolicy": "https://example.com/pp", "androidStore": "https://example.com/a",
                "iosStore": "http://example.com/i"}
    })");
}

}  // namespace

TEST(ServiceConfig, TheShippedFileLoads) {
    auto config = ServiceConfig::Load();
    ASSERT_TRUE(config.ok()) << config.error().message;
    // Tied to the contents of the shipped file: adding or removing an event token there means
    // changing this count and the level names below. A name without a token gives an empty string,
    // not an error.
    EXPECT_EQ(config->attribution.eventTokens.size(), 15u);
    EXPECT_FALSE(config->attribution.TokenFor("CompletedLevel15").empty());
    EXPECT_TRUE(config->attribution.TokenFor("CompletedLevel16").empty());
    EXPECT_FALSE(config->links.privacyPolicy.empty());
}

TEST(ServiceConfig, ReadsEveryFieldAndLooksUpPlacementsAndTokens) {
    auto config = ServiceConfig::FromJson(ValidDocument(), JsonContext("services.json"));
    ASSERT_TRUE(config.ok()) << config.error().message;
    EXPECT_EQ(config->adMediation.bannerAdUnit, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(config->adMediation.Placement("raceEnd"), "RaceEnd");
    EXPECT_EQ(config->adMediation.Placement("searchStarted"), "searchStarted") << "unconfigured: its own name";
    // The document has no environment field, so this value is the default.
    EXPECT_EQ(config->attribution.environment, "sandbox");
    EXPECT_EQ(config->attribution.TokenFor("CompletedLevel2"), "zz9x0y");
    // The lookup from token back to event name has one answer only because two events may not
    // share a token.
    EXPECT_EQ(config->attribution.EventFor("abc123"), "CompletedLevel1");
    EXPECT_EQ(config->links.iosStore, "http://example.com/i");
}

TEST(ServiceConfig, RefusalsNameTheFileSectionAndField) {
    // Messages give the file, then the path of the enclosing section, then the field. A missing
    // top-level section has no path part, as the first case shows. Some cases add a field instead
    // of changing one: environment is absent from the valid document, and appkey differs from
    // appKey only in case, so it counts as unknown.
    const struct {
        const char* pointer;   // where to change the valid document
        nlohmann::json value;  // null removes the field
        const char* message;
    } cases[] = {
        {"/analytics", nullptr, "services.json: field 'analytics': required section is missing"},
        {"/adMediation/appKey", nullptr, "services.json: /adMediation: field 'appKey': required field is missing"},
        {"/adMediation/adUnits/banner", "0123456789ABCDEF0123456789ABCDEF",
         "services.json: /adMediation/adUnits: field 'banner': expected 32 lowercase hexadecimal digits"},
        {"/adMediation/adUnits/rewarded", 42,
         "services.json: /adMediation/adUnits: field 'rewarded': expected a string, got number"},
        {"/attribution/eventTokens/CompletedLevel2", "abc12",
         "services.json: /attribution/eventTokens: field 'CompletedLevel2': expected 6 lowercase letters and digits"},
        {"/attribution/eventTokens/CompletedLevel2", "abc123",
         "services.json: /attribution/eventTokens: field 'CompletedLevel2': shares its token with 'CompletedLevel1'"},
        {"/attribution/environment", "staging",
         "services.json: /attribution: field 'environment': expected \"sandbox\" or \"production\""},
        {"/links/privacyPolicy", "javascript:alert(1)",
         "services.json: /links: field 'privacyPolicy': expected an http or https address"},
        {"/links/iosStore", "https://", "services.json: /links: field 'iosStore': expected an http or https address"},
        {"/secondAds/appkey", "x", "services.json: /secondAds: field 'appkey': unknown field"},
        {"/analytics/apiKey", "", "services.json: /analytics: field 'apiKey': must not be empty"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one edit from causing the refusal expected of the next.
        nlohmann::json document = ValidDocument();
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.value.is_null()) {
            // For /adMediation/appKey the parent pointer is /adMediation and back() is appKey. For
            // /analytics the parent is the document itself.
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            document[pointer] = c.value;
        }
        auto config = ServiceConfig::FromJson(document, JsonContext("services.json"));
        // Reading the error needs a failed result, so an accepted document ends the test here and
        // prints the pointer of its case.
        ASSERT_FALSE(config.ok()) << c.pointer;
        EXPECT_EQ(config.error().message, c.message);
    }
}

TEST(ServiceConfig, AMissingFileIsNamed) {
    auto config = ServiceConfig::Load("config/no-such-services.json");
    ASSERT_FALSE(config.ok());
    EXPECT_NE(config.error().message.find("no-such-services.json"), std::string::npos) << config.error().message;
}
