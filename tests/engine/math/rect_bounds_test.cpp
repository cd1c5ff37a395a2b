/*
 * Pins the edge rules of the 2D rectangle and the 3D box, which differ: a rectangle leaves out its
 * far edges, while a box includes its surface. The first test runs one set of points through equal
 * areas built in different ways. The others change a single value step by step, so later
 * expectations depend on the calls before them.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

TEST(RectTest, ContainsIsHalfOpenWhateverTheSign) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},  {{9.99f, 4.99f}, true}, {{10, 2}, false},
                          {{5, 5}, false}, {{-0.01f, 2}, false},   {{5, 2.5f}, true}};
    // All three cover x 0 to 10 and y 0 to 5. The second has a negative size, yet x = 10 must
    // still be outside and x = 0 inside.
    const Rect rects[] = {{0, 0, 10, 5}, {10, 5, -10, -5}, Rect::MinMaxRect(0, 0, 10, 5)};
    for (const Rect& rect : rects)
        for (const Case& c : cases)
            EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(RectTest, EdgesCenterAndOverlap) {
    Rect r(1, 2, 10, 20);
    EXPECT_TRUE(r.center().Exactly({6, 12}));
    EXPECT_EQ(r.xMax(), 11.0f);
    // Moving one edge keeps the opposite one: 11 - 3 = 8 wide here, and 30 - 2 = 28 high below.
    r.setXMin(3);
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_EQ(r.xMax(), 11.0f);
    r.setYMax(30);
    EXPECT_EQ(r.height, 28.0f);
    r.setCenter({0, 0});
    EXPECT_TRUE(r.min().Exactly({-4, -14}));
    EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps({2, 0, 2, 2}));
    // Both conversions clamp to 0..1: 2.0 gives the full height 20, and -5 / 20 gives 0.
    EXPECT_TRUE(Rect(0, 0, 10, 20).NormalizedToPoint({0.5f, 2.0f}).Exactly({5, 20}));
    EXPECT_TRUE(Rect(0, 0, 10, 20).PointToNormalized({2.5f, -5}).Exactly({0.25f, 0}));
}

TEST(BoundsTest, GrowsAndTests) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(Near3(b.min(), {0, 0, 0}));
    EXPECT_TRUE(Near3(b.max(), {2, 4, 6}));
    EXPECT_TRUE(b.Contains({2, 4, 6}));
    EXPECT_FALSE(b.Contains({2, 4, 6.01f}));
    b.Encapsulate(Vector3(5, -1, 0));
    EXPECT_TRUE(Near3(b.min(), {0, -1, 0}));
    EXPECT_TRUE(Near3(b.max(), {5, 4, 6}));
    b.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
    EXPECT_TRUE(Near3(b.min(), {-1, -1, 0}));
    EXPECT_TRUE(Near3(b.max(), {5, 4, 11}));
    // Expand adds to the whole size, not to each side: (6, 5, 11) becomes (8, 7, 13).
    b.Expand(2);
    EXPECT_TRUE(Near3(b.size(), {8, 7, 13}));
    EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(Near3(unit.ClosestPoint({3, 0.5f, -4}), {1, 0.5f, -1}));
    // The point is 2 outside in x and 3 in z, so 4 + 9 = 13; y lies within and adds nothing.
    EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0.5f, -4}), 13.0f);
    EXPECT_EQ(unit.SqrDistance({0.5f, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace engine
