/*
 * Tolerant comparisons for vectors and rotations that return a gtest assertion result, so a failed
 * EXPECT_TRUE prints the values involved.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing_support {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // The tolerance holds for each component, not for the distance between the points. Any NaN
    // component fails the <= test.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << fmt::format(
               "({:.7f}, {:.7f}, {:.7f}) is not within {} of ({:.7f}, {:.7f}, {:.7f})", actual.x, actual.y, actual.z,
               tolerance, expected.x, expected.y, expected.z);
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // A rotation and its negation have a dot product near -1, hence the absolute value. Both
    // arguments need unit length, since the dot scales with it.
    if (std::fabs(Quaternion::Dot(a, b)) > Quaternion::kEqualDot) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("{} and {} are different rotations (dot {})", a, b,
                                                        Quaternion::Dot(a, b));
}

}  // namespace engine::testing_support
