/*
 * Builds, combines and inverts 4x4 transforms and projections. Writes through the indexer and the
 * raw loops share one column-major layout, so a change of storage order must reach both, as well
 * as the hand-written index arithmetic in the products and the adjugate. The transform builders
 * produce matrices whose bottom row is 0, 0, 0, 1, which lets points skip the division by w; a
 * perspective matrix breaks that rule and needs MultiplyPoint. Inverse and determinant rest on the
 * same adjugate.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {

// The const overload and the row and column accessors go through this check, so a bad index throws
// there too. The matrix products index m directly and skip it.
float& Matrix4x4::operator()(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Invalid matrix index!");
    return m[static_cast<size_t>(col * 4 + row)];
}

Vector4 Matrix4x4::GetColumn(int col) const {
    return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    for (int row = 0; row < 4; ++row)
        (*this)(row, col) = v[row];
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    for (int col = 0; col < 4; ++col)
        (*this)(row, col) = v[col];
}

// Each element is row `row` of this matrix times column `col` of the other. The sums go into a
// separate result, so both operands stay intact while they are still being read.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// With a bottom row of 0, 0, 0, 1 the resulting w is 1 and this agrees with MultiplyPoint3x4. A
// perspective matrix puts the view depth in w, and the division is what shrinks distant points.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    return r.xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return (*this * Vector4(p, 1.0f)).xyz();
}

// A w of 0 cancels the fourth column, which holds the translation. The result keeps the matrix's
// scale, so a unit vector need not stay unit length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return (*this * Vector4(v, 0.0f)).xyz();
}

namespace {

// The sixteen cofactors of a column-major matrix, arranged as the adjugate (also column-major).
std::array<float, 16> Adjugate(const std::array<float, 16>& a) {
    // Each entry is a signed 3x3 determinant of the elements left after striking out one row and
    // one column, already transposed, so dividing by the determinant gives the inverse directly.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    return inv;
}

// Multiplies the first row of the adjugate by the first column of the matrix, which expands the
// determinant along that column. For a diagonal of 2, 3, 4, 1, adj[0] is 12 and the result is 2 *
// 12 = 24.
float DeterminantFromAdjugate(const std::array<float, 16>& a, const std::array<float, 16>& adj) {
    return a[0] * adj[0] + a[1] * adj[4] + a[2] * adj[8] + a[3] * adj[12];
}

}  // namespace

float Matrix4x4::determinant() const {
    return DeterminantFromAdjugate(m, Adjugate(m));
}

Matrix4x4 Matrix4x4::inverse() const {
    std::array<float, 16> adj = Adjugate(m);
    float det = DeterminantFromAdjugate(m, adj);
    // The test is against exact zero because small determinants are legitimate: a uniform scale of
    // 0.001 has one of about 1e-9 and still inverts. An overflowed or NaN determinant is treated
    // like a singular matrix.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    for (size_t i = 0; i < 16; ++i)
        r.m[i] = adj[i] / det;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[row * 4 + col] = m[col * 4 + row];
    return r;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int col = 0; col < 4; ++col)
        if (!(GetColumn(col) == o.GetColumn(col))) return false;
    return true;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.SetColumn(3, Vector4(t, 1.0f));
    return r;
}

// Expects a unit quaternion, since nothing here normalises it; another length would mix scaling
// into the result. The braces list columns, not rows. For 90 degrees about Y, yy and wy are 0.5,
// so the third column becomes (1, 0, 0): forward turns to right.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    return {
        {s.x, 0.0f, 0.0f, 0.0f}, {0.0f, s.y, 0.0f, 0.0f}, {0.0f, 0.0f, s.z, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 result = Rotate(r);
    // Scaling the rotation's columns equals multiplying by Scale(s) on the right, without a full
    // matrix product. Their w is 0, so the bottom row is unaffected.
    for (int col = 0; col < 3; ++col)
        result.SetColumn(col, result.GetColumn(col) * s[col]);
    result.SetColumn(3, Vector4(t, 1.0f));
    return result;
}

// The two depth terms make z / w run from -1 to 1. With near 1 and far 3 they are -2 and -3: a
// point at z = -1 gives clip z -1 over w 1, and one at z = -3 gives 3 over 3. Equal planes or a
// zero aspect would divide by zero.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    // Copies -z into w, so points in front of the camera, where z is negative, get a positive
    // divisor.
    r(3, 2) = -1.0f;
    return r;
}

// Maps each range linearly onto -1..1 and leaves w at 1. For left 0 and right 800 the x scale is
// 0.0025 and the offset -1, so 0 lands on -1 and 800 on 1. The z scale is negative because the
// view looks down -Z.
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

// The result faces along +Z, whereas the projections above expect the view down -Z, so its inverse
// alone does not serve as their view matrix.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

}  // namespace engine
