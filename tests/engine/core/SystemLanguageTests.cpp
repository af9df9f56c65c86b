/*
 * Checks that language text from many sources, such as full names, two-letter codes and locale
 * strings, parses to one enum value, and that the application's language can be read and replaced.
 * That language is static state shared by the whole process, so the test that changes it also puts
 * it back.
 */
#include "engine/core/Application.h"
#include "engine/core/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string_view>

using engine::SystemLanguage;

TEST(SystemLanguage, ReadsNamesCodesAndLocales) {
    struct Case {
        std::string_view text;
        SystemLanguage expected;
    };
    // Letter case and either separator are accepted, and region and encoding are dropped:
    // "de_CH.utf8" reads as German through "de". Chinese is the exception, where script or region
    // picks the variant. "tur" stays Unknown although it begins with "tr"-like letters.
    const Case cases[] = {
        {"Turkish", SystemLanguage::Turkish},
        {"turkish", SystemLanguage::Turkish},
        {"tr", SystemLanguage::Turkish},
        {"TR", SystemLanguage::Turkish},
        {"tr_TR.UTF-8", SystemLanguage::Turkish},
        {"pt-BR", SystemLanguage::Portuguese},
        {"ja_JP", SystemLanguage::Japanese},
        {"de_CH.utf8", SystemLanguage::German},
        {"nb_NO", SystemLanguage::Norwegian},
        {"nl", SystemLanguage::Dutch},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"ChineseTraditional", SystemLanguage::ChineseTraditional},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"klingon", SystemLanguage::Unknown},
        {"tur", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ParseSystemLanguage(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // Names must parse back to the value they came from.
    EXPECT_EQ(engine::ParseSystemLanguage(engine::SystemLanguageName(SystemLanguage::Korean)), SystemLanguage::Korean);
}

TEST(SystemLanguage, TheDeviceIsEnglishUntilSet) {
    EXPECT_EQ(engine::Application::systemLanguage(), SystemLanguage::English);
    engine::Application::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(engine::Application::systemLanguage(), SystemLanguage::Japanese);
    // Restores the default that the first check of this test relies on.
    engine::Application::SetSystemLanguage(SystemLanguage::English);
}
