#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Matrix4x4.h"
#include "engine/spline/SplineCurve.h"

#include <vector>

namespace engine {

enum class SplineSpace { Local, World };

ENGINE_ENUM_NAMES(SplineType, "CatmullRom", "Bezier", "Linear")
ENGINE_ENUM_NAMES(SplineSpace, "Local", "World")

// A path in the scene (coin paths): control points in the object's own space (moving with it)
// or in world space, made into a SplineCurve (see there for the curve kinds). Every query is in
// world space and measures world lengths. The curve is rebuilt when the points, the settings or
// the object's world matrix have changed since the last query.
class Spline : public Component {
    ENGINE_COMPONENT(Spline)

public:
    std::vector<Vector3> points;
    SplineType type = SplineType::CatmullRom;
    bool closed = false;
    SplineSpace space = SplineSpace::Local;
    int samplesPerSegment = 32;

    float length() const { return Curve().length(); }
    Vector3 Evaluate(float percent) const { return Curve().Evaluate(percent); }
    Vector3 EvaluateDirection(float percent) const { return Curve().EvaluateDirection(percent); }
    float Travel(float fromPercent, float distance) const { return Curve().Travel(fromPercent, distance); }
    float Project(const Vector3& worldPoint) const { return Curve().Project(worldPoint); }
    // The curve in world space, rebuilt if needed.
    const SplineCurve& Curve() const;

    void Describe(FieldVisitor& visitor) override;

private:
    mutable SplineCurve curve_;
    mutable bool built_ = false;
    mutable std::vector<Vector3> builtPoints_;
    mutable SplineType builtType_ = SplineType::CatmullRom;
    mutable bool builtClosed_ = false;
    mutable SplineSpace builtSpace_ = SplineSpace::Local;
    mutable int builtSamples_ = 0;
    mutable Matrix4x4 builtMatrix_;
};

}  // namespace engine
