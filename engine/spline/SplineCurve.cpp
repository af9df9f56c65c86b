/*
 * Builds curves as cubic Bézier segments and walks them by distance. The constructor counts the
 * segments and fills two parallel tables, the parameters and the arc length reached at each. Every
 * kind of curve goes through SegmentControls, so the rest of the math knows one form. A query by
 * percent becomes a distance, then a parameter by table lookup, then a point or tangent. With no
 * segments the tables stay empty and the length is zero.
 */
#include "engine/spline/SplineCurve.h"

#include <algorithm>

namespace engine {

namespace {

Vector3 BezierPoint(const Vector3 (&c)[4], float t) {
    const float u = 1.0f - t;
    return c[0] * (u * u * u) + c[1] * (3.0f * u * u * t) + c[2] * (3.0f * u * t * t) + c[3] * (t * t * t);
}

// Derivative with respect to t, not normalized: its magnitude is the speed that the constructor
// integrates into length.
Vector3 BezierTangent(const Vector3 (&c)[4], float t) {
    const float u = 1.0f - t;
    return (c[1] - c[0]) * (3.0f * u * u) + (c[2] - c[1]) * (6.0f * u * t) + (c[3] - c[2]) * (3.0f * t * t);
}

}  // namespace

SplineCurve::SplineCurve(std::vector<Vector3> points, SplineType type, bool closed, int samplesPerSegment)
    : points_(std::move(points)), type_(type), closed_(closed) {
    const int n = static_cast<int>(points_.size());
    if (type_ == SplineType::Bezier) {
        // Open, 7 points give (7 - 1) / 3 = 2 segments and 8 points still give 2; closed, 6 points
        // give 2, the last one wrapping to point 0.
        segments_ = closed_ ? (n >= 3 ? n / 3 : 0) : (n >= 4 ? (n - 1) / 3 : 0);
    } else {
        segments_ = n < 2 ? 0 : (closed_ ? n : n - 1);
    }
    if (segments_ == 0) return;
    const int samples = std::max(1, samplesPerSegment);
    parameters_.reserve(static_cast<std::size_t>(segments_ * samples + 1));
    lengths_.reserve(parameters_.capacity());
    parameters_.push_back(0.0f);
    lengths_.push_back(0.0f);
    // Each step's length is the integral of the speed over it, by 5-point Gauss-Legendre: exact
    // to float precision for these curves, where chords would come out short on bends.
    static constexpr float kNodes[] = {0.0f, -0.5384693f, 0.5384693f, -0.9061798f, 0.9061798f};
    // The weights sum to 2, the width of the rule's own interval -1..1, hence the half step below:
    // a constant speed s adds 2s * step / 2 = s * step.
    static constexpr float kWeights[] = {0.5688889f, 0.4786287f, 0.4786287f, 0.2369269f, 0.2369269f};
    const float step = 1.0f / static_cast<float>(samples);
    for (int segment = 0; segment < segments_; ++segment) {
        Vector3 c[4];
        SegmentControls(segment, c);
        for (int j = 0; j < samples; ++j) {
            const float middle = (static_cast<float>(j) + 0.5f) * step;
            float speed = 0.0f;
            for (int q = 0; q < 5; ++q) {
                speed += kWeights[q] * BezierTangent(c, middle + kNodes[q] * step * 0.5f).magnitude();
            }
            parameters_.push_back(static_cast<float>(segment) + static_cast<float>(j + 1) * step);
            lengths_.push_back(lengths_.back() + speed * step * 0.5f);
        }
    }
}

void SplineCurve::SegmentControls(int segment, Vector3 (&c)[4]) const {
    const int n = static_cast<int>(points_.size());
    switch (type_) {
        case SplineType::Bezier: {
            const int first = segment * 3;
            for (int k = 0; k < 4; ++k) c[k] = points_[static_cast<std::size_t>(Mathf::PositiveMod(first + k, n))];
            return;
        }
        case SplineType::Linear: {
            const Vector3& a = points_[static_cast<std::size_t>(segment)];
            const Vector3& b = points_[static_cast<std::size_t>(Mathf::PositiveMod(segment + 1, n))];
            c[0] = a;
            // Handles at the thirds make the tangent a constant b - a, so the parameter runs
            // evenly along the line.
            c[1] = Vector3::LerpUnclamped(a, b, 1.0f / 3.0f);
            c[2] = Vector3::LerpUnclamped(a, b, 2.0f / 3.0f);
            c[3] = b;
            return;
        }
        case SplineType::CatmullRom: {
            // Neighbours may lie outside the list: a closed curve wraps, an open one mirrors.
            // Mirroring needs a second point, which is there because a curve of this kind with
            // segments has at least two.
            auto at = [&](int i) -> Vector3 {
                if (closed_) return points_[static_cast<std::size_t>(Mathf::PositiveMod(i, n))];
                if (i < 0) return points_[0] * 2.0f - points_[1];
                if (i >= n)
                    return points_[static_cast<std::size_t>(n - 1)] * 2.0f - points_[static_cast<std::size_t>(n - 2)];
                return points_[static_cast<std::size_t>(i)];
            };
            const Vector3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
            // The Catmull-Rom segment as a Bézier: handles a sixth of the neighbours' chord away.
            c[0] = p1;
            c[1] = p1 + (p2 - p0) / 6.0f;
            c[2] = p2 - (p3 - p1) / 6.0f;
            c[3] = p2;
            return;
        }
    }
}

Vector3 SplineCurve::PointAtParameter(float parameter) const {
    if (segments_ == 0) return points_.empty() ? Vector3::zero() : points_.front();
    parameter = Mathf::Clamp(parameter, 0.0f, static_cast<float>(segments_));
    // At the very end the parameter equals the segment count: with 3 segments, 3.0 must give
    // segment 2 at fraction 1, as there is no segment 3.
    const int segment = std::min(static_cast<int>(parameter), segments_ - 1);
    Vector3 c[4];
    SegmentControls(segment, c);
    return BezierPoint(c, parameter - static_cast<float>(segment));
}

Vector3 SplineCurve::TangentAtParameter(float parameter) const {
    if (segments_ == 0) return Vector3::zero();
    parameter = Mathf::Clamp(parameter, 0.0f, static_cast<float>(segments_));
    const int segment = std::min(static_cast<int>(parameter), segments_ - 1);
    Vector3 c[4];
    SegmentControls(segment, c);
    return BezierTangent(c, parameter - static_cast<float>(segment));
}

float SplineCurve::ParameterAtDistance(float distance) const {
    if (lengths_.size() < 2) return 0.0f;
    distance = Mathf::Clamp(distance, 0.0f, lengths_.back());
    // Finds the first entry strictly beyond the distance. The first length is 0, so there is an
    // entry before it: with lengths 0, 2, 5 a distance of 3 gives k = 1 and fraction 1/3. Runs of
    // equal lengths, from coincident points, are stepped over.
    const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // Nothing lies beyond the full length, so the end of the curve is answered here and k + 1
    // stays in range.
    if (upper == lengths_.end()) return parameters_.back();
    const std::size_t k = static_cast<std::size_t>(upper - lengths_.begin()) - 1;
    const float span = lengths_[k + 1] - lengths_[k];
    const float fraction = span > 0.0f ? (distance - lengths_[k]) / span : 0.0f;
    return Mathf::LerpUnclamped(parameters_[k], parameters_[k + 1], fraction);
}

Vector3 SplineCurve::Evaluate(float percent) const {
    return PointAtParameter(ParameterAtDistance(DistanceAt(percent)));
}

Vector3 SplineCurve::EvaluateDirection(float percent) const {
    if (length() <= 0.0f) return Vector3::zero();
    const float parameter = ParameterAtDistance(DistanceAt(percent));
    const Vector3 tangent = TangentAtParameter(parameter).normalized();
    if (tangent != Vector3::zero()) return tangent;
    // Coincident handles stop the curve's own tangent: take the way between nearby samples.
    const float step = length() * 1e-3f;
    // The lookup clamps its distance, so at either end of an open curve this difference becomes
    // one-sided.
    const float here = DistanceAt(percent);
    return (PointAtParameter(ParameterAtDistance(here + step)) - PointAtParameter(ParameterAtDistance(here - step)))
        .normalized();
}

float SplineCurve::PercentAt(float distance) const {
    const float total = length();
    return total > 0.0f ? Mathf::Clamp01(distance / total) : 0.0f;
}

float SplineCurve::Travel(float fromPercent, float distance) const {
    const float total = length();
    if (total <= 0.0f) return Mathf::Clamp01(fromPercent);
    float reached = DistanceAt(fromPercent) + distance;
    if (closed_) {
        // From 0.9 on a length of 10, travelling 3 reaches 12, which wraps to 2 and gives 0.2.
        reached = Mathf::Repeat(reached, total);
        // Rounding may leave it on the length itself, which is the start again.
        if (reached >= total) reached = 0.0f;
    }
    return PercentAt(reached);
}

// Tests the chord between each pair of neighbouring table entries, so the cost grows with segments
// times samples.
float SplineCurve::Project(const Vector3& point) const {
    if (lengths_.size() < 2) return 0.0f;
    float bestDistance = Mathf::Infinity;
    float bestLength = 0.0f;
    Vector3 a = PointAtParameter(parameters_[0]);
    for (std::size_t k = 0; k + 1 < parameters_.size(); ++k) {
        const Vector3 b = PointAtParameter(parameters_[k + 1]);
        const Vector3 ab = b - a;
        const float sqr = ab.sqrMagnitude();
        // A chord without length would divide by zero; its start point is used instead.
        const float t = sqr > 0.0f ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / sqr) : 0.0f;
        const float d = (a + ab * t - point).sqrMagnitude();
        // Strictly less, so on an exact tie the earlier place on the curve wins.
        if (d < bestDistance) {
            bestDistance = d;
            // The fraction along the chord is carried over to arc length: t = 0.5 between lengths
            // 4 and 6 gives 5.
            bestLength = Mathf::LerpUnclamped(lengths_[k], lengths_[k + 1], t);
        }
        a = b;
    }
    return PercentAt(bestLength);
}

}  // namespace engine
