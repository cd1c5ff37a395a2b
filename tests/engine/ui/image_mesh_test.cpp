#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace engine::testing {
namespace {

// An image of `size` with its pivot at the lower-left corner, so that its rectangle starts at the origin.
struct ImageFixture {
    SceneObject object{"Image"};
    Image& image = *object.AddComponent<Image>();
    VertexStream stream;

    explicit ImageFixture(Vector2 size) {
        UIRect& rect = RectOf(object);
        rect.setPivot({0, 0});
        rect.setSizeDelta(size);
    }
    const VertexStream& Build() {
        image.Rebuild(stream);
        return stream;
    }
};

// A 64×64 atlas with a 32×32 sprite at (16, 8) whose border is 4 pixels on every side, at 100 pixels per
// unit: one sprite pixel per rectangle unit.
std::shared_ptr<Sprite> SpriteOf(Rect rect, Vector4 border = {}, float pixelsPerUnit = 100) {
    Sprite::Settings settings;
    settings.rect = rect;
    settings.border = border;
    settings.pixelsPerUnit = pixelsPerUnit;
    return Sprite::Create(nullptr, {64, 64}, settings);
}

std::shared_ptr<Sprite> BorderedSprite() {
    return SpriteOf({16, 8, 32, 32}, {4, 4, 4, 4});
}

double TriangleArea(const VertexStream& s) {
    double area = 0;
    const auto v = s.vertices();
    const auto i = s.indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    return area;
}

bool Covers(const VertexStream& s, Vector2 p) {
    const auto v = s.vertices();
    const auto i = s.indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

TEST(ImageMeshTest, SimpleImageSamplesItsSpriteFromTheAtlasAndCanKeepItsShape) {
    ImageFixture f({100, 50});
    f.image.setColor(Color(1, 0, 0, 1));
    f.image.setSprite(BorderedSprite());
    const auto& s = f.Build();
    ASSERT_EQ(s.currentVertCount(), 4);
    EXPECT_EQ(s.currentIndexCount(), 6);
    EXPECT_EQ(s.vertices()[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(s.vertices()[2].position, Vector3(100, 50, 0));
    EXPECT_EQ(s.vertices()[0].uv0, Vector2(0.25f, 0.125f));
    EXPECT_EQ(s.vertices()[2].uv0, Vector2(0.75f, 0.625f));
    EXPECT_EQ(s.vertices()[1].color, Color32(255, 0, 0, 255));

    f.image.setPreserveAspect(true);  // a square sprite in a 100×50 rectangle: 50×50 at the pivot's side
    const auto& fitted = f.Build();
    EXPECT_EQ(fitted.vertices()[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(fitted.vertices()[2].position, Vector3(50, 50, 0));

    f.image.SetNativeSize();
    EXPECT_EQ(f.image.rectTransform().rect().size(), Vector2(32, 32));
    EXPECT_EQ(f.image.preferredWidth(), 32.0f);
}

TEST(ImageMeshTest, SlicedImageKeepsItsCornersAndStretchesTheRest) {
    ImageFixture f({100, 60});
    f.image.setType(Image::Type::Sliced);
    f.image.setSprite(BorderedSprite());
    const auto& s = f.Build();
    ASSERT_EQ(s.currentVertCount(), 9 * 4);
    // The centre quad runs from the border to the far border; its texture coordinates are the inner ones.
    const UIVertex& centreBottomLeft = s.vertices()[4 * 4];
    EXPECT_EQ(centreBottomLeft.position, Vector3(4, 4, 0));
    EXPECT_EQ(centreBottomLeft.uv0, Vector2(20.0f / 64, 12.0f / 64));
    EXPECT_EQ(s.vertices()[4 * 4 + 2].position, Vector3(96, 56, 0));
    EXPECT_NEAR(TriangleArea(s), 100.0 * 60.0, 1e-3);
    EXPECT_EQ(f.image.preferredWidth(), 8.0f);

    f.image.setFillCenter(false);
    EXPECT_EQ(f.Build().currentVertCount(), 8 * 4);
    EXPECT_FALSE(Covers(f.stream, {50, 30}));

    // Borders wider than the rectangle shrink in proportion instead of folding over.
    ImageFixture small({6, 6});
    small.image.setType(Image::Type::Sliced);
    small.image.setSprite(BorderedSprite());
    const auto& shrunk = small.Build();
    EXPECT_EQ(shrunk.currentVertCount(), 4 * 4);  // only the corners remain
    EXPECT_NEAR(TriangleArea(shrunk), 36.0, 1e-3);
}

TEST(ImageMeshTest, TiledImageRepeatsTheCentreAndCutsTheLastTile) {
    ImageFixture f({60, 24});
    f.image.setType(Image::Type::Tiled);
    f.image.setSprite(SpriteOf({0, 0, 16, 16}));
    const auto& s = f.Build();
    ASSERT_EQ(s.currentVertCount(), 4 * 2 * 4);  // ceil(60/16) × ceil(24/16) tiles
    EXPECT_NEAR(TriangleArea(s), 60.0 * 24.0, 1e-3);
    // The last tile of the first row is 12 units wide and samples 12 of the 16 texels.
    const UIVertex& lastTopRight = s.vertices()[3 * 4 + 2];
    EXPECT_EQ(lastTopRight.position, Vector3(60, 16, 0));
    EXPECT_NEAR(lastTopRight.uv0.x, 12.0f / 64, 1e-6f);

    // A tiny tile over a big rectangle grows instead of making millions of quads.
    ImageFixture huge({10000, 10000});
    huge.image.setType(Image::Type::Tiled);
    huge.image.setSprite(SpriteOf({0, 0, 1, 1}));
    const auto& capped = huge.Build();
    EXPECT_LE(capped.currentVertCount(), Image::kMaxTiles * 4);
    EXPECT_NEAR(TriangleArea(capped), 1e8, 1e3);
}

TEST(ImageMeshTest, FilledImagesCoverTheFilledShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;  // in a 100×100 rectangle at the origin
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.3f, {20, 50}, {40, 50}},
        {M::Horizontal, 1, true, 0.3f, {80, 50}, {60, 50}},
        {M::Vertical, 0, true, 0.6f, {50, 50}, {50, 70}},
        {M::Vertical, 1, true, 0.6f, {50, 50}, {50, 30}},
        {M::Radial90, 0, true, 0.5f, {10, 90}, {90, 10}},    // from the left edge toward the bottom
        {M::Radial90, 0, false, 0.5f, {90, 10}, {10, 90}},   // from the bottom edge toward the left
        {M::Radial90, 2, true, 0.5f, {95, 30}, {30, 95}},    // about the top-right corner
        {M::Radial180, 0, false, 0.5f, {90, 10}, {10, 10}},  // about the bottom edge, right half first
        {M::Radial180, 0, true, 0.5f, {10, 10}, {90, 10}},
        {M::Radial360, 0, true, 0.25f, {25, 25}, {75, 25}},   // from straight down toward the left
        {M::Radial360, 0, false, 0.25f, {75, 25}, {25, 25}},  // from straight down toward the right
        {M::Radial360, 2, true, 0.5f, {75, 60}, {25, 60}},    // from straight up, the right half
        {M::Radial360, 3, true, 0.75f, {25, 75}, {25, 40}},   // from the left: up, right, down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << " clockwise " << c.clockwise);
        ImageFixture f({100, 100});
        f.image.setType(Image::Type::Filled);
        f.image.setFillMethod(c.method);
        f.image.setFillOrigin(c.origin);
        f.image.setFillClockwise(c.clockwise);
        f.image.setFillAmount(c.amount);
        const auto& s = f.Build();
        EXPECT_NEAR(TriangleArea(s), 10000.0 * c.amount, 1.0);
        EXPECT_TRUE(Covers(s, c.inside));
        EXPECT_FALSE(Covers(s, c.outside));
        for (const UIVertex& v : s.vertices()) {  // the texture follows the position
            EXPECT_NEAR(v.uv0.x, v.position.x / 100, 1e-5f);
            EXPECT_NEAR(v.uv0.y, v.position.y / 100, 1e-5f);
        }
    }
}

TEST(ImageMeshTest, FillEndsAndBadSettings) {
    ImageFixture f({100, 100});
    f.image.setType(Image::Type::Filled);
    f.image.setFillAmount(0);
    EXPECT_EQ(f.Build().currentVertCount(), 0);
    f.image.setFillAmount(7);  // clamped
    EXPECT_EQ(f.image.fillAmount(), 1.0f);
    EXPECT_NEAR(TriangleArea(f.Build()), 10000.0, 1e-2);
    f.image.setFillAmount(std::nanf(""));
    EXPECT_EQ(f.image.fillAmount(), 0.0f);
    EXPECT_THROW(f.image.setFillOrigin(4), ArgumentOutOfRangeError);

    EXPECT_THROW(SpriteOf({40, 0, 32, 32}), ArgumentError);
    EXPECT_THROW(SpriteOf({0, 0, 8, 8}, {5, 0, 5, 0}), ArgumentError);
    EXPECT_THROW(SpriteOf({0, 0, 8, 8}, {}, 0), ArgumentError);
}

TEST(ImageMeshTest, RawImageShowsItsUVRectAndModifiersChangeTheMesh) {
    struct Flatten : Component, MeshModifier {
        void ModifyMesh(VertexStream& stream) override {
            for (int i = 0; i < stream.currentVertCount(); ++i)
                stream.vertex(i).position.y = 0;
        }
    };
    SceneObject object("Raw");
    RectOf(object).setSizeDelta({10, 10});
    auto& raw = *object.AddComponent<RawImage>();
    raw.setUVRect({0, 0.5f, 0.25f, 0.5f});
    VertexStream stream;
    raw.Rebuild(stream);
    EXPECT_EQ(stream.vertices()[0].uv0, Vector2(0, 0.5f));
    EXPECT_EQ(stream.vertices()[2].uv0, Vector2(0.25f, 1));
    EXPECT_EQ(stream.vertices()[2].position, Vector3(5, 5, 0));
    EXPECT_FALSE(raw.verticesDirty());

    auto& flatten = *object.AddComponent<Flatten>();
    raw.Rebuild(stream);
    EXPECT_EQ(stream.vertices()[2].position, Vector3(5, 0, 0));
    flatten.setEnabled(false);
    raw.Rebuild(stream);
    EXPECT_EQ(stream.vertices()[2].position, Vector3(5, 5, 0));
    EXPECT_THROW(stream.vertex(4), IndexOutOfRangeError);
}

}  // namespace
}  // namespace engine::testing
