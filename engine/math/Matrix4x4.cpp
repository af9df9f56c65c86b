/*
 * Builds, combines, inverts and takes apart 4x4 transforms. Elements lie column by column, so row
 * r of column c is m[c * 4 + r], and vectors are multiplied on the right. TRS puts rotation and
 * scale in the upper-left 3x3 and translation in m[12] to m[14]; rotation and lossyScale read
 * their parts back from the columns. The determinant and the inverse share one set of 2x2 minors.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity();
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

// Expects a unit quaternion; another length no longer gives a pure rotation. Each braced group is
// a column, not a row: a quarter turn about z (z = w = 0.7071) gives the first column (0, 1, 0,
// 0), so +x goes to +y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    // Same entries as Quaternion * Vector3, so both rotate identically.
    return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
            {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
            {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    return {{v.x, 0, 0, 0}, {0, v.y, 0, 0}, {0, 0, v.z, 0}, {0, 0, 0, 1}};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns of the rotation equals Translate * Rotate * Scale without two full
    // products: a point is scaled first, then rotated, then moved.
    for (int row = 0; row < 3; ++row) {
        r.m[0 * 4 + row] *= scale.x;
        r.m[1 * 4 + row] *= scale.y;
        r.m[2 * 4 + row] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Negative when zNear < zFar, because the view looks down -z. With zNear 1 and zFar 3 the z
    // entries are -2 and -3, and w is -z: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    const float deltaZ = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    r(2, 2) = (zFar + zNear) / deltaZ;
    r(2, 3) = 2.0f * zNear * zFar / deltaZ;
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// Places an object at from, turned toward to. It maps out of the object's local space, so it is
// not a view matrix, which goes the other way.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // Column col of the result is a applied to column col of b, so in a * b the right-hand
            // matrix acts on a vector first.
            r.m[col * 4 + row] = a.m[0 * 4 + row] * b.m[col * 4 + 0] + a.m[1 * 4 + row] * b.m[col * 4 + 1] +
                                 a.m[2 * 4 + row] * b.m[col * 4 + 2] + a.m[3 * 4 + row] * b.m[col * 4 + 3];
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    }
    return r;
}

namespace {

// The 2x2 minors of the top two rows (s) and bottom two rows (c), shared by the
// determinant and the inverse (Laplace expansion by complementary minors).
struct Minors {
    float s[6];
    float c[6];
};

// Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] use
// complementary columns. Determinant and inverse rely on that order.
Minors ComputeMinors(const Matrix4x4& a) {
    auto e = [&a](int row, int col) { return a.m[col * 4 + row]; };
    Minors mi;
    mi.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    mi.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    mi.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    mi.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    mi.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    mi.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    mi.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    mi.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    mi.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    mi.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    mi.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    mi.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return mi;
}

float Determinant(const Minors& mi) {
    const float* s = mi.s;
    const float* c = mi.c;
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

}  // namespace

float Matrix4x4::determinant() const {
    return Determinant(ComputeMinors(*this));
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors mi = ComputeMinors(*this);
    const float det = Determinant(mi);
    // A singular matrix, or one whose determinant overflowed or is NaN, gives the zero matrix
    // instead of reaching the division below.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    const float inv = 1.0f / det;
    const float* s = mi.s;
    const float* c = mi.c;
    auto e = [this](int row, int col) { return m[col * 4 + row]; };
    // The entries are transposed cofactors over the determinant: result columns 0 and 1 use the
    // bottom-row minors c, columns 2 and 3 the top-row minors s.
    Matrix4x4 r;
    auto set = [&r](int row, int col, float v) { r.m[col * 4 + row] = v; };
    set(0, 0, (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * inv);
    set(0, 1, (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * inv);
    set(0, 2, (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * inv);
    set(0, 3, (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * inv);
    set(1, 0, (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * inv);
    set(1, 1, (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * inv);
    set(1, 2, (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * inv);
    set(1, 3, (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * inv);
    set(2, 0, (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * inv);
    set(2, 1, (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * inv);
    set(2, 2, (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * inv);
    set(2, 3, (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * inv);
    set(3, 0, (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * inv);
    set(3, 1, (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * inv);
    set(3, 2, (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * inv);
    set(3, 3, (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * inv);
    return r;
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    const float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

// Skips the bottom row and the divide by w, so it can stand in for MultiplyPoint when that row is
// 0, 0, 0, 1, as TRS leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], so translation has no effect; scale still changes the length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vector4 Matrix4x4::GetColumn(int i) const {
    const int c = ClampIndex(i) * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

Vector4 Matrix4x4::GetRow(int i) const {
    const int r = ClampIndex(i);
    return {m[r], m[4 + r], m[8 + r], m[12 + r]};
}

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    const int c = ClampIndex(i) * 4;
    m[c] = v.x;
    m[c + 1] = v.y;
    m[c + 2] = v.z;
    m[c + 3] = v.w;
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    const int r = ClampIndex(i);
    m[r] = v.x;
    m[4 + r] = v.y;
    m[8 + r] = v.z;
    m[12 + r] = v.w;
}

// Column 0 is not read, so mirroring does not show here; lossyScale reports it as a negative x.
Quaternion Matrix4x4::rotation() const {
    const Vector3 forward(m[8], m[9], m[10]);
    const Vector3 up(m[4], m[5], m[6]);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 c0(m[0], m[1], m[2]);
    const Vector3 c1(m[4], m[5], m[6]);
    const Vector3 c2(m[8], m[9], m[10]);
    Vector3 s(c0.magnitude(), c1.magnitude(), c2.magnitude());
    // A negative triple product means the axes are mirrored. Lengths cannot show which axis was
    // flipped, so the sign goes to x: an unrotated scale of (1, -1, 1) reads back as (-1, 1, 1),
    // and rotation() gives the matching half turn about z.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

}  // namespace engine
