#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix, column-major (m[col * 4 + row]), acting on column vectors: M * v.
// Clip space is OpenGL's: Perspective and Ortho map the view volume to x, y, z in [-1, 1],
// with the camera at the origin looking down -z of its view space (near -> -1, far -> +1).
// A camera in the engine's left-handed world (looking down +z) therefore uses
// worldToCamera = Scale(1, 1, -1) * cameraToWorld.inverse().
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

    // Element at (row, col); indices are clamped to 0..3, so nothing is read out of bounds.
    constexpr float operator()(int row, int col) const { return m[Index(row, col)]; }
    constexpr float& operator()(int row, int col) { return m[Index(row, col)]; }

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    // The rotation matrix of a unit quaternion.
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // OpenGL-style projections (see the note above). fovDeg is the vertical field of view.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Places an object at from, its forward (+z) toward to and its up toward up:
    // TRS(from, Quaternion::LookRotation(to - from, up), one). (An object-to-world matrix,
    // not a view matrix.)
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // General inverse by cofactors; a singular matrix (zero or non-finite determinant) gives zero().
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    // Full transform with the perspective divide (w == 0 divides by zero, as a projection would).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Upper 3x3 only: directions, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    // Indices clamped to 0..3.
    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, const Vector4& c);
    void SetRow(int i, const Vector4& r);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // The rotation part: LookRotation(column 2, column 1), so scale and shear are removed
    // (forward kept exactly, up orthogonalised against it).
    Quaternion rotation() const;
    // Lengths of the first three columns; x is negated when the 3x3 part mirrors (negative
    // determinant), so that TRS(p, rotation(), lossyScale()) rebuilds a mirrored TRS matrix.
    Vector3 lossyScale() const;

private:
    static constexpr int ClampIndex(int i) { return i < 0 ? 0 : (i > 3 ? 3 : i); }
    static constexpr int Index(int row, int col) { return ClampIndex(col) * 4 + ClampIndex(row); }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Exact, element by element.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
