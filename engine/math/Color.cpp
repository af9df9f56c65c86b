/*
 * Converts colours between float channels, bytes and hex text. Float to text goes through Color32
 * and so through ToByte, which keeps digits and bytes in agreement. ParseHex runs the other way,
 * from digits to bytes to floats.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

// Clamping first keeps the cast within 0..255, and a NaN channel ends as 0 because RoundToInt maps
// it there. 0.5 gives 127.5, which rounds to the even 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendHex(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[v >> 4];
    out += kDigits[v & 0xF];
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    // q - p is an int, so a falling channel works. The cast truncates: 0 to 255 at t = 0.5 gives
    // 127, not 128.
    auto mix = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

std::string Color::ToHexRGB() const {
    const Color32 c(*this);
    std::string out;
    out.reserve(6);
    AppendHex(out, c.r);
    AppendHex(out, c.g);
    AppendHex(out, c.b);
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    AppendHex(out, Color32(*this).a);
    return out;
}

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so text[i + 1] stays in range. Six digits leave bytes[3] at 255,
    // which is opaque.
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

}  // namespace engine
