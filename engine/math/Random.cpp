/*
 * Generates the engine's pseudo-random numbers from four 32-bit words of state. Each draw that is
 * made goes through NextUInt, which advances that state; value() and Below() shape its bits into
 * floats and bounded integers, and the geometric draws build on value(). The order and number of
 * draws are part of a seed's result, so changing either shifts whatever is drawn afterwards.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

uint32_t Rotl(uint32_t x, int k) {
    // k has to be 1..31: with 0 the right shift would be by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix64(uint64_t& x) {
    // x is advanced through the reference, so successive calls give different outputs.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomStream::InitState(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state_.s[0] = static_cast<uint32_t>(a);
    state_.s[1] = static_cast<uint32_t>(a >> 32);
    state_.s[2] = static_cast<uint32_t>(b);
    state_.s[3] = static_cast<uint32_t>(b >> 32);
    if (state_ == State{}) state_.s[0] = 1;  // never all zero
}

void RandomStream::SetState(const State& state) {
    if (state == State{}) {
        InitState(0);
        return;
    }
    state_ = state;
}

uint32_t RandomStream::NextUInt() {
    uint32_t* s = state_.s;
    // The result comes from s[1] before the state moves on, and t must likewise be saved before
    // s[1] is overwritten. The updates below feed each other, so their order fixes the sequence.
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomStream::value() {
    // 24 bits fit a float exactly, and dividing by the largest such value lets 1.0 itself occur.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float a, float b) {
    const float t = value();
    const float r = a + (b - a) * t;
    // Rounding may step just past an end; keep the result between the bounds.
    const float lo = Mathf::Min(a, b);
    const float hi = Mathf::Max(a, b);
    return Mathf::Clamp(r, lo, hi);
}

uint32_t RandomStream::Below(uint32_t range) {
    // Multiply-shift with rejection of the biased low band (Lemire).
    uint64_t m = static_cast<uint64_t>(NextUInt()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, computed in 32 bits. For range 6 it is 4, so low values 0..3 are
        // redrawn and each result keeps exactly 715827882 draws. As threshold is below range, the
        // outer test often skips the costly modulo.
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomStream::RangeExclusive(int min, int maxExclusive) {
    // An empty range returns without drawing, leaving the stream where it was.
    if (maxExclusive <= min) return min;
    const auto range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(range));
}

int RandomStream::RangeInclusive(int min, int maxInclusive) {
    if (maxInclusive < min) return min;
    // 64-bit arithmetic is needed because the full int range spans 2^32 values, one more than
    // Below can take. RangeInclusive(1, 6) has span 6 and adds 0..5 to 1.
    const int64_t span = static_cast<int64_t>(maxInclusive) - min + 1;
    if (span > static_cast<int64_t>(UINT32_MAX)) return static_cast<int>(NextUInt());  // the whole int range
    return static_cast<int>(static_cast<int64_t>(min) + Below(static_cast<uint32_t>(span)));
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        // About 79% of the pairs from the square pass; the rest are redrawn, so the number of
        // draws varies.
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        const float z = SignedUnit();
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        // One draw per statement: argument evaluation order is unspecified.
        const float x = SignedUnit();
        const float y = SignedUnit();
        const float z = SignedUnit();
        const Vector3 v(x, y, z);
        const float s = v.sqrMagnitude();
        // Dropping points outside the ball keeps the cube's corners from being favoured, and the
        // lower bound avoids scaling up a tiny, coarsely rounded vector.
        if (s <= 1.0f && s > 1e-4f) return v / std::sqrt(s);
    }
}

Quaternion RandomStream::rotation() {
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        const float z = SignedUnit();
        const float w = SignedUnit();
        const Quaternion q(x, y, z, w);
        const float s = Quaternion::Dot(q, q);
        // The same method in four dimensions; only about 31% of candidates pass.
        if (s <= 1.0f && s > 1e-4f) {
            const float n = std::sqrt(s);
            return {q.x / n, q.y / n, q.z / n, q.w / n};
        }
    }
}

RandomStream& Random::Global() {
    // Built on the first call, so other static initialisers can already draw from it.
    static RandomStream stream(0);
    return stream;
}

}  // namespace engine
