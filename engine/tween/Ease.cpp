/*
 * Turns a fraction of time into a fraction of the way along a chosen curve. EaseValue clamps the
 * input and answers both ends itself, so Curve sees values strictly between 0 and 1 and its
 * formulas may be slightly off at the ends. The bounce and elastic families are derived from their
 * Out form by mirroring and halving.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// With this value OutBack peaks at about 1.10 near t = 0.58, a tenth past the end, before it
// settles at 1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas of equal steepness. Since n equals d * d, the first reaches 1 at t = 1/d, and the
// offsets make each later arc start and end at 1 as well. For t = 0.5 the second arc applies: t
// becomes about -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine wave around 1 that shrinks by 2^(-10t), with one full swing per 0.3 of t. The shift of
// 0.75 puts the sine at -1 for t = 0, so the curve starts at 0. At t = 1 about 0.0005 of the swing
// is left, which EaseValue hides by returning 1 there.
float OutElastic(float t) {
    constexpr float period = 2.0f * Mathf::PI / 3.0f;
    return Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t * 10.0f - 0.75f) * period) + 1.0f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - Mathf::Cos(t * kHalfPi);
        case Ease::OutSine:
            return Mathf::Sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(Mathf::Cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = 1.0f - t;
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InExpo:
            return Mathf::Pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - Mathf::Pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Mathf::Pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - Mathf::Pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // The halves meet at 0.5 for any s: u is 1 at the end of the first and -1 at the start
            // of the second.
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) * 0.5f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            return 1.0f - OutElastic(1.0f - t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1.0f - OutElastic(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutElastic(2.0f * t - 1.0f)) * 0.5f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the full curve at double speed and half height. At t = 0.25 this is
            // (1 - OutBounce(0.5)) * 0.5 = 0.1171875.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached for a value outside the enumeration, which then behaves as Linear.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact whatever rounding the formulas have there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace engine
