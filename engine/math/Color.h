#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color32;

// A linear colour with alpha, each channel nominally 0..1 (values outside are kept).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(const Color32& c);

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Yellow is slightly warm: (1, 235/255, 4/255).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // "RRGGBB" / "RRGGBBAA", upper case, no '#'. Each channel is clamped to 0..1, scaled by 255
    // and rounded to nearest (halves to even), the same bytes as Color32(*this).
    std::string ToHexRGB() const;
    std::string ToHexRGBA() const;
    // Accepts "RRGGBB" or "RRGGBBAA" (either case), with or without a leading '#'; alpha
    // defaults to 1. Anything else gives nullopt.
    static std::optional<Color> ParseHex(std::string_view text);
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, const Color& x) {
    return x * s;
}
constexpr Color operator/(const Color& x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
// Approximate, as for vectors: squared distance of the four channels below 1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
    return x.ToVector4() == y.ToVector4();
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

// A colour as four bytes.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, times 255, rounded to nearest (halves to even).
    explicit Color32(const Color& c);
    Color ToColor() const { return Color(*this); }

    static Color32 Lerp(const Color32& x, const Color32& y, float t);
};

constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) {
    return !(x == y);
}

}  // namespace engine
