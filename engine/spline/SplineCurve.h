#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// How the control points make a curve.
//  - CatmullRom: a uniform Catmull-Rom curve through every point. An open curve's end tangents
//    come from mirrored points (P[-1] = 2 P[0] - P[1], and the same at the far end).
//  - Bezier: cubic Bézier segments from points laid out as anchor, out-handle, in-handle, anchor,
//    ... (3n + 1 points for n open segments; a closed curve has 3n, its last two handles leading
//    back to the first anchor). Points beyond the last whole segment are ignored.
//  - Linear: straight lines between the points.
enum class SplineType { CatmullRom, Bezier, Linear };

// A curve with evaluation by arc length. Positions along it are given as a percent, the fraction
// 0..1 of its length (not of its parameter): an arc-length table sampled `samplesPerSegment`
// times per segment maps lengths to the curve's parameter, and the position is the curve's own
// point there. A curve with fewer than two usable points has length 0 and sits at its first point
// (the origin without points).
class SplineCurve {
public:
    SplineCurve() = default;
    explicit SplineCurve(std::vector<Vector3> points, SplineType type = SplineType::CatmullRom, bool closed = false,
                         int samplesPerSegment = 32);

    const std::vector<Vector3>& points() const { return points_; }
    SplineType type() const { return type_; }
    bool closed() const { return closed_; }
    int segmentCount() const { return segments_; }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // Position at a percent of the length, clamped to 0..1.
    Vector3 Evaluate(float percent) const;
    // Unit direction of travel at a percent (zero for a curve without length).
    Vector3 EvaluateDirection(float percent) const;
    // The percent reached by travelling `distance` along the curve from `fromPercent` (backwards
    // when negative). An open curve stops at its ends; a closed one wraps round.
    float Travel(float fromPercent, float distance) const;
    // Arc length from the start to a percent, and back.
    float DistanceAt(float percent) const { return Mathf::Clamp01(percent) * length(); }
    float PercentAt(float distance) const;
    // Percent of the point of the curve nearest to `point` (measured on the sampled curve).
    float Project(const Vector3& point) const;

    // The curve by its own parameter: segment index plus the fraction within it.
    Vector3 PointAtParameter(float parameter) const;
    Vector3 TangentAtParameter(float parameter) const;

private:
    // The four points of segment i in Bézier form.
    void SegmentControls(int segment, Vector3 (&c)[4]) const;
    float ParameterAtDistance(float distance) const;

    std::vector<Vector3> points_;
    SplineType type_ = SplineType::CatmullRom;
    bool closed_ = false;
    int segments_ = 0;
    std::vector<float> parameters_;  // the table: parameter -> arc length, increasing
    std::vector<float> lengths_;
};

}  // namespace engine
