/*
 * Draws widgets and floating numbers with the packaged resources on tiny screens and judges the
 * pixels read back. A test calls Start first, which builds a fresh engine, then places objects.
 * The UI tests use DrawUI to advance time and draw the canvas over a flat grey, while the floating
 * number test reads what the scene camera drew. Colours are compared with tolerances, at points
 * worked out from the layout, against the source texture or against the mirrored pixel. Each
 * picture is also saved enlarged for viewing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/package.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"
#include "ui/hud_art_config.h"
#include "ui/hud_floating_numbers.h"
#include "ui/mirror_image.h"
#include "ui/number_scroll.h"
#include "ui/ui_line_chart.h"
#include "ui/ui_types.h"

namespace orvane {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Pixel = std::array<int, 4>;

const std::filesystem::path kResources = std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources";
// Reads back as about 128 in each colour channel, which is the value the tests take to mean that
// nothing was drawn there.
const Color kBackground(0.5f, 0.5f, 0.5f, 1.0f);

// The package's widgets drawn through the real device on a small screen and read back.
class WidgetsRenderTest : public ::testing::Test {
  protected:
    // Can be called several times in one test, as the mirror test does for each case. The old
    // engine is destroyed before the next is built, and canvas_ is cleared with it, since
    // otherwise Canvas() would hand out an object of the old scene. The device pointer is fetched
    // again once the new engine exists.
    void Start(int width, int height) {
        RegisterUITypes();  // so the package's widget settings assets can be read by type name
        canvas_ = nullptr;
        engine_.reset();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.screenWidth = width;
        settings.screenHeight = height;
        settings.resourcesFolder = kResources.string();
        engine_ = std::make_unique<engine::Engine>(settings);
        device_ = &engine::RenderDevice::Current();
    }
    void TearDown() override { engine_.reset(); }

    // Created on first use and then shared by everything placed until the next Start, so a test
    // that places no UI has no canvas.
    SceneObject& Canvas() {
        if (!canvas_) {
            canvas_ = SceneObject::Create("Canvas");
            canvas_->AddComponent<engine::Canvas>();
            engine::RectOf(*canvas_);
        }
        return *canvas_;
    }
    // A UI object at (x, y) of w × h pixels from the screen's lower-left corner, pivot at its lower left.
    SceneObject& Place(const char* name, engine::Rect area, Vector2 pivot = {0, 0}) {
        SceneObject* object = SceneObject::Create(name);
        engine::UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&Canvas().transform(), false);
        // With both anchors on the parent's lower-left corner, the size delta is the size in
        // pixels and the anchored position is measured from that corner.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.setPivot(pivot);
        rect.setSizeDelta(area.size());
        // The anchored position locates the pivot, not the corner, so the pivot's share of the
        // size is added. An area at 8 that is 32 wide with pivot 0.5 gets 8 + 16 = 24 and still
        // covers 8 to 40.
        rect.setAnchoredPosition(area.position() + Vector2::Scale(area.size(), pivot));
        return *object;
    }
    // The frames run first so that widgets update and time passes. The screen is then cleared,
    // which discards whatever those frames drew, and the canvas is rendered alone; the pixels
    // therefore show the UI over kBackground and nothing else.
    PixelImage DrawUI(int frames = 1) {
        engine_->RunFrames(frames);
        const auto screen = device_->ScreenTarget();
        device_->SetRenderTarget(screen);
        device_->Clear(engine::ClearFlags::ColorAndDepth, kBackground);
        engine::CanvasRenderer::Of(*engine_).Render(*device_, screen);
        return PixelImage::ReadBack(*device_, screen);
    }
    // Leaves the frame, four times enlarged, in the build folder to look at.
    static void Save(const PixelImage& small, const std::string& name) {
        const auto folder = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output/widgets";
        std::filesystem::create_directories(folder);
        PixelImage large{small.width * 4, small.height * 4, small.channels, {}};
        large.pixels.resize(static_cast<std::size_t>(large.width) * large.height * large.channels);
        // Each source pixel becomes a 4 × 4 block without blending: the large pixel (5, 9) copies
        // the small pixel (1, 2).
        for (int y = 0; y < large.height; ++y)
            for (int x = 0; x < large.width; ++x)
                for (int c = 0; c < small.channels; ++c)
                    large.row(y)[x * small.channels + c] = small.row(y / 4)[(x / 4) * small.channels + c];
        engine::WritePng(folder / (name + ".png"), large);
    }
    // A pixel counted from the bottom-left, as the layout counts.
    static Pixel At(const PixelImage& image, int x, int y) {
        // Image rows run from the top, so y is flipped: in a 64 pixel high image, y = 55 is row 8.
        // The step of 4 bytes requires a four-channel image.
        const std::uint8_t* p = image.row(image.height - 1 - y) + static_cast<std::size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue only. Alpha is ignored, so the fourth number in an expected
    // pixel has no effect.
    static bool Near(Pixel a, Pixel b, int tolerance) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
    static void ExpectNear(Pixel actual, Pixel expected, int tolerance, const char* what) {
        EXPECT_TRUE(Near(actual, expected, tolerance))
            << what << ": " << actual[0] << "," << actual[1] << "," << actual[2] << " for " << expected[0]
            << "," << expected[1] << "," << expected[2];
    }
    // Brought to four channels so that callers can step 4 bytes per texel whatever the file
    // stores.
    static PixelImage ReadPng(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return engine::DecodePng(bytes).WithChannels(4);
    }

    // Owns the scene. The two raw pointers below are borrowed and are good only until the engine
    // is reset.
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderDevice* device_ = nullptr;
    SceneObject* canvas_ = nullptr;
};

TEST_F(WidgetsRenderTest, LineChartDrawsItsLineOverAGradedFill) {
    Start(64, 64);
    SceneObject& object = Place("Chart", {4, 4, 56, 56});
    object.AddComponent<engine::Image>();
    auto* chart = object.AddComponent<CUILineChart>();
    chart->Init(13.0f, 2.0f, 8);
    chart->amplitude = 10.0f;
    chart->fillAreaColor = true;
    chart->lineColor = Color(1, 1, 1, 1);
    chart->fillColor0 = Color(1, 0.5f, 0, 1);        // orange at the top
    chart->fillColor1 = Color(0.1f, 0.2f, 0.8f, 1);  // blue at the baseline
    // The points lie 13 pixels apart and each unit is 10 pixels high, so the peak, value 5 at
    // index 3, is at x = 39, y = 50 inside the chart. The checks below add the chart's own offset
    // of 4.
    chart->SetData(std::vector<float>{1, 3, 2, 5, 4});
    const PixelImage frame = DrawUI();
    Save(frame, "line_chart");

    ExpectNear(At(frame, 4 + 39, 4 + 51), {255, 255, 255, 255}, 8, "the line above the peak");
    ExpectNear(At(frame, 4 + 39, 4 + 1), {33, 56, 199, 255}, 16, "the fill at the baseline");
    ExpectNear(At(frame, 4 + 39, 4 + 44), {232, 123, 30, 255}, 20, "the fill near the top");
    // The value at index 1 is 3, so the curve is at 30 here and 40 is clear of it and its line.
    ExpectNear(At(frame, 4 + 13, 4 + 40), {128, 128, 128, 255}, 2, "above the curve");
    // The gradient spans the height of the highest point, not of the curve at this x. At 10 of 50
    // red is about 0.1 + 0.9 × 0.2 = 0.28, or 71. Scaled to the local height of 20 it would be
    // halfway, about 140, and fail the upper bound.
    const Pixel middle = At(frame, 4 + 26, 4 + 10);  // 1/5 of the way up
    EXPECT_GT(middle[0], 33);
    EXPECT_LT(middle[0], 120);
    ExpectNear(At(frame, 62, 30), {128, 128, 128, 255}, 2, "right of the chart");
}

TEST_F(WidgetsRenderTest, RollingCounterShowsTheStripBetweenTwoDigitsMidRoll) {
    Start(64, 32);
    auto strip = engine::Package::Load<engine::Texture2D>("ui/digit_strip");
    ASSERT_TRUE(strip);
    const PixelImage stripPixels = ReadPng(kResources / "ui/digit_strip.png");
    SceneObject* holder = SceneObject::Create("Counter");
    // Kept inactive until all three images are in the list, so the counter first becomes active
    // with its wheels complete.
    holder->SetActive(false);
    auto* counter = holder->AddComponent<NumberScroll>();
    for (int i = 0; i < 3; ++i) {  // 16 × 20 pixels each: one strip texel per pixel
        // Index 0 is the rightmost wheel, at x = 48, then 32 and 16, so the list runs from units
        // to hundreds.
        SceneObject& digit = Place("Digit", {48.0f - 16.0f * static_cast<float>(i), 6, 16, 20});
        auto* image = digit.AddComponent<engine::RawImage>();
        image->setTexture(strip);
        counter->numImages.emplace_back(image);
    }
    holder->SetActive(true);
    DrawUI();
    counter->SetNumber(250, 1.0f);
    // 20 frames at 60 per second are a third of the one-second roll, so the wheels that move are
    // caught on the way.
    const PixelImage frame = DrawUI(20);
    Save(frame, "number_scroll_mid_roll");
    EXPECT_FALSE(counter->IsComplete());

    // Every wheel shows the strip from its texture rectangle: the ones at 0, the tens and hundreds between
    // cells, part of one digit above part of the next.
    for (int wheel = 0; wheel < 3; ++wheel) {
        const float y = counter->numImages[static_cast<std::size_t>(wheel)]->uvRect().y;
        int matching = 0;
        for (int py = 0; py < 20; ++py) {
            for (int px = 0; px < 16; ++px) {
                // The strip is 11 cells of 20 texels, so one screen row advances v by 1/220. The
                // half samples the pixel's centre, and dropping the whole part below follows the
                // strip as it repeats past its end.
                const float v = y + (static_cast<float>(py) + 0.5f) / 20.0f / 11.0f;
                const float wrapped = v - std::floor(v);
                // v grows upward while image rows count from the top. With y = 0 and py = 0, v is
                // 0.5/220, giving 219.5 and so row 219, the last. The clamp keeps a v of exactly 0
                // from giving 220.
                const int row = std::clamp(static_cast<int>((1.0f - wrapped) * 220.0f), 0, 219);
                const std::uint8_t* texel = stripPixels.row(row) + px * 4;
                matching +=
                    Near(At(frame, 48 - 16 * wheel + px, 6 + py), {texel[0], texel[1], texel[2], 255}, 60);
            }
        }
        // A wheel has 16 × 20 = 320 pixels, so at most 20 may differ from the strip.
        EXPECT_GE(matching, 300) << "wheel " << wheel << " at " << y;
    }
    const float tens = counter->numImages[1]->uvRect().y;
    // The offsets fall as the digit rises, so a tens wheel on its way from 0 to 5 lies strictly
    // between these two.
    EXPECT_LT(tens, NumberScroll::Number::YList[0]);
    EXPECT_GT(tens, NumberScroll::Number::YList[5]);
    EXPECT_NE(std::fmod(tens * 11.0f, 1.0f), 0.0f);  // not on a cell boundary: two digits in view
}

TEST_F(WidgetsRenderTest, MirrorModesDrawPixelSymmetricPictures) {
    struct Case {
        MirrorType type;
        const char* name;
        bool aboutX, aboutY;
    };
    const Case cases[] = {{MirrorType::Horizontal, "mirror_horizontal", true, false},
                          {MirrorType::Vertical, "mirror_vertical", false, true},
                          {MirrorType::Quarter, "mirror_quarter", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(48, 48);
        auto strip = engine::Package::Load<engine::Texture2D>("ui/digit_strip");
        engine::Sprite::Settings settings;
        settings.rect = {0, 40, 16,
                         20};  // the cell of the digit 7 (from the bottom: 9, 8, 7): no symmetry of its own
        auto sprite = engine::Sprite::Create(strip, {16, 220}, settings);
        // The area covers 8 to 39 on a 48 pixel screen, centred on it, so the mirror partner of
        // pixel x is 47 - x: 8 pairs with 39.
        SceneObject& object = Place("Mirrored", {8, 8, 32, 32}, {0.5f, 0.5f});
        auto* image = object.AddComponent<engine::Image>();
        image->setSprite(sprite);
        object.AddComponent<MirrorImage>()->_mirrorType = c.type;
        const PixelImage frame = DrawUI();
        Save(frame, c.name);
        // A blank picture would count as symmetric too, so the pixels that differ from the
        // background are counted alongside the mismatches.
        int asymmetric = 0, drawn = 0;
        for (int y = 8; y < 40; ++y) {
            for (int x = 8; x < 40; ++x) {
                const Pixel p = At(frame, x, y);
                drawn += !Near(p, {128, 128, 128, 255}, 2);
                if (c.aboutX) asymmetric += !Near(p, At(frame, 47 - x, y), 3);
                if (c.aboutY) asymmetric += !Near(p, At(frame, x, 47 - y), 3);
            }
        }
        EXPECT_EQ(asymmetric, 0);
        // More than half of the 32 × 32 area must be covered.
        EXPECT_GT(drawn, 32 * 32 / 2);
        // The digit's white strokes show, so the picture is not a plain fill that is trivially symmetric.
        int white = 0;
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 40; ++x)
                white += Near(At(frame, x, y), {255, 255, 255, 255}, 60);
        EXPECT_GT(white, 20);
    }
}

TEST_F(WidgetsRenderTest, BurstOfFloatingNumbersOverUnitsInTheScene) {
    Start(160, 96);
    auto* camera = SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform().setPosition({0, 1, -6});
    camera->setBackgroundColor(Color(0.1f, 0.15f, 0.25f, 1));
    auto grey = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
    // Comes out near 115 in each channel, too dark and too neutral to pass any of the colour tests
    // below, so the cubes cannot be counted as digits.
    grey->SetColor("_Color", Color(0.45f, 0.45f, 0.45f, 1));
    const float unitsX[] = {-3.5f, 0.0f, 3.5f};
    for (float x : unitsX) {
        SceneObject* unit = SceneObject::Create("Unit");
        unit->transform().setPosition({x, 0, 0});
        auto* renderer = unit->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube(0.8f));
        renderer->setSharedMaterial(grey);
    }
    auto config = engine::Package::Load<HudArtConfig>("fonts/hud_art");
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->material);  // the packaged one, over the packaged sheet
    auto* numbers = SceneObject::Create("Numbers")->AddComponent<HudFloatingNumbers>();
    numbers->faceCamera = camera;
    numbers->transform().setLocalScale({2, 2, 2});  // glyphs twice their sheet size, to read on a tiny screen
    numbers->Init(config);
    numbers->Show(Vector3(unitsX[0], 0.8f, 0), 120, "crit");
    numbers->Show(Vector3(unitsX[1], 0.8f, 0), 35, "hurt");
    numbers->Show(Vector3(unitsX[2], 0.8f, 0), 48, "addhp");
    engine_->RunFrames(10);
    // Shown later and close to the middle unit's number, so that two numbers of different ages
    // overlap in time: at the readback the first three have run 22 frames and this one 12.
    numbers->Show(Vector3(unitsX[1] + 0.3f, 0.5f, -0.1f), 7, "skillhurt");
    engine_->RunFrames(12);
    EXPECT_EQ(numbers->activeCount(), 4);
    // Read directly from the screen, because DrawUI would clear the scene the camera has just
    // drawn.
    const PixelImage frame = PixelImage::ReadBack(*device_, device_->ScreenTarget());
    Save(frame, "floating_numbers");

    // Each family's colour shows above its unit, in the upper half of the picture, and nowhere else.
    struct Family {
        const char* name;
        bool (*is)(Pixel);
        int fromX, toX;
    };
    // No pixel can satisfy two of these tests. Green separates red from the others, blue separates
    // white from yellow, and red separates healing green from both. The x ranges follow the units
    // from left to right; yellow's is wider, taking in the left and the middle.
    const Family families[] = {
        {"critical red", [](Pixel p) { return p[0] > 180 && p[1] < 110 && p[2] < 110; }, 0, 60},
        {"hurt white", [](Pixel p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }, 60, 100},
        {"skill yellow", [](Pixel p) { return p[0] > 180 && p[1] > 150 && p[2] < 110; }, 0, 100},
        {"healing green", [](Pixel p) { return p[1] > 150 && p[0] < 140 && p[2] < 140; }, 100, 160}};
    for (const Family& f : families) {
        int found = 0, elsewhere = 0;
        // The condition selects which of the two counters is incremented. Since At counts from the
        // bottom, y > 40 means the upper part of the picture.
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 160; ++x)
                if (f.is(At(frame, x, y))) (x >= f.fromX && x < f.toX && y > 40 ? found : elsewhere)++;
        EXPECT_GT(found, 20) << f.name;
        EXPECT_EQ(elsewhere, 0) << f.name;
    }

    engine_->RunFrames(60);  // every motion has ended: labels and glyphs are back in their pools
    EXPECT_EQ(numbers->activeCount(), 0);
    EXPECT_EQ(numbers->glyphPool()->PooledCount("r_1"), 50u);
    // One label for each Show: all four were active together, so none had come back to be used
    // again.
    EXPECT_EQ(numbers->labelsCreated(), 4u);
}

}  // namespace
}  // namespace orvane
