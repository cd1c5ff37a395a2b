/*
 * Draws UI canvases through the real render device and checks the pixels that layout, sprites,
 * masks, text and effects produce. A test calls Start() for a screen of its size, adds objects
 * under the canvas, then calls Draw() or runs a frame and reads the result back. Coordinates count
 * from the lower-left corner with y upwards, in the boxes as in the pixels. Single pixels pin down
 * the places that matter, and golden pictures compare whole frames with some tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// Mid grey, read back as about 128 per channel, so an undrawn spot differs from the black, white
// and pure colours that the tests draw.
const Color kBackground(0.5f, 0.5f, 0.5f, 1.0f);

// A screen of a chosen size with an overlay canvas, drawn through the real device.
class CanvasRenderTest : public ::testing::Test {
  protected:
    // May be called several times in one test. Each call replaces the engine, and with it the
    // device and the canvas, so references to objects made before the call must not be used after
    // it.
    void Start(int width, int height) {
        LaunchSettings settings = FixedStepSettings(30);
        settings.screenWidth = width;
        settings.screenHeight = height;
        // Assigning a new engine alone would construct it while the old one is still alive, since
        // the old one is released only afterwards.
        engine_.reset();
        engine_ = std::make_unique<Engine>(settings);
        device_ = &RenderDevice::Current();
        canvas_ = SceneObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
        RectOf(*canvas_);
    }
    void TearDown() override { engine_.reset(); }

    // A child rectangle anchored and sized as given.
    UIRect& Place(SceneObject& object, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                  Vector2 sizeDelta, Vector2 position) {
        UIRect& rect = RectOf(object);
        // Anchors are fractions of the parent's rectangle, so the parent is set before the layout
        // values that depend on it.
        rect.SetParent(&parent, false);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.setPivot(pivot);
        rect.setSizeDelta(sizeDelta);
        rect.setAnchoredPosition(position);
        return rect;
    }
    // An image at (x, y) of w × h pixels from the lower-left corner of `parent` (the canvas by default).
    Image& Box(const char* name, Rect area, Color color, Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name);
        Place(*object, parent ? *parent : canvas_->transform(), {0, 0}, {0, 0}, {0, 0}, area.size(),
              area.position());
        Image& image = *object->AddComponent<Image>();
        image.setColor(color);
        return image;
    }
    // Draws the canvases alone over kBackground. The frame runs first, so that objects and layout
    // are up to date; what it drew itself is then cleared away. A test that needs a camera's
    // picture must run a frame instead, because this clear would remove it.
    void Draw() {
        engine_->RunFrame();
        RenderTargetHandle screen = device_->ScreenTarget();
        device_->SetRenderTarget(screen);
        device_->Clear(ClearFlags::ColorAndDepth, kBackground);
        CanvasRenderer::Of(*engine_).Render(*device_, screen);
    }
    std::array<int, 4> Pixel(int x, int y) { return PixelAt(device_->ScreenTarget(), x, y); }
    std::array<int, 4> PixelAt(RenderTargetHandle target, int x, int y) {
        // Reads a rectangle of one pixel, which comes back as four bytes: red, green, blue and
        // alpha.
        const auto p = device_->ReadPixels(target, {x, y, 1, 1});
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares the screen with a small golden picture (written instead when ORVANE_UPDATE_GOLDEN is set),
    // and leaves the frame in the build folder to look at.
    void ExpectGolden(const std::string& name, int tolerance = 8) {
        const PixelImage frame = PixelImage::ReadBack(*device_, device_->ScreenTarget());
        const auto out = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
        std::filesystem::create_directories(out);
        // Written before the comparison, so the picture is there to look at when the comparison
        // fails.
        WritePng(out / (name + ".png"), frame);
        const auto golden =
            std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/engine/ui/golden" / (name + ".png");
        // In this mode the golden file is replaced and nothing is compared, so a pass says nothing
        // about the picture.
        if (std::getenv("ORVANE_UPDATE_GOLDEN")) {
            WritePng(golden, frame);
            return;
        }
        std::ifstream in(golden, std::ios::binary);
        // A fatal check inside a helper leaves only the helper; the calling test goes on with its
        // next statement.
        ASSERT_TRUE(in) << "no golden picture " << golden;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // Brought to four channels, so that index i means the same pixel and channel in both
        // pictures.
        const PixelImage expected = DecodePng(bytes).WithChannels(4);
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        // Counts channels, not pixels, that differ by more than the tolerance.
        int off = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); ++i)
            off += std::abs(frame.pixels[i] - expected.pixels[i]) > tolerance;
        // Up to one channel in 200 may be off: a 64×48 frame has 12288 channels, so 61 are
        // allowed.
        EXPECT_LE(off, static_cast<int>(frame.pixels.size() / 200))
            << name << ": channels off the golden picture";
    }

    std::unique_ptr<Engine> engine_;
    // Both pointers refer to things that go with engine_, and are set again by each Start().
    RenderDevice* device_ = nullptr;
    SceneObject* canvas_ = nullptr;
};

TEST_F(CanvasRenderTest, AnchoredAndStretchedRectsAtTwoScreenSizes) {
    for (const auto& [width, height] : {std::pair{64, 48}, std::pair{96, 64}}) {
        SCOPED_TRACE(width);
        Start(width, height);
        SceneObject* panel = SceneObject::Create("Panel");
        // With anchors at opposite corners the size is the parent's plus sizeDelta, so -8 leaves a
        // margin of 4 on every side: on 64×48 the panel covers (4, 4) to (60, 44).
        Place(*panel, canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {0, 0});
        panel->AddComponent<Image>()->setColor(Color(1, 0, 0, 1));
        SceneObject* corner = SceneObject::Create("Corner");
        // Anchor and pivot are both the upper-right corner, so the box follows that corner at
        // either screen size. On 64×48 it covers (48, 32) to (58, 42), which puts the sample at
        // width - 7 inside it and the one at width - 17 just to its left.
        Place(*corner, panel->transform(), {1, 1}, {1, 1}, {1, 1}, {10, 10}, {-2, -2});
        corner->AddComponent<Image>()->setColor(Color(0, 0, 1, 1));
        Draw();
        ExpectPixel(Pixel(2, 2), {128, 128, 128, 255}, 2);  // the margin
        ExpectPixel(Pixel(5, 5), {255, 0, 0, 255}, 2);
        ExpectPixel(Pixel(width - 7, height - 7), {0, 0, 255, 255}, 2);  // 2 in from the panel's corner
        ExpectPixel(Pixel(width - 17, height - 7), {255, 0, 0, 255}, 2);
        ExpectPixel(Pixel(width - 3, height - 3), {128, 128, 128, 255}, 2);
        ExpectGolden("rects_" + std::to_string(width) + "x" + std::to_string(height));
    }
}

// Its two flat colours show which part of the sprite a screen pixel was taken from.
std::shared_ptr<Sprite> FramedSprite() {
    // 16×16: a 4-texel green frame round a yellow centre.
    std::vector<Color> texels(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texels[static_cast<std::size_t>(y * 16 + x)] =
                (x < 4 || y < 4 || x >= 12 || y >= 12) ? Color(0, 1, 0, 1) : Color(1, 1, 0, 1);
    auto texture = std::make_shared<Texture2D>(16, 16);
    // Point filtering keeps green and yellow from blending where the sprite is stretched, so the
    // pixels can be compared with pure colours.
    texture->setFilterMode(FilterMode::Point);
    texture->SetPixels(texels);
    Sprite::Settings settings;
    settings.rect = {0, 0, 16, 16};
    // The border equals the painted frame, so the slices are cut exactly where the colour changes.
    settings.border = {4, 4, 4, 4};
    return Sprite::Create(texture, {16, 16}, settings);
}

TEST_F(CanvasRenderTest, ASlicedAndARadialFilledImage) {
    Start(96, 48);
    Image& sliced = Box("Sliced", {4, 8, 48, 32}, Color::white());
    sliced.setSprite(FramedSprite());
    sliced.setType(Image::Type::Sliced);
    Image& radial = Box("Radial", {60, 8, 32, 32}, Color(0, 0, 1, 1));
    radial.setType(Image::Type::Filled);
    radial.setFillMethod(Image::FillMethod::Radial360);
    radial.setFillAmount(0.75f);  // from straight down, clockwise: all but the lower-right quarter
    Draw();
    ExpectPixel(Pixel(5, 9), {0, 255, 0, 255});  // a corner keeps its 4-pixel frame
    ExpectPixel(Pixel(7, 9), {0, 255, 0, 255});
    // This spot tells slicing from plain scaling: stretching 16×16 to 48×32 would make the frame
    // 12 by 8 pixels wide and leave it green here.
    ExpectPixel(Pixel(9, 12), {255, 255, 0, 255});     // just inside the frame
    ExpectPixel(Pixel(28, 24), {255, 255, 0, 255});    // the stretched centre
    ExpectPixel(Pixel(50, 24), {0, 255, 0, 255});      // the right edge
    // The four samples lie in the four quarters round the box's centre at (76, 24).
    ExpectPixel(Pixel(68, 30), {0, 0, 255, 255});      // upper left
    ExpectPixel(Pixel(84, 30), {0, 0, 255, 255});      // upper right
    ExpectPixel(Pixel(68, 14), {0, 0, 255, 255});      // lower left
    ExpectPixel(Pixel(84, 14), {128, 128, 128, 255});  // the lower-right quarter is not filled
    ExpectGolden("sliced_radial");
}

TEST_F(CanvasRenderTest, AMaskedScrollViewShowsOnlyWhatIsInItsViewport) {
    Start(64, 64);
    Image& view = Box("View", {12, 12, 40, 40}, Color(1, 1, 1, 1));
    view.sceneObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = *view.sceneObject().AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::Create("Content");
    // Anchored along the whole top edge with its pivot at the upper left: the width is the view's
    // 40 and the height 120, hanging down from the top of the view.
    UIRect& contentRect = Place(*content, view.transform(), {0, 1}, {1, 1}, {0, 1}, {0, 120}, {0, 0});
    scroll.setContent(&contentRect);
    scroll.setHorizontal(false);
    const Color stripes[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    // Box measures from the content's lower-left corner, so the first stripe, at 80, is the top
    // one and the last, at 0, the bottom one.
    for (int i = 0; i < 3; ++i)
        Box("Stripe", {0, 80.0f - 40.0f * i, 40, 40}, stripes[i], &contentRect);
    Draw();
    ExpectPixel(Pixel(30, 50), {255, 0, 0, 255});     // the first stripe fills the view
    ExpectPixel(Pixel(30, 8), {128, 128, 128, 255});  // the content goes on below, hidden
    // 1 is the top of the content, so 0.75 scrolls down by a quarter of the 80 hidden units. The
    // last 20 units of red then fill y 32 to 52 and the first 20 of green fill 12 to 32.
    scroll.setVerticalNormalizedPosition(0.75f);      // 60 of 80 hidden units: half red, half green
    Draw();
    ExpectPixel(Pixel(30, 45), {255, 0, 0, 255});
    ExpectPixel(Pixel(30, 20), {0, 255, 0, 255});
    ExpectPixel(Pixel(30, 56), {128, 128, 128, 255});  // nothing above the view
    ExpectPixel(Pixel(30, 6), {128, 128, 128, 255});
    ExpectPixel(Pixel(56, 30), {128, 128, 128, 255});
    ExpectGolden("masked_scroll_view");
}

// A white disc on clear texels, 32×32.
std::shared_ptr<Sprite> DiscSprite() {
    std::vector<Color> texels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Measured from the texel's centre to the middle of the texture. The corner texel is
            // 15.5 away on both axes, 480.5 squared, which is outside the radius of 16, or 256
            // squared.
            const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            texels[static_cast<std::size_t>(y * 32 + x)] =
                dx * dx + dy * dy < 256 ? Color::white() : Color(1, 1, 1, 0);
        }
    auto texture = std::make_shared<Texture2D>(32, 32);
    texture->setFilterMode(FilterMode::Point);
    texture->SetPixels(texels);
    Sprite::Settings settings;
    settings.rect = {0, 0, 32, 32};
    return Sprite::Create(texture, {32, 32}, settings);
}

TEST_F(CanvasRenderTest, AMaskClipsToTheShapeOfItsGraphicAndMasksNest) {
    // The children must be clipped alike whether or not the mask's own graphic is drawn.
    for (const bool showMaskGraphic : {false, true}) {
        SCOPED_TRACE(showMaskGraphic);
        Start(64, 64);
        // A round mask over a red square larger than it; inside it, a square mask over the right half
        // whose child is blue.
        Image& round = Box("Round", {0, 0, 64, 64}, Color(0, 1, 0, 1));
        // The mask takes its shape from the sprite: the clear texels in the corners let nothing
        // through, although they belong to the rectangle.
        round.setSprite(DiscSprite());
        round.sceneObject().AddComponent<Mask>()->setShowMaskGraphic(showMaskGraphic);
        // Reaches 8 pixels past the mask on each side, so only the mask can give it its round
        // outline.
        Box("Red", {-8, -8, 80, 80}, Color(1, 0, 0, 1), &round.transform());
        Image& half = Box("Half", {32, 0, 32, 64}, Color(1, 1, 1, 1), &round.transform());
        half.sceneObject().AddComponent<Mask>()->setShowMaskGraphic(false);
        // Starts 40 to the left of its parent, so it spans the whole screen. That (16, 32) stays
        // red shows the inner mask at work, and that the corners stay grey shows the outer one
        // still applies inside it.
        Box("Blue", {-40, 0, 80, 64}, Color(0, 0, 1, 1), &half.transform());
        // Its sample at (3, 3) lies outside the disc, so it would vanish if the mask were still in
        // effect after its children.
        Box("After", {0, 0, 8, 8}, Color(1, 1, 0, 1));  // a sibling after the mask is not masked
        Draw();
        ExpectPixel(Pixel(16, 32), {255, 0, 0, 255});      // inside the disc, left half
        ExpectPixel(Pixel(48, 32), {0, 0, 255, 255});      // inside the disc and the half mask
        ExpectPixel(Pixel(60, 60), {128, 128, 128, 255});  // in the mask's rectangle, outside its disc
        ExpectPixel(Pixel(2, 62), {128, 128, 128, 255});
        ExpectPixel(Pixel(62, 2), {128, 128, 128, 255});
        ExpectPixel(Pixel(3, 3), {255, 255, 0, 255});
        // The golden picture belongs to the variant with the hidden graphic; the other is checked
        // by its pixels alone.
        if (!showMaskGraphic) ExpectGolden("round_mask");
    }
}

// A camera canvas is drawn by its camera, into what the camera draws into, after its scene and hidden by
// what is nearer than its plane; an overlay canvas still covers everything.
TEST_F(CanvasRenderTest, ACameraCanvasDrawsInItsCamerasRenderBehindNearerObjects) {
    Start(64, 64);
    std::ifstream in(std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders/unlit.shader");
    std::stringstream source;
    source << in.rdbuf();
    // Added before the material below looks its shader up by name.
    Shader::Add(Shader::FromSource(source.str(), "unlit.shader"));
    Camera& camera = *SceneObject::Create("Camera")->AddComponent<Camera>();
    camera.transform().setPosition({0, 0, -5});
    camera.setBackgroundColor(kBackground);
    auto& canvas = *canvas_->GetComponent<Canvas>();
    canvas.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&camera);
    // From a camera at z = -5 this puts the canvas at z = -1, behind the quad at z = -2.
    canvas.setPlaneDistance(4);
    Box("Left", {0, 0, 32, 64}, Color(0, 0, 1, 1));
    // Three units from the camera, in front of the canvas's plane: the upper half of the view.
    SceneObject* quad = SceneObject::Create("Quad");
    quad->transform().setPosition({0, 1, -2});
    auto* renderer = quad->AddComponent<MeshRenderer>();
    // Two units high round y = 1, so its lower edge lies on the middle line of the view and the
    // canvas stays visible below it.
    renderer->setMesh(PrimitiveMeshes::Quad({4, 2}));
    auto red = std::make_shared<Material>(Shader::Find("Orvane/Unlit"));
    red->SetColor("_Color", Color::red());
    renderer->setSharedMaterial(red);
    // This second canvas keeps its default mode, which makes it the overlay of the test.
    SceneObject* hud = SceneObject::Create("Hud");
    hud->AddComponent<Canvas>();
    RectOf(*hud);
    Box("Corner", {56, 0, 8, 8}, Color(1, 1, 0, 1), &hud->transform());

    // A whole frame, not Draw(), because the camera has to render the scene and its canvas
    // together.
    engine_->RunFrame();
    const RenderTargetHandle screen = device_->ScreenTarget();
    ExpectPixel(PixelAt(screen, 16, 16), {0, 0, 255, 255}, 3);      // the canvas
    ExpectPixel(PixelAt(screen, 16, 48), {255, 0, 0, 255}, 3);      // the quad before it
    ExpectPixel(PixelAt(screen, 48, 16), {128, 128, 128, 255}, 3);  // the background
    ExpectPixel(PixelAt(screen, 60, 4), {255, 255, 0, 255}, 3);     // the overlay over all
    ExpectGolden("camera_canvas");

    // The same size as the screen, so the same coordinates can be checked in it.
    auto texture = std::make_shared<RenderTexture>(64, 64, 24);
    camera.setTargetTexture(texture);
    engine_->RunFrame();
    ExpectPixel(PixelAt(texture->target(), 16, 16), {0, 0, 255, 255}, 3);
    // The overlay belongs to the screen, not to a camera, so the yellow corner seen above must be
    // missing here.
    ExpectPixel(PixelAt(texture->target(), 60, 4), {128, 128, 128, 255}, 3);  // the overlay is not in it
}

TEST_F(CanvasRenderTest, ChineseAndEnglishTextWrappedWithRichTextColour) {
    Start(128, 64);
    SceneObject* label = SceneObject::Create("Label");
    Place(*label, canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {0, 0});
    Text& text = *label->AddComponent<Text>();
    text.setFontSize(14);
    text.setColor(Color::white());
    text.setText(
        "Hello \u4e16\u754c, <color=#ff3030>\u7ea2\u8272 red</color> words wrap \u4e2d\u6587\u6362\u884c");
    Draw();
    // The label is 120 pixels wide, the screen less its margins, and the text has to wrap to fit.
    EXPECT_GE(text.cachedTextGenerator().lineCount(), 2);
    // Red glyph pixels exist, and only where the red characters are.
    const PixelImage frame = PixelImage::ReadBack(*device_, device_->ScreenTarget());
    int red = 0, white = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.row(y) + x * 4;
            // Each test adds 0 or 1. Blended pixels at the glyph edges can miss both thresholds,
            // so the checks below ask for minimum counts, not exact ones.
            red += p[0] > 200 && p[1] < 90 && p[2] < 90;
            white += p[0] > 220 && p[1] > 220 && p[2] > 220;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 60);
    // Differences of up to 24 per channel are accepted, three times the default, since glyph edges
    // are blended.
    ExpectGolden("text_cjk_latin", 24);
}

TEST_F(CanvasRenderTest, OutlineAndShadow) {
    Start(64, 32);
    Image& boxed = Box("Outlined", {8, 8, 16, 16}, Color::white());
    Outline& outline = *boxed.sceneObject().AddComponent<Outline>();
    outline.setEffectColor(Color(0, 0, 0, 1));
    // The outline extends 2 pixels beyond the box's 8 to 24. Pixels 7 and 24 are therefore just
    // outside the box and black, while 5 is past the line.
    outline.setEffectDistance({2, 2});
    Image& shadowed = Box("Shadowed", {40, 12, 12, 12}, Color::white());
    Shadow& shadow = *shadowed.sceneObject().AddComponent<Shadow>();
    shadow.setEffectColor(Color(0, 0, 0, 1));
    // A negative y is downwards. The shadow covers (43, 9) to (55, 21), so (53, 10) is in it but
    // not in the box. It falls to one side only, which leaves (38, 22) grey.
    shadow.setEffectDistance({3, -3});
    Draw();
    ExpectPixel(Pixel(15, 15), {255, 255, 255, 255});
    for (const auto& [x, y] : {std::pair{7, 15}, std::pair{24, 15}, std::pair{15, 7}, std::pair{15, 24}})
        ExpectPixel(Pixel(x, y), {0, 0, 0, 255});  // a 2-pixel black line round the box
    ExpectPixel(Pixel(5, 15), {128, 128, 128, 255});
    ExpectPixel(Pixel(53, 10), {0, 0, 0, 255});  // the shadow, down and right
    ExpectPixel(Pixel(41, 22), {255, 255, 255, 255});
    ExpectPixel(Pixel(38, 22), {128, 128, 128, 255});
    ExpectGolden("outline_shadow");
}

TEST_F(CanvasRenderTest, OneAtlasIsOneDrawAndOnlyAChangedCanvasIsBatchedAgain) {
    Start(64, 64);
    // All the sprites are cut from this one texture, which is what lets a hundred images share a
    // draw call.
    auto atlas = std::make_shared<Texture2D>(32, 32);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) {
        Sprite::Settings settings;
        // The four quarters of the atlas: i = 3 gives the one that starts at (16, 16).
        settings.rect = {16.0f * (i % 2), 16.0f * (i / 2), 16, 16};
        sprites.push_back(Sprite::Create(atlas, {32, 32}, settings));
    }
    std::vector<Image*> images;
    for (int i = 0; i < 100; ++i) {
        images.push_back(&Box("Cell", {static_cast<float>(i % 10) * 6, static_cast<float>(i / 10) * 6, 6, 6},
                              Color::white()));
        images.back()->setSprite(sprites[static_cast<std::size_t>(i % 4)]);
    }
    SceneObject* other = SceneObject::Create("Other");
    // A second canvas that stays untouched, to show that a change in the first does not batch it
    // again.
    other->AddComponent<Canvas>()->setSortingOrder(1);
    RectOf(*other);
    Box("OtherBox", {0, 0, 10, 10}, Color::white(), &other->transform());
    engine_->RunFrame();  // the pipeline draws the canvases
    // A reference, so the checks after each later frame read new numbers. The counts are per frame
    // and do not add up.
    const auto& stats = CanvasRenderer::Of(*engine_).statistics();
    EXPECT_EQ(stats.drawCalls, 2);  // one per canvas
    EXPECT_EQ(stats.canvasesBatched, 2);
    engine_->RunFrame();                  // the pipeline draws the canvases
    EXPECT_EQ(stats.canvasesBatched, 0);  // nothing changed
    EXPECT_EQ(stats.meshesFilled, 0);
    // One changed image fills one mesh again and batches only its own canvas; the other 99 meshes
    // and the second canvas are kept.
    images[42]->setColor(Color(1, 0, 0, 1));
    engine_->RunFrame();  // the pipeline draws the canvases
    EXPECT_EQ(stats.canvasesBatched, 1);
    EXPECT_EQ(stats.meshesFilled, 1);
}

TEST_F(CanvasRenderTest, ThePipelineDrawsTheCanvasesOverTheScreenEveryFrame) {
    Start(32, 32);
    Box("Box", {8, 8, 16, 16}, Color(0, 1, 0, 1));
    // Draw() is left out on purpose of this check, since it would replace the black of the frame
    // with kBackground.
    engine_->RunFrame();  // no camera: the screen is cleared, then the canvas drawn
    ExpectPixel(Pixel(16, 16), {0, 255, 0, 255});
    ExpectPixel(Pixel(2, 2), {0, 0, 0, 255});
}

TEST_F(CanvasRenderTest, AGraphicWithItsOwnMaterialDrawsWithIt) {
    Start(32, 32);
    // The program multiplies vertex colour, tint and texture. The texture defaults to white, so an
    // image without a sprite shows its vertex colour times the tint: white times blue is blue.
    auto shader = Shader::FromSource(R"(#shader "Test/UI Tint"
#property _Tint color 1 1 1 1
#property _MainTex texture white
#pass "UI"
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest Always
#cull off
#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec4 v_color;
out vec2 v_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
void main() {
    v_color = a_Color;
    v_uv = a_TexCoord0;
    gl_Position = _WorldToClip * (_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
uniform vec4 _Tint;
uniform sampler2D _MainTex;
void main() { o_color = v_color * _Tint * texture(_MainTex, v_uv); }
)");
    auto material = std::make_shared<Material>(shader);
    material->SetColor("_Tint", Color(0, 0, 1, 1));
    Image& tinted = Box("Tinted", {4, 4, 10, 10}, Color::white());
    tinted.setMaterial(material);
    Box("Plain", {18, 4, 10, 10}, Color(0, 1, 0, 1));
    Draw();
    ExpectPixel(Pixel(8, 8), {0, 0, 255, 255});   // the material's tint
    ExpectPixel(Pixel(22, 8), {0, 255, 0, 255});  // the default program again after it
    // Images with different materials cannot share a draw call, so this single canvas needs two.
    EXPECT_EQ(CanvasRenderer::Of(*engine_).statistics().drawCalls, 2);
}

}  // namespace
}  // namespace engine::testing
