/*
 * Checks the triangles a MirrorImage component produces for the Image on the same object. The
 * fixture makes a centred 100 by 50 image; a test picks a sprite, draw type, mirror type or
 * overturn, rebuilds, and reads the mesh back as a flat triangle list. Expected positions and
 * texture coordinates come from arithmetic on the rectangle or from a second build with the mirror
 * switched off. The last tests look at strategy selection and at the removal of degenerate
 * triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/support/engine_test_support.h"
#include "ui/mirror_image.h"
#include "ui/mirror_util.h"

namespace orvane {
namespace {

using engine::Image;
using engine::SceneObject;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;

// A 64×64 texture's sprite at one sprite pixel per rectangle unit.
std::shared_ptr<engine::Sprite> SpriteOf(engine::Rect rect, engine::Vector4 border = {}) {
    // The texture is null because only the geometry is examined; the 64 by 64 size still matters,
    // as texture coordinates are fractions of it.
    engine::Sprite::Settings settings;
    settings.rect = rect;
    settings.border = border;
    settings.pixelsPerUnit = 100;
    return engine::Sprite::Create(nullptr, {64, 64}, settings);
}

class MirrorImageTest : public ::testing::Test {
  protected:
    // Members initialise in declaration order, so the engine exists before the scene object and
    // its components are created, and it is destroyed after the members below it.
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60));
    SceneObject* object_ = SceneObject::Create("Mirrored");
    Image* image_ = object_->AddComponent<Image>();
    MirrorImage* mirror_ = object_->AddComponent<MirrorImage>();

    void SetUp() override {
        image_->setSprite(SpriteOf({0, 0, 64, 64}));
        Size({100, 50});
    }
    // The pivot is the origin of vertex positions: with the default, a width of 100 spans x from
    // -50 to 50, while a pivot of {0, 0} makes it span 0 to 100.
    void Size(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        engine::RectOf(*object_).setPivot(pivot);
        engine::RectOf(*object_).setSizeDelta(size);
    }
    // Flattens the indexed mesh to three vertices per triangle, so one quad counts as 6 entries
    // and a quad with its mirror as 12. The stream is new on each call, so nothing carries over
    // from an earlier build.
    std::vector<UIVertex> Build() {
        engine::VertexStream stream;
        image_->Rebuild(stream);
        std::vector<UIVertex> triangles;
        stream.GetUIVertexStream(triangles);
        return triangles;
    }
    // Gives the reference mesh for the same image settings. The mirror is left enabled afterwards,
    // so a following Build() is mirrored again.
    std::vector<UIVertex> BuildUnmirrored() {
        mirror_->setEnabled(false);
        auto plain = Build();
        mirror_->setEnabled(true);
        return plain;
    }
};

// The mirror type is not set here, so the test also relies on Horizontal being the component's
// default.
TEST_F(MirrorImageTest, HorizontalPutsThePictureInTheLeftHalfAndItsMirrorInTheRight) {
    struct Case {
        ImageOverturn overturn;
        bool leftHalfFlipped;
    };
    for (const Case& c : {Case{ImageOverturn::Right, false}, Case{ImageOverturn::Left, true}}) {
        SCOPED_TRACE(c.leftHalfFlipped ? "Left" : "Right");
        mirror_->_imageOverturn = c.overturn;
        const auto v = Build();
        ASSERT_EQ(v.size(), 12u);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const bool firstHalf = i < 6;
            const float x = v[i].position.x;
            // Both ranges include 0 because the halves share the edge at the centre.
            EXPECT_TRUE(firstHalf ? x >= -50 && x <= 0 : x >= 0 && x <= 50) << i;
            // u runs 0..1 across the sprite; in a flipped half it runs against x.
            const bool flipped = firstHalf == c.leftHalfFlipped;
            // Worked through at the edges: for Right, u is 0 at x = -50, 1 at the centre and 0
            // again at x = 50; for Left it runs 1, 0, 1. The two halves therefore meet at the same
            // u, and the picture has no seam.
            const float u =
                flipped ? (firstHalf ? -x / 50 : (50 - x) / 50) : (firstHalf ? (x + 50) / 50 : x / 50);
            EXPECT_NEAR(v[i].uv0.x, u, 1e-5) << i;
            // The mirror is appended after the picture in the same vertex order, so vertex i pairs
            // with i - 6. Only x changes sign; texture coordinates and colour are copied.
            if (!firstHalf) {
                EXPECT_EQ(v[i].position, Vector3(-v[i - 6].position.x, v[i - 6].position.y, 0)) << i;
                EXPECT_EQ(v[i].uv0, v[i - 6].uv0);
                EXPECT_EQ(v[i].color, v[i - 6].color);
            }
        }
    }
}

// With the origin in a corner, a flip that merely negated x or y would throw the picture outside
// the rectangle. It has to turn about the middle of the rectangle or of the half instead.
TEST_F(MirrorImageTest, FlippedPictureStaysInsideARectangleNotCentredOnItsPivot) {
    Size({100, 50}, {0, 0});  // the rectangle spans 0..100 by 0..50
    for (MirrorType type : {MirrorType::Horizontal, MirrorType::Vertical, MirrorType::Quarter}) {
        mirror_->_mirrorType = type;
        for (ImageOverturn overturn : {ImageOverturn::Left, ImageOverturn::Right}) {
            mirror_->_imageOverturn = overturn;
            const auto v = Build();
            std::set<std::pair<float, float>> corners;
            for (const UIVertex& vertex : v)
                corners.emplace(vertex.position.x, vertex.position.y);
            // Together the halves cover the whole rectangle, each corner of it once at least.
            for (auto corner :
                 {std::pair{0.f, 0.f}, std::pair{100.f, 0.f}, std::pair{0.f, 50.f}, std::pair{100.f, 50.f}})
                EXPECT_TRUE(corners.contains(corner))
                    << static_cast<int>(type) << corner.first << "," << corner.second;
            // Finding the four corners does not rule out stray vertices beyond them, so the bounds
            // are checked separately.
            for (const UIVertex& vertex : v) {
                EXPECT_GE(vertex.position.x, 0);
                EXPECT_LE(vertex.position.x, 100);
                EXPECT_GE(vertex.position.y, 0);
                EXPECT_LE(vertex.position.y, 50);
            }
        }
    }
}

TEST_F(MirrorImageTest, VerticalAndQuarterMirrorFromTheUpperHalf) {
    struct Case {
        MirrorType type;
        std::size_t vertices;
    };
    for (const Case& c : {Case{MirrorType::Vertical, 12}, Case{MirrorType::Quarter, 24}}) {
        mirror_->_mirrorType = c.type;
        // Right is set explicitly because it leaves the source picture unflipped, which the v
        // check below depends on.
        mirror_->_imageOverturn = ImageOverturn::Right;
        const auto v = Build();
        ASSERT_EQ(v.size(), c.vertices);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_GE(v[i].position.y, 0);  // the picture itself is in the upper half, unflipped
            // The upper half is 25 units high, so v is 0 at the centre line and 1 at the top, y =
            // 25.
            EXPECT_NEAR(v[i].uv0.y, v[i].position.y / 25, 1e-5);
            if (c.type == MirrorType::Quarter) {
                EXPECT_LE(v[i].position.x, 0);
            }
        }
        // Vertices in one copy of the picture: 12 / 2 and 24 / 4 both give 6.
        const std::size_t n = c.vertices / (c.type == MirrorType::Quarter ? 4 : 2);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = v[i].position;
            if (c.type == MirrorType::Vertical) {
                EXPECT_EQ(v[i + n].position, Vector3(p.x, -p.y, 0));
            } else {
                // Quarter mirrors in two passes. The left half is first copied to the right, then
                // that doubled list is copied down, which fixes the order as upper left, upper
                // right, lower left, lower right.
                EXPECT_EQ(v[i + n].position, Vector3(-p.x, p.y, 0));  // then both copied down
                EXPECT_EQ(v[i + 2 * n].position, Vector3(p.x, -p.y, 0));
                EXPECT_EQ(v[i + 3 * n].position, Vector3(-p.x, -p.y, 0));
            }
        }
    }
}

TEST_F(MirrorImageTest, NativeSizeDoublesTheMirroredAxes) {
    // The sprite is deliberately not square: with equal sides, doubling the wrong axis could go
    // unnoticed.
    image_->setSprite(SpriteOf({0, 0, 64, 32}));
    struct Case {
        MirrorType type;
        Vector2 size;
    };
    for (const Case& c : {Case{MirrorType::Horizontal, {128, 32}}, Case{MirrorType::Vertical, {64, 64}},
                          Case{MirrorType::Quarter, {128, 64}}}) {
        mirror_->_mirrorType = c.type;
        mirror_->SetNativeSize();
        EXPECT_EQ(engine::RectOf(*object_).rect().size(), c.size);
    }
    // A value outside the three mirror types must raise an error rather than leave some default
    // size.
    mirror_->_mirrorType = static_cast<MirrorType>(3);
    EXPECT_THROW(mirror_->SetNativeSize(), engine::ArgumentOutOfRangeError);
    std::vector<UIVertex> list(3);
    try {
        // A try block is used instead of EXPECT_THROW so that the parameter name carried by the
        // error can be read.
        MirrorUtil::MirrorVertex({0, 0, 1, 1}, list, static_cast<MirrorType>(7));
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "mirrorType");
    }
    // The bad type is rejected without the caller's list having grown or shrunk.
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(MirrorImageTest, TiledImageFlipsEverySecondTile) {
    // The sprite's u range is symmetric about 0.5, so flipping a tile within it is simply 1 - u:
    // 0.25 becomes 0.75 and the reverse.
    image_->setSprite(SpriteOf({16, 8, 32, 32}));  // texture u 0.25..0.75
    image_->setType(Image::Type::Tiled);
    Size({96, 32}, {0, 0});  // three tiles
    const auto plain = BuildUnmirrored();
    const auto v = Build();
    ASSERT_EQ(v.size(), plain.size());
    int flipped = 0;
    for (std::size_t i = 0; i < v.size(); i += 3) {
        // The middle of the triangle's x extent identifies its tile: 16, 48 or 80 for the three
        // 32-wide tiles. Both triangles of a quad give the same value, which a vertex average
        // would not.
        const float cx = (std::min({v[i].position.x, v[i + 1].position.x, v[i + 2].position.x}) +
                          std::max({v[i].position.x, v[i + 1].position.x, v[i + 2].position.x})) /
                         2;
        const bool second = cx > 32 && cx < 64;
        for (std::size_t k = i; k < i + 3; ++k) {
            EXPECT_EQ(v[k].position, plain[k].position);
            EXPECT_FLOAT_EQ(v[k].uv0.x, second ? 1.0f - plain[k].uv0.x : plain[k].uv0.x) << k;
            EXPECT_FLOAT_EQ(v[k].uv0.y, plain[k].uv0.y);
        }
        flipped += second;
    }
    // Guards against an empty success: if no triangle fell in the middle tile, the comparisons
    // above would pass on an unflipped mesh.
    EXPECT_GT(flipped, 0);
}

TEST_F(MirrorImageTest, SlicedImageKeepsItsOuterBorderAndFallsBackWithoutOne) {
    image_->setType(Image::Type::Sliced);
    const auto noBorder = Build();  // a sliced image without a border is not mirrored
    EXPECT_EQ(noBorder.size(), BuildUnmirrored().size());

    // Unmirrored, the slice lines of the 100-wide image lie at x = -50, -46, 46 and 50. The first
    // two stay put, while the others are halved towards the left edge: (46 - 50) / 2 = -2 and (50
    // - 50) / 2 = 0.
    image_->setSprite(SpriteOf({0, 0, 32, 32}, {4, 4, 4, 4}));
    const auto v = Build();
    std::set<float> xs;
    for (std::size_t i = 0; i < v.size() / 2; ++i)
        xs.insert(v[i].position.x);
    // The left border keeps its 4 units; the stretched part and the right border are squeezed into the half.
    EXPECT_EQ(xs, (std::set<float>{-50, -46, -2, 0}));
    for (std::size_t i = v.size() / 2; i < v.size(); ++i)
        EXPECT_EQ(v[i].position.x, -v[i - v.size() / 2].position.x);
}

// Filled has no strategy of its own and uses the simple one. Sliced and tiled need a sprite to
// work from, so without one they use it too.
TEST_F(MirrorImageTest, EachDrawTypeGetsItsStrategyAndFallsBackToTheSimpleOne) {
    struct Case {
        Image::Type type;
        bool withSprite;
        const char* strategy;
    };
    const Case cases[] = {{Image::Type::Simple, true, "simple"},  {Image::Type::Sliced, true, "sliced"},
                          {Image::Type::Tiled, true, "tiled"},    {Image::Type::Filled, true, "simple"},
                          {Image::Type::Sliced, false, "simple"}, {Image::Type::Tiled, false, "simple"}};
    for (const Case& c : cases) {
        image_->setType(c.type);
        image_->setSprite(c.withSprite ? SpriteOf({0, 0, 64, 64}) : nullptr);
        IMirror& mirror = mirror_->GetMirrorObject();
        const char* found = dynamic_cast<SimpleMirror*>(&mirror)   ? "simple"
                            : dynamic_cast<SlicedMirror*>(&mirror) ? "sliced"
                            : dynamic_cast<TiledMirror*>(&mirror)  ? "tiled"
                                                                   : "none";
        EXPECT_STREQ(found, c.strategy) << static_cast<int>(c.type) << " " << c.withSprite;
    }
    // Six lookups leave three entries, so image types that resolve to the same strategy share one
    // object.
    EXPECT_EQ(mirror_->Mirrors().size(), 3u);

    // A half-filled image is squeezed and mirrored like a simple one: its filled part and the mirror of it.
    image_->setSprite(SpriteOf({0, 0, 64, 64}));
    image_->setType(Image::Type::Filled);
    image_->setFillMethod(Image::FillMethod::Horizontal);
    image_->setFillAmount(0.5f);
    const auto plain = BuildUnmirrored();
    const auto v = Build();
    ASSERT_EQ(v.size(), 2 * plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Squeezing maps x to (x - 50) / 2, and flipping about the half's middle at -25 turns that
        // into (-50 - x) / 2. The rectangle's left edge, -50, lands on 0, and x = 0 lands on -25.
        EXPECT_NEAR(v[i].position.x, (-50 - plain[i].position.x) * 0.5f, 1e-4)
            << i;  // Left: flipped in place
        EXPECT_EQ(v[i + plain.size()].position.x, -v[i].position.x);
    }
}

// Removal does not keep triangle order: a hole is filled with a triangle from the end of the list,
// so callers must not rely on positions in it.
TEST_F(MirrorImageTest, RemoveInvalidVertexDropsTrianglesWithSharedCorners) {
    auto at = [](float x, float y) { return UIVertex::At({x, y, 0}, {}, {}); };
    std::vector<UIVertex> list = {at(0, 0), at(0, 0), at(1, 1),   // degenerate
                                  at(0, 0), at(1, 0), at(0, 1),   // kept
                                  at(2, 2), at(3, 3), at(2, 2),   // degenerate
                                  at(5, 5), at(6, 5), at(5, 6)};  // kept, moved into the first slot
    MirrorUtil::RemoveInvalidVertex(list);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].position, Vector3(5, 5, 0));
    EXPECT_EQ(list[3].position, Vector3(0, 0, 0));
    // A second pass finds nothing degenerate and must leave the list as it is.
    MirrorUtil::RemoveInvalidVertex(list);
    EXPECT_EQ(list.size(), 6u);
}

}  // namespace
}  // namespace orvane
