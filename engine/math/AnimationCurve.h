#pragma once

#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per second); an infinite tangent makes the
// segment stepped.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A curve of keys sorted by time. Between two keys it is the cubic Hermite of their values with
// the left key's outTangent and the right key's inTangent (scaled by the interval length).
// Outside the keys it holds the first or last value (no extrapolation). An empty curve is 0
// everywhere, a single key is constant. A segment whose tangents are not finite is stepped:
// it holds the left key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable: equal times keep their order); keys whose time is not
    // finite have no place on the curve and are left out.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    // Inserts a key and returns its index, or -1 when a key already sits at that exact time
    // (the curve is then unchanged) or the time is not finite.
    int AddKey(const Keyframe& key);
    // Adds a key with smooth tangents: both equal the slope between its neighbours (the slope
    // to its only neighbour at an end, 0 for a lone key). The neighbours' tangents are kept.
    int AddKey(float time, float value);
    // Removes the key at index; false when the index is out of range.
    bool RemoveKey(int index);

    // The number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    // Eases in and out from (t0, v0) to (t1, v1) with flat tangents; a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
