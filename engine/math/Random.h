#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// A seedable stream of pseudo-random numbers: xoshiro128** (public domain), seeded through
// SplitMix64. Only integer arithmetic, IEEE division and sqrt are used, so the same seed gives
// bit-identical draws on every platform. Integer draws name whether their upper bound is
// included; float draws take their bounds in either order.
class RandomStream {
public:
    struct State {
        uint32_t s[4] = {0, 0, 0, 0};
        friend bool operator==(const State& a, const State& b) {
            return a.s[0] == b.s[0] && a.s[1] == b.s[1] && a.s[2] == b.s[2] && a.s[3] == b.s[3];
        }
    };

    explicit RandomStream(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would only ever give zeros; it is replaced by InitState(0).
    void SetState(const State& state);

    // The next raw 32 bits.
    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included (24-bit resolution: k / (2^24 - 1)).
    float value();
    // Uniform between a and b, both included, in either order (a == b gives a).
    float Range(float a, float b);
    // Integer ranges must say which end they include: use the named draws below.
    int Range(int, int) = delete;
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int RangeExclusive(int min, int maxExclusive);
    // Uniform in [min, maxInclusive]; min when maxInclusive < min.
    int RangeInclusive(int min, int maxInclusive);

    // A point in or on the unit circle / sphere (rejection sampling, uniform).
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    // A point on the unit sphere, uniform.
    Vector3 onUnitSphere();
    // A unit quaternion, uniform over rotations.
    Quaternion rotation();

private:
    // Uniform in [0, range) without bias; range >= 1.
    uint32_t Below(uint32_t range);
    float SignedUnit() { return value() * 2.0f - 1.0f; }

    State state_;
};

// The one engine-wide random source: a static API over a single global RandomStream. Until
// InitState is called it runs as if seeded with 0, so runs are reproducible by default.
class Random {
public:
    using State = RandomStream::State;

    static void InitState(uint32_t seed) { Global().InitState(seed); }
    static State GetState() { return Global().GetState(); }
    static void SetState(const State& state) { Global().SetState(state); }

    static float value() { return Global().value(); }
    static float Range(float a, float b) { return Global().Range(a, b); }
    static int Range(int, int) = delete;  // use RangeExclusive or RangeInclusive
    static int RangeExclusive(int min, int maxExclusive) { return Global().RangeExclusive(min, maxExclusive); }
    static int RangeInclusive(int min, int maxInclusive) { return Global().RangeInclusive(min, maxInclusive); }
    static Vector2 insideUnitCircle() { return Global().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Global().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Global().onUnitSphere(); }
    static Quaternion rotation() { return Global().rotation(); }

    static RandomStream& Global();
};

}  // namespace engine
