/*
 * Checks planes against points, rays and boxes, and then the six planes taken from a projection
 * matrix. Plane normals decide which side counts as above, and those of a frustum point inwards,
 * so a box is outside as soon as it lies entirely behind one of them. Boxes are given as centre
 * and full size, so a size of 1 reaches 0.5 to either side.
 */
#include <gtest/gtest.h>

#include "engine/math/frustum.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

TEST(PlaneTest, DistancesSidesAndRayHits) {
    Plane floor(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, facing up; the normal is normalised
    EXPECT_TRUE(Near3(floor.normal, Vector3::up()));
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 4, 5}), 3.0f);
    EXPECT_TRUE(floor.GetSide({0, 1.5f, 0}));
    EXPECT_FALSE(floor.GetSide({0, 0.5f, 0}));

    float enter = 0;
    EXPECT_TRUE(floor.Raycast(Ray({0, 5, 0}, {0, -2, 0}), enter));
    // The distance in world units: the ray's direction has length 2, and counting in multiples of
    // it would give 2 instead of 4.
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(floor.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // pointing away
    EXPECT_FALSE(floor.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));  // parallel

    // All four coefficients are divided by the normal's length, 4, so the distance is 8 / 4 = 2.
    Plane fromCoefficients = Plane::FromCoefficients({0, 0, -4, 8});  // -4z + 8 = 0: z = 2, facing -Z
    EXPECT_TRUE(Near3(fromCoefficients.normal, Vector3::back()));
    EXPECT_FLOAT_EQ(fromCoefficients.distance, 2.0f);

    // A box counts as above while any of it is.
    EXPECT_TRUE(floor.IntersectsOrAbove(Bounds({0, 0.6f, 0}, {1, 1, 1})));
    // The top of this box is at 0.4 + 0.5 = 0.9, below the floor at 1; the box before it reaches
    // 1.1.
    EXPECT_FALSE(floor.IntersectsOrAbove(Bounds({0, 0.4f, 0}, {1, 1, 1})));
}

TEST(FrustumTest, AnOrthographicVolumeHasItsSixPlanesWhereTheMatrixSays) {
    Frustum f = Frustum::FromMatrix(Matrix4x4::Ortho(-2, 2, -1, 1, 1, 10));  // camera space looks down -Z
    struct Case {
        Frustum::Side side;
        Vector3 inwardNormal;
        Vector3 onPlane;
    };
    // Each row has a point lying on its plane. Near and far are given to Ortho as distances 1 and
    // 10, so these planes sit at z = -1 and z = -10.
    const Case cases[] = {
        {Frustum::kLeft, {1, 0, 0}, {-2, 0, -5}},   {Frustum::kRight, {-1, 0, 0}, {2, 0, -5}},
        {Frustum::kBottom, {0, 1, 0}, {0, -1, -5}}, {Frustum::kTop, {0, -1, 0}, {0, 1, -5}},
        {Frustum::kNear, {0, 0, -1}, {0, 0, -1}},   {Frustum::kFar, {0, 0, 1}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        // The Side value doubles as the index into planes, so the enumerators and the extraction
        // order must stay in step.
        EXPECT_TRUE(Near3(f.planes[c.side].normal, c.inwardNormal));
        EXPECT_NEAR(f.planes[c.side].GetDistanceToPoint(c.onPlane), 0.0f, 1e-5f);
    }
    EXPECT_TRUE(f.Intersects(Bounds({0, 0, -5}, {1, 1, 1})));
    EXPECT_TRUE(f.Intersects(Bounds({2.4f, 0, -5}, {1, 1, 1})));  // overlaps the right side
    // The left face is at 2.6 - 0.5 = 2.1, just past the side at 2, while the box before it starts
    // at 1.9.
    EXPECT_FALSE(f.Intersects(Bounds({2.6f, 0, -5}, {1, 1, 1})));
    // This box reaches only to z = -0.5 and the volume starts at -1.
    EXPECT_FALSE(f.Intersects(Bounds({0, 0, 0}, {1, 1, 1})));  // between the eye and the near plane
}

}  // namespace
}  // namespace engine
