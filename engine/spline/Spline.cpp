/*
 * Turns editable points into a world-space curve on demand and caches it beside copies of the
 * inputs it was built from. Queries compare those copies with the present values, so a plain write
 * to a public field is noticed without a setter or dirty flag.
 */
#include "engine/spline/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

// The reference is to the cached member, which a later rebuild overwrites in place.
const SplineCurve& Spline::Curve() const {
    const Matrix4x4 matrix =
        space == SplineSpace::Local && transform() ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    // Sizes are compared before std::equal, which takes no end for the second range and would read
    // past a shorter one.
    const bool current =
        built_ && builtType_ == type && builtClosed_ == closed && builtSpace_ == space &&
        builtSamples_ == samplesPerSegment && builtMatrix_ == matrix && builtPoints_.size() == points.size() &&
        std::equal(points.begin(), points.end(), builtPoints_.begin(),
                   [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; });
    if (current) return curve_;
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (const Vector3& point : points) world.push_back(matrix.MultiplyPoint3x4(point));
    curve_ = SplineCurve(std::move(world), type, closed, samplesPerSegment);
    built_ = true;
    builtPoints_ = points;
    builtType_ = type;
    builtClosed_ = closed;
    builtSpace_ = space;
    builtSamples_ = samplesPerSegment;
    builtMatrix_ = matrix;
    return curve_;
}

void Spline::Describe(FieldVisitor& visitor) {
    visitor.Field("points", points);
    visitor.Field("type", type);
    visitor.Field("closed", closed);
    visitor.Field("space", space);
    visitor.Field("samplesPerSegment", samplesPerSegment);
}

}  // namespace engine
