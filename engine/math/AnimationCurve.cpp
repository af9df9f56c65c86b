/*
 * Evaluates a curve through keyframes with cubic Hermite segments and holds the end values outside
 * the keys. The constructor and AddKey keep the keys sorted by finite time, and Evaluate and
 * AddKey depend on that order for their binary searches.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // NaN times would break the ordering the sort relies on.
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const Keyframe& k) { return !std::isfinite(k.time); }),
                keys_.end());
    // Keys with equal times are kept in the order given, unlike in AddKey, which refuses them.
    // Between other keys such a pair makes a jump: at exactly that time Evaluate reads the last of
    // them.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (!(time > first.time)) return first.value;  // NaN reads the first value too
    if (time >= last.time) return last.value;

    // The segment [k0, k1) holding time; k1.time > time >= k0.time, so the interval is positive.
    const auto upper =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *upper;
    const Keyframe& k0 = *(upper - 1);

    // An infinite or NaN tangent on either side turns the segment into a step that holds the left
    // value until k1's time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    // Tangents are slopes per unit of time, while the polynomial runs over s from 0 to 1, so they
    // are scaled by dt. For Linear(0, 0, 2, 4) at time 0.5, s is 0.25 and both scaled tangents are
    // 4, which gives 0.5625 + 0.625 - 0.1875 = 1, a point on the line.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * (k0.outTangent * dt) + h01 * k1.value + h11 * (k1.inTangent * dt);
}

// Returns the new key's index, or -1 if the time is not finite or already taken; the existing key
// is not replaced. Indices of later keys move up by one.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    if (index < 0) return index;
    const int n = length();
    // The slope runs between the two neighbours: adding (1, 3) between (0, 0) and (2, 4) gives 2.
    // At an end the key itself stands in for the missing neighbour, and a lone key has span 0 and
    // slope 0. The neighbours' own tangents stay unchanged.
    const Keyframe& lo = keys_[index > 0 ? index - 1 : index];
    const Keyframe& hi = keys_[index + 1 < n ? index + 1 : index];
    const float span = hi.time - lo.time;
    const float slope = span > 0.0f ? (hi.value - lo.value) / span : 0.0f;
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
    return index;
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the curve becomes a single key and v1 is dropped.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

}  // namespace engine
