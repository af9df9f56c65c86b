#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

// Scalar helpers with the engine's semantics. Every game and engine quantity is a float; these
// are the one place those semantics are defined, so no caller re-derives them.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), as the engine's float epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Tests min first: when min > max the result is min for v < min and max otherwise.
    static constexpr float Clamp(float v, float min, float max) {
        if (v < min)
            v = min;
        else if (v > max)
            v = max;
        return v;
    }
    static constexpr int Clamp(int v, int min, int max) {
        if (v < min)
            v = min;
        else if (v > max)
            v = max;
        return v;
    }
    static constexpr float Clamp01(float v) {
        if (v < 0.0f) return 0.0f;
        if (v > 1.0f) return 1.0f;
        return v;
    }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp that takes the short way round 360 degrees.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped spring toward target that never overshoots it. currentVelocity is kept
    // by the caller between calls. smoothTime is floored at 0.0001; the change per call is limited
    // to maxSpeed * smoothTime.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float deltaTime) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

    // Hermite ease between from and to, t clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Wraps t into [0, length] (negative t wraps up from length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Bounces t between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Camera helper: brings the angle back once from beyond +-360, then clamps (min first).
    static constexpr float ClampAngle(float angle, float min, float max) {
        if (angle < -360.0f) angle += 360.0f;
        if (angle > 360.0f) angle -= 360.0f;
        return Clamp(angle, min, max);
    }

    // Equal within a millionth of the larger magnitude (or 8 Epsilon near zero).
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }  // Sign(0) == 1
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0.
    static constexpr float Min(std::initializer_list<float> values) { return Fold(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Fold(values, false); }
    static constexpr int Min(std::initializer_list<int> values) { return Fold(values, true); }
    static constexpr int Max(std::initializer_list<int> values) { return Fold(values, false); }
    template <class... Rest>
    static constexpr float Min(float a, float b, float c, Rest... rest) {
        return Min({a, b, c, static_cast<float>(rest)...});
    }
    template <class... Rest>
    static constexpr float Max(float a, float b, float c, Rest... rest) {
        return Max({a, b, c, static_cast<float>(rest)...});
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves round to even (2.5 -> 2, 3.5 -> 4), as the engine does.
    static float Round(float f) { return std::nearbyint(f); }
    // Float to int conversions saturate at the int range and give 0 for NaN (a plain cast
    // would be undefined there).
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static int RoundToInt(float f) { return ToInt(std::nearbyint(f)); }

    // False for NaN and both infinities. Geometry built from settings can overflow or divide by
    // zero; code that casts or places things with it asks this first.
    static bool IsFinite(float f) { return std::isfinite(f); }

    // True for 1, 2, 4, ...; false for 0 and negatives.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The nearest power of two; ties go to the larger one, values below 2 give 1.
    static constexpr int ClosestPowerOfTwo(int value) {
        if (value <= 1) return 1;
        if (value >= (1 << 30)) return 1 << 30;
        int upper = 1;
        while (upper < value) upper <<= 1;
        const int lower = upper >> 1;
        return (value - lower < upper - value) ? lower : upper;
    }
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 1) return 1;
        if (value > (1 << 30)) return 1 << 30;
        int p = 1;
        while (p < value) p <<= 1;
        return p;
    }

    // Guarded integer arithmetic: every integer % and / by a value that can be 0 goes here.
    // A remainder by zero leaves the value as it is: SafeMod(a, 0) == a.
    static constexpr int SafeMod(int a, int b) {
        if (b == 0) return a;
        if (b == -1) return 0;  // INT_MIN % -1 overflows; the remainder is 0 anyway
        return a % b;
    }
    // a / b, or fallback when b == 0 or the quotient does not fit (INT_MIN / -1).
    static constexpr int SafeDiv(int a, int b, int fallback) {
        if (b == 0) return fallback;
        if (b == -1 && a == std::numeric_limits<int>::min()) return fallback;
        return a / b;
    }
    // Remainder in [0, |b|), for indices that wrap in both directions; b == 0 gives 0.
    static constexpr int PositiveMod(int a, int b) {
        if (b == 0) return 0;
        const int64_t m = (b < 0) ? -static_cast<int64_t>(b) : static_cast<int64_t>(b);
        int64_t r = static_cast<int64_t>(a) % m;
        if (r < 0) r += m;
        return static_cast<int>(r);
    }
    // a / b, or fallback when b == 0 or the result is not finite.
    static float SafeDivide(float a, float b, float fallback) {
        if (b == 0.0f) return fallback;
        const float r = a / b;
        return std::isfinite(r) ? r : fallback;
    }

private:
    template <class T>
    static constexpr T Fold(std::initializer_list<T> values, bool min) {
        if (values.size() == 0) return T(0);
        T r = *values.begin();
        for (T v : values) {
            if (min ? (v < r) : (v > r)) r = v;
        }
        return r;
    }
    static int ToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

}  // namespace engine
