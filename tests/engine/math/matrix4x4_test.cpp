/*
 * Checks 4x4 matrices: building them from position, rotation and scale, their memory layout,
 * inversion, projections and aiming. Matrices multiply column vectors from the left, so in a
 * product the right factor acts first, and the translation sits in the last column. Rotations are
 * checked against the quaternion code, so both have to keep the same handedness. Projections are
 * checked by taking camera-space points, with the view along -Z, to normalised device coordinates.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

TEST(Matrix4x4Test, TransformsPointsAndDirections) {
    // Scale acts first, then rotation, then translation. The point (1, 0, 0) becomes (2, 0, 0), is
    // turned to (0, 0, -2) and moved to (1, 2, 1). As a direction it skips the move and stays (0,
    // 0, -2).
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::up()), {2, 2, 2});
    struct Case {
        Vector3 input, point, direction;
    };
    const Case cases[] = {
        {{1, 0, 0}, {1, 2, 1}, {0, 0, -2}},
        {{0, 0, 1}, {3, 2, 3}, {2, 0, 0}},
        {{0, 1, 0}, {1, 4, 3}, {0, 2, 0}},
        {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near3(trs.MultiplyPoint3x4(c.input), c.point));
        // Has to agree with MultiplyPoint3x4 here, as the last row of such a matrix is 0, 0, 0, 1
        // and the division by w changes nothing.
        EXPECT_TRUE(Near3(trs.MultiplyPoint(c.input), c.point));
        EXPECT_TRUE(Near3(trs.MultiplyVector(c.input), c.direction));
    }
    EXPECT_TRUE(Near3(trs.GetPosition(), {1, 2, 3}));
}

TEST(Matrix4x4Test, LayoutIsColumnMajorWithColumnVectors) {
    Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // With columns stored one after another, the element at row r, column c is at c * 4 + r, so
    // the last column starts at 12.
    EXPECT_EQ(t.data()[12], 7.0f);
    EXPECT_EQ(t.data()[13], 8.0f);
    EXPECT_EQ(t.data()[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_TRUE(Near4(t * Vector4(1, 1, 1, 1), {8, 9, 10, 1}));
    EXPECT_TRUE(Near4(t.GetRow(1), {0, 1, 0, 8}));
    // A * B applies B first.
    Matrix4x4 scaleThenMove = t * Matrix4x4::Scale({2, 3, 4});
    // Scaling first gives 1 * 2 + 7 = 9 for x; the opposite order in the next check gives (1 + 7)
    // * 2 = 16.
    EXPECT_TRUE(Near3(scaleThenMove.MultiplyPoint({1, 1, 1}), {9, 11, 13}));
    EXPECT_TRUE(Near3((Matrix4x4::Scale({2, 3, 4}) * t).MultiplyPoint({1, 1, 1}), {16, 27, 40}));
    // Row 4 of column 0 would be index 4, a valid element of the next column, so the row must be
    // checked by itself and not just the flat index.
    EXPECT_THROW(t(4, 0), std::out_of_range);
    EXPECT_THROW(t(0, -1), std::out_of_range);
}

TEST(Matrix4x4Test, RotationMatrixAgreesWithQuaternion) {
    const Quaternion rotations[] = {Quaternion::Euler(30, 45, 60), Quaternion::Euler(-45, 200, 15),
                                    Quaternion::AngleAxis(90, Vector3::right()), Quaternion::identity()};
    const Vector3 inputs[] = {{1, 2, 3}, Vector3::forward(), {-4, 0.5f, 2}};
    for (const Quaternion& q : rotations)
        for (const Vector3& v : inputs)
            EXPECT_TRUE(Near3(Matrix4x4::Rotate(q).MultiplyVector(v), q * v));
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
    // Covers uneven scale, a half turn, and both kinds of projection; the perspective matrix is
    // the one whose last row makes w differ from 1.
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3}),
        Matrix4x4::TRS({-5, 0, 2}, Quaternion::Euler(0, 180, 0), {1, 1, 1}),
        Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000),
        Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10),
    };
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE((m * m.inverse()) == Matrix4x4::identity());
        // The point has z = -2, in front of the camera, so the perspective case divides by w = 2
        // and not by 0.
        EXPECT_TRUE(
            Near3(m.inverse().MultiplyPoint(m.MultiplyPoint({0.5f, -0.25f, -2})), {0.5f, -0.25f, -2}, 1e-4f));
    }
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).determinant(), 1.0f);
    // A scale of 0 on Y flattens space and makes the determinant 0. No inverse exists, and the
    // zero matrix is returned in its place.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_TRUE(singular.inverse() == Matrix4x4::zero());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    // Transposing moves the translation from the last column into the last row.
    EXPECT_TRUE(Near4(Matrix4x4::Translate({1, 2, 3}).transpose().GetColumn(3), {0, 0, 0, 1}));
    EXPECT_TRUE(Near4(Matrix4x4::Translate({1, 2, 3}).transpose().GetRow(3), {1, 2, 3, 1}));
}

TEST(Matrix4x4Test, ProjectionsMatchTheGlClipConvention) {
    // A 90 degree view with aspect 1 has a factor of 1 / tan(45) = 1 on both axes. Depth uses
    // -(100 + 1) / (100 - 1) and -2 * 100 * 1 / (100 - 1), and the -1 in the last row makes w
    // equal to -z.
    Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
    EXPECT_NEAR(p(0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(p(1, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(p(2, 2), -101.0f / 99.0f, 1e-6f);
    EXPECT_NEAR(p(2, 3), -200.0f / 99.0f, 1e-6f);
    EXPECT_EQ(p(3, 2), -1.0f);
    EXPECT_EQ(p(3, 3), 0.0f);
    struct Case {
        Matrix4x4 projection;
        Vector3 view, ndc;
    };
    // Near maps to -1 and far to 1. For (5, -5, -5), w is 5, so x is 5 / 5 = 1 and depth is (505 -
    // 200) / 99 / 5 = 0.6161616. In the 60 degree case the point is at the upper edge, tan(30) =
    // 0.57735 times the distance, which shows that the angle is the vertical one. In the last
    // case, y is 2 * 150 / 600 - 1 = -0.5.
    const Case cases[] = {
        {p, {0, 0, -1}, {0, 0, -1}},
        {p, {0, 0, -100}, {0, 0, 1}},
        {p, {5, -5, -5}, {1, -1, 0.6161616f}},
        {Matrix4x4::Perspective(60, 2, 0.5f, 50), {0, 0.5f * 0.57735027f, -0.5f}, {0, 1, -1}},
        {Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10), {2, 1, -10}, {1, 1, 1}},
        {Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10), {-2, -1, -0.1f}, {-1, -1, -1}},
        {Matrix4x4::Ortho(0, 800, 0, 600, -1, 1), {400, 150, 0}, {0, -0.5f, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near3(c.projection.MultiplyPoint(c.view), c.ndc, 1e-5f));
}

TEST(Matrix4x4Test, LookAtPlacesAndAims) {
    // The result places an object at the first point with its +Z axis towards the second, here
    // along +X. It maps local space to world space, the opposite direction to a camera's view
    // matrix.
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, -10}, {10, 0, -10}, Vector3::up());
    EXPECT_TRUE(Near3(m.MultiplyPoint3x4({0, 0, 1}), {1, 0, -10}));
    EXPECT_TRUE(Near3(m.MultiplyVector(Vector3::up()), Vector3::up()));
}

}  // namespace
}  // namespace engine
