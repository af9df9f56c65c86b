/*
 * Checks 4x4 matrices by what they do to points and vectors and by comparing products element by
 * element. A shared table of positions, Euler angles and scales drives the composition, inverse
 * and extraction tests, so a new row must satisfy all three. The remaining tests fix the
 * conventions: column-major storage, clip depth from -1 to 1 with the view along -z, and LookAt
 * turning +z toward its target.
 */
#include "engine/math/Matrix4x4.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine::testing_support::Near;
using engine::testing_support::SameRotation;

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) {
            // The flat index runs down the columns, so element 12 is row 0, column 3.
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Scales stay positive in this table: a zero would leave no inverse, and a negative one would not
// be sure to come back on the same axis from lossyScale().
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {-45, 170, 5}, {2, 0.5f, 3}},
    {{100, -20, 7}, {80, -30, 60}, {0.1f, 4, 1}},
    {{0, 1, 0}, {0, 90, 0}, {1, 1, 1}},
};

}  // namespace

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 point(0.3f, -2, 5);
    for (const TrsCase& c : kTrsCases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, q, c.scale);
        // Scale has to act before the rotation. With uneven scales, such as (2, 0.5, 3), the other
        // order gives a different point.
        const Vector3 expected = c.position + q * Vector3::Scale(point, c.scale);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(point), expected, 1e-4f));
        EXPECT_TRUE(Near(trs.MultiplyPoint(point), expected, 1e-4f));
        // A vector is a direction, so the translation is left out.
        EXPECT_TRUE(Near(trs.MultiplyVector(point), q * Vector3::Scale(point, c.scale), 1e-4f));
        EXPECT_TRUE(NearMatrix(trs, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale),
                               1e-5f));
    }
}

TEST(Matrix4x4, InverseRoundTripsTrs) {
    for (const TrsCase& c : kTrsCases) {
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = trs.inverse();
        EXPECT_TRUE(NearMatrix(trs * inv, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(NearMatrix(inv * trs, Matrix4x4::identity(), 1e-4f));
        const Vector3 p(4, -3, 2);
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));
        // Rotation and translation leave the volume unchanged, so the determinant is the product
        // of the scales: 2 * 0.5 * 3 = 3 for the third row.
        EXPECT_NEAR(trs.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
    // A general (projective) matrix too.
    const Matrix4x4 proj =
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) * Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(5, 6, 7), {1, 2, 1});
    // A perspective matrix has a last row other than (0, 0, 0, 1), so an inverse that handled just
    // the affine part would fail here.
    EXPECT_TRUE(NearMatrix(proj * proj.inverse(), Matrix4x4::identity(), 1e-4f));
    // A zero scale flattens space and cannot be undone; the inverse is then the zero matrix rather
    // than infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, RotationAndLossyScaleExtraction) {
    for (const TrsCase& c : kTrsCases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, q, c.scale);
        EXPECT_TRUE(SameRotation(trs.rotation(), q));
        EXPECT_TRUE(Near(trs.lossyScale(), c.scale, 1e-5f));
        EXPECT_TRUE(Near(trs.GetPosition(), c.position));
    }
    // Mirrored: the sign lands on x and the pieces rebuild the matrix.
    const Matrix4x4 mirrored = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, -1, 1});
    // Several scale and rotation pairs build the same mirrored matrix, so (2, -1, 1) itself is not
    // expected back. The test asks for a negative x and for pieces that multiply back to the
    // matrix.
    const Vector3 s = mirrored.lossyScale();
    EXPECT_LT(s.x, 0.0f);
    EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(mirrored.GetPosition(), mirrored.rotation(), s), mirrored, 1e-5f));
}

TEST(Matrix4x4, ElementsRowsColumnsAndTranspose) {
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m(0, 3), 7.0f);  // column-major: translation is the last column
    EXPECT_EQ(m.m[12], 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 0, 8));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(7, 8, 9, 1));
    m.SetColumn(0, {2, 3, 4, 0});
    EXPECT_EQ(m(2, 0), 4.0f);
    m.SetRow(3, {0, 0, 0, 2});
    // The last row now gives the origin w = 2, and MultiplyPoint divides by it: (7, 8, 9) / 2.
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, 0}), {3.5f, 4, 4.5f}));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_EQ(Matrix4x4::identity() * Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4));
}

TEST(Matrix4x4, ProjectionsAreOpenGlStyle) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 10);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);           // near plane
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -10}).z, 1.0f, 1e-5f);           // far plane
    // A 90 degree vertical field of view is 1 unit high each way at distance 1, and the aspect of
    // 2 makes it 2 units wide each way.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-5f));  // corner of the near plane
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 5);
    // Near and far are positive distances along -z, so the near plane at 0.5 lies at z = -0.5 and
    // maps to depth -1.
    EXPECT_TRUE(Near(o.MultiplyPoint({4, -2, -0.5f}), {1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, 2, -5}), {-1, 1, 1}, 1e-5f));
}

TEST(Matrix4x4, LookAtPlacesForwardTowardTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 1, 1}, {1, 1, 11}, Vector3::up());
    // One unit forward from the eye at (1, 1, 1) leads toward the target, to (1, 1, 2).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 1}), {1, 1, 2}));
    const Matrix4x4 r = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
    EXPECT_TRUE(Near(r.MultiplyVector(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(r.MultiplyVector(Vector3::up()), Vector3::up()));
}
