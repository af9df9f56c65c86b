/*
 * Tests conversions between float colours, 8-bit colours and hex text, then colour arithmetic.
 * Round trips are compared as Color32, because text keeps 8 bits per channel and the floats need
 * not come back exactly.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Color, HexRoundTrip) {
    const Color colours[] = {Color::white(),
                             Color::black(),
                             Color::red(),
                             Color::yellow(),
                             Color::clear(),
                             Color(0.2f, 0.4f, 0.6f, 0.8f),
                             Color32(1, 128, 254, 17).ToColor()};
    for (const Color& c : colours) {
        const auto rgba = Color::ParseHex(c.ToHexRGBA());
        ASSERT_TRUE(rgba.has_value()) << c.ToHexRGBA();
        EXPECT_EQ(Color32(*rgba), Color32(c)) << c.ToHexRGBA();
        std::string hashed = "#";
        hashed += c.ToHexRGB();
        const auto rgb = Color::ParseHex(hashed);
        ASSERT_TRUE(rgb.has_value());
        // Six digits carry no alpha, so parsing fills in 1 whatever alpha c had; clear() comes
        // back opaque here.
        EXPECT_EQ(rgb->a, 1.0f);
        EXPECT_EQ(rgb->ToHexRGB(), c.ToHexRGB());
    }
}

TEST(Color, HexTextClampsAndRounds) {
    EXPECT_EQ(Color(1, 0, 0).ToHexRGB(), "FF0000");
    EXPECT_EQ(Color(2, -1, 0.5f, 0.25f).ToHexRGBA(), "FF008040");  // 127.5 -> 128, 63.75 -> 64
    EXPECT_EQ(Color::yellow().ToHexRGB(), "FFEB04");
    // 0.1 * 255 = 25.5 rounds to 26 (1A), 0.702 gives about 179 (B3) and 0.999 gives 254.7, so 255
    // (FF).
    EXPECT_EQ(Color(0.1f, 0.702f, 0.999f).ToHexRGB(), "1AB3FF");
}

TEST(Color, ParseHexAcceptsOnlySixOrEightDigits) {
    struct Case {
        std::string text;
        bool ok;
        Color32 expected;
    };
    // One leading # is optional and digits may be in either case. Without an alpha pair the alpha
    // is 255; with one, as in 80, it is 128.
    const Case cases[] = {
        {"FF8000", true, {255, 128, 0, 255}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#0A0b0C80", true, {10, 11, 12, 128}},
        {"", false, {}},
        {"#", false, {}},
        {"FFF", false, {}},
        {"FF800", false, {}},
        {"FF80000", false, {}},
        {"GG0000", false, {}},
        {"##FF0000", false, {}},
        {" FF0000", false, {}},
        {"FF0000FF00", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = Color::ParseHex(c.text);
        // Has to be an ASSERT: it ends the test on a wrong rejection, before the dereference below
        // could read an empty optional.
        ASSERT_EQ(parsed.has_value(), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(Color32(*parsed), c.expected) << c.text;
        }
    }
}

TEST(Color, OperatorsAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0, 0, 1));
    // Addition covers alpha and does not clamp, so 1 + 1 stays 2.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);
    // Default construction gives alpha 0, unlike the three-argument constructor above.
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color32(Color(1, 1, 1, 1)), Color32(255, 255, 255, 255));
    EXPECT_EQ(Color32(0, 51, 255, 255).ToColor(), Color(0, 0.2f, 1, 1));
}
