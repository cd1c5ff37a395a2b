#pragma once

// A 4x4 float matrix for transforms and projections.
//
// Conventions of engine/math: left-handed world, Y up, Z forward; column vectors, so M * v transforms v and
// A * B applies B first. Storage is column-major (element (row, col) at m[col * 4 + row]), the layout GLES
// uniforms take unchanged. TRS(t, r, s) = Translate(t) * Rotate(r) * Scale(s).
// Projections follow the GL clip convention: camera space looks down -Z (a right-handed view space, as the
// camera's world-to-camera matrix makes it) and clip depth runs -1 (near) .. 1 (far). Angles in degrees.

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // Element at (row, col), each 0..3 (checked: std::out_of_range beyond).
    float& operator()(int row, int col);
    float operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }
    const float* data() const { return m.data(); }

    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);
    // The translation part (the fourth column).
    Vector3 GetPosition() const { return GetColumn(3).xyz(); }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // A point through the full matrix, divided by the resulting w (projections).
    Vector3 MultiplyPoint(Vector3 p) const;
    // A point through an affine matrix (no division; faster for plain transforms).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // A direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    float determinant() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const { return *this == identity(); }

    // Column by column, each with Vector4's approximate equality.
    bool operator==(const Matrix4x4& o) const;

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Vertical field of view in degrees, width / height, distances to the near and far planes.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something at `from` whose forward points at `to` and whose up is near `up`.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

}  // namespace engine
