#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/mask.h"
#include "engine/ui/polygon_collider_2d.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"
#include "ui/c_text.h"
#include "ui/c_text_animation.h"
#include "ui/canvas_sorting_sync.h"
#include "ui/cicrle_mask.h"
#include "ui/empty4_raycast.h"
#include "ui/guide_hollow.h"
#include "ui/mul_selectable_button.h"
#include "ui/mul_selectable_button_item.h"
#include "ui/non_rectangular_button_image.h"
#include "ui/pointer_checker.h"
#include "ui/scroll_child_view.h"
#include "ui/text_style_presets.h"
#include "ui/toggle_group_helper.h"
#include "ui/toggle_helper.h"
#include "ui/ui_effect.h"

namespace orvane {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
using Rgba = std::array<int, 4>;

const Color kBackground(0.5f, 0.5f, 0.5f, 1.0f);

// Widgets on an overlay canvas drawn through the real device with the package's shaders; each picture is
// left in the build folder (render-output/widgets) to look at.
class WidgetPictureTest : public ::testing::Test {
  protected:
    void Start(int width, int height) {
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.screenWidth = width;
        settings.screenHeight = height;
        settings.resourcesFolder = (std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources").string();
        engine_ = std::make_unique<engine::Engine>(settings);
        device_ = &engine::RenderDevice::Current();
        canvas_ = SceneObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas_);
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override { engine_.reset(); }

    // An object with a rectangle at (x, y) of w × h canvas units from the lower-left corner of `parent`.
    SceneObject& Place(const std::string& name, Rect area, SceneObject* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name);
        engine::UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&(parent ? parent : canvas_)->transform(), false);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setSizeDelta(area.size());
        rect.setAnchoredPosition(area.position());
        return *object;
    }
    engine::Image& Box(const std::string& name, Rect area, Color color, SceneObject* parent = nullptr) {
        auto* image = Place(name, area, parent).AddComponent<engine::Image>();
        image->setColor(color);
        return *image;
    }
    // Runs a frame and draws the canvases over a grey screen; the picture, rows from the top.
    PixelImage Draw() {
        engine_->RunFrame();
        const engine::RenderTargetHandle screen = device_->ScreenTarget();
        device_->SetRenderTarget(screen);
        device_->Clear(engine::ClearFlags::ColorAndDepth, kBackground);
        engine::CanvasRenderer::Of(*engine_).Render(*device_, screen);
        return PixelImage::ReadBack(*device_, screen);
    }
    void Tap(Vector2 p) {
        engine::Input::Of(*engine_).BeginTouch(0, p);
        engine_->RunFrame();
        engine::Input::Of(*engine_).EndTouch(0, p);
        engine_->RunFrame();
    }
    // One pixel, counted from the bottom-left like the screen.
    static Rgba At(const PixelImage& image, int x, int y) {
        const std::uint8_t* p = image.row(image.height - 1 - y) + x * image.channels;
        return {p[0], p[1], p[2], p[3]};
    }
    static void Expect(const PixelImage& image, int x, int y, Rgba expected, int tolerance = 6) {
        const Rgba actual = At(image, x, y);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[c], expected[c], tolerance) << "pixel " << x << "," << y << " channel " << c;
    }
    // Pictures side by side, two dark pixels apart, for a before-and-after.
    static PixelImage SideBySide(const std::vector<PixelImage>& frames) {
        PixelImage out;
        out.height = frames.front().height;
        for (const PixelImage& f : frames)
            out.width += f.width + 2;
        out.width -= 2;
        out.pixels.assign(static_cast<std::size_t>(out.width * out.height * 4), 32);
        int left = 0;
        for (const PixelImage& f : frames) {
            for (int y = 0; y < f.height; ++y)
                std::copy(f.row(y), f.row(y) + f.width * 4, out.row(y) + left * 4);
            left += f.width + 2;
        }
        return out;
    }
    // Written twice as large, pixel for pixel, so that the small frames can be seen in the documentation.
    static void Save(const std::string& name, const PixelImage& image) {
        PixelImage big{image.width * 2, image.height * 2, 4, {}};
        big.pixels.resize(static_cast<std::size_t>(big.width * big.height * 4));
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                std::copy_n(image.row(y / 2) + (x / 2) * 4, 4, big.row(y) + x * 4);
        const auto folder = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output/widgets";
        std::filesystem::create_directories(folder);
        engine::WritePng(folder / (name + ".png"), big);
    }
    static const Rgba kGrey;

    std::unique_ptr<engine::Engine> engine_;
    engine::RenderDevice* device_ = nullptr;
    SceneObject* canvas_ = nullptr;
};

const Rgba WidgetPictureTest::kGrey = {128, 128, 128, 255};

Rgba Bytes(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f), 255};
}

// A 32×32 texture of four coloured quarters, drawn over 48×48 units and cut to a circle.
TEST_F(WidgetPictureTest, CircleMaskCutsTheImageToItsRadius) {
    Start(64, 64);
    PixelImage quarters{32, 32, 4, std::vector<std::uint8_t>(32 * 32 * 4, 255)};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = quarters.row(y) + x * 4;
            p[0] = x < 16 ? 230 : 40;
            p[1] = y < 16 ? 200 : 60;
            p[2] = (x < 16) == (y < 16) ? 40 : 220;
        }
    }
    auto shader = engine::Shader::Find("Orvane/UI Circle Mask");
    ASSERT_TRUE(shader);
    SceneObject& avatar = Place("Avatar", {8, 8, 48, 48});
    auto* image = avatar.AddComponent<engine::RawImage>();
    image->setTexture(engine::Texture2D::FromImage(quarters, false));
    image->setMaterial(std::make_shared<engine::Material>(shader));
    auto* mask = avatar.AddComponent<CicrleMask>();

    const PixelImage whole = Draw();  // radius 0: the largest circle, 16 texels = 24 units
    mask->Radius = 10;                // 10 texels = 15 units
    const PixelImage small = Draw();
    Save("circle_mask", SideBySide({whole, small}));

    EXPECT_EQ(image->material()->GetInt("_Radius"), 10);
    for (const PixelImage* picture : {&whole, &small}) {
        Expect(*picture, 9, 9, kGrey);                  // the image's corner lies outside every circle
        Expect(*picture, 26, 40, {230, 200, 40, 255});  // near the centre, the upper-left quarter
    }
    Expect(whole, 36, 53, {40, 200, 220, 255});  // 21 units from the centre: inside the large circle
    Expect(small, 36, 53, kGrey);                // and outside the small one
    Expect(small, 36, 44, {40, 200, 220, 255});  // 13 units from the centre: inside both
}

// Three tabs of which two may be on, and a panel that shows while the third is on.
TEST_F(WidgetPictureTest, ToggleGroupKeepsTheTwoLatestTabsOnAndAToggleShowsItsPanel) {
    Start(96, 48);
    SceneObject& bar = Place("Tabs", {0, 24, 96, 24});
    auto* group = bar.AddComponent<ToggleGroupHelper>();
    group->max_Active = 2;
    std::vector<engine::Image*> marks;
    for (int i = 0; i < 3; ++i) {
        engine::Image& tab = Box("Tab", {4.0f + 32.0f * i, 2, 24, 20}, Color(0.9f, 0.9f, 0.9f, 1), &bar);
        engine::Image& mark = Box("Mark", {4, 4, 16, 12}, Color(0.1f, 0.6f, 0.2f, 1), &tab.sceneObject());
        auto* toggle = tab.sceneObject().AddComponent<engine::Toggle>();
        toggle->setGraphic(&mark);
        group->toggles.emplace_back(toggle);
        marks.push_back(&mark);
    }
    engine::Image& panel = Box("Panel", {4, 2, 88, 20}, Color(0.2f, 0.3f, 0.9f, 1));
    auto* helper = group->toggles[2]->sceneObject().AddComponent<ToggleHelper>();
    helper->setEnabled(false);  // enabled once set up, as a template would
    helper->actives = {&panel.sceneObject()};
    helper->setEnabled(true);
    const PixelImage started = Draw();  // the first tab on, the panel hidden
    Tap({48, 34});
    Tap({80, 34});  // the group is full: the first tab goes off
    const PixelImage chosen = Draw();
    EXPECT_EQ(group->activeList(), (std::deque<int>{2, 1}));
    Save("toggle_helpers", SideBySide({started, chosen}));

    const Rgba tab = {230, 230, 230, 255}, mark = {26, 153, 51, 255},
               blue = Bytes(Color(0.2f, 0.3f, 0.9f, 1));
    Expect(started, 16, 34, mark);
    Expect(started, 48, 34, tab);
    Expect(started, 48, 10, kGrey);
    Expect(chosen, 16, 34, tab);
    Expect(chosen, 48, 34, mark);
    Expect(chosen, 80, 34, mark);
    Expect(chosen, 48, 10, blue);
}

// A dimmed guide overlay that lets the player press only the button under its hole.
TEST_F(WidgetPictureTest, GuideOverlayPassesOnlyTheClickThroughItsHole) {
    Start(64, 64);
    int playClicks = 0, otherClicks = 0;
    auto AddButton = [&](const char* name, Rect area, Color color, int& clicks) {
        engine::Image& image = Box(name, area, color);
        auto* button = image.sceneObject().AddComponent<engine::Button>();
        button->onClick().Add([&clicks] { ++clicks; });
    };
    AddButton("Play", {24, 24, 16, 16}, Color(0.9f, 0.2f, 0.2f, 1), playClicks);
    AddButton("Other", {4, 4, 16, 16}, Color(0.2f, 0.8f, 0.2f, 1), otherClicks);
    SceneObject& guide = Place("Guide", {0, 0, 64, 64});
    guide.AddComponent<Empty4Raycast>();
    const Color dim(0, 0, 0, 0.6f);
    // The dimming is the game's own art: four panels around the hole.
    Box("Below", {0, 0, 64, 22}, dim, &guide);
    Box("Above", {0, 42, 64, 22}, dim, &guide);
    Box("Left", {0, 22, 22, 20}, dim, &guide);
    Box("Right", {42, 22, 22, 20}, dim, &guide);
    for (const char* panel : {"Below", "Above", "Left", "Right"})
        guide.transform().Find(panel)->sceneObject().GetComponent<engine::Image>()->setRaycastTarget(false);
    SceneObject& hole = Place("Hole", {22, 22, 20, 20}, &guide);
    guide.AddComponent<GuideHollow>()->hollow = &engine::RectOf(hole);

    Tap({10, 10});
    Tap({32, 32});
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(playClicks, 1);
    const PixelImage picture = Draw();
    Save("guide_hollow", picture);
    Expect(picture, 32, 32, {230, 51, 51, 255}, 20);  // seen through the hole (selected: a little dimmer)
    Expect(picture, 12, 12, {20, 82, 20, 255}, 8);    // dimmed
}

// The effect a UIEffect asks for appears once its delay has passed; here game code answers with a star.
TEST_F(WidgetPictureTest, UIEffectAsksForItsEffectAfterItsDelay) {
    Start(48, 48);
    SceneObject& anchor = Place("Anchor", {8, 8, 32, 32});
    Draw();  // the first draw sets the device up, which may take a while
    // The delay runs on real time, whatever the frame steps say.
    auto* effect = anchor.AddComponent<UIEffect>();
    effect->Name = "fx_star";
    effect->delayTime = 0.2f;
    std::vector<std::string> asked;
    effect->UILoad = [&](const std::string& name) {
        asked.push_back(name);
        Box(name, {8, 8, 16, 16}, Color(1, 0.85f, 0.1f, 1), &anchor);
    };
    const PixelImage before = Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const PixelImage after = Draw();
    engine_->RunFrames(30);
    Save("ui_effect", SideBySide({before, after}));
    EXPECT_EQ(asked, std::vector<std::string>{"fx_star"});
    Expect(before, 24, 24, kGrey);
    Expect(after, 24, 24, {255, 217, 26, 255});
}

// The default style table drawn as swatches and names: Chinese presets on the left, English on the right.
TEST_F(WidgetPictureTest, TextPresetsDrawInTheirOwnColours) {
    Start(200, 184);
    StyledTextType presets;
    ASSERT_EQ(presets.TextTypes.size(), 2u);
    for (std::size_t language = 0; language < 2; ++language) {
        const auto& table = presets.TextTypes[language].TextTemplateTypes;
        for (std::size_t i = 1; i < table.size(); ++i) {
            const TextTemplateType& preset = table[i];
            const float x = 100.0f * language, y = 184.0f - 12.0f * static_cast<float>(i) - 2.0f;
            const unsigned rgb = std::stoul(preset.Color, nullptr, 16);
            const Color color(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
                              1);
            Box("Swatch", {x + 2, y, 10, 9}, color);
            auto* name = Place("Name", {x + 14, y - 2, 86, 13}).AddComponent<engine::Text>();
            name->setText(preset.Name);
            name->setFontSize(preset.Size > 0 ? 11 : 10);
            name->setColor(color);
        }
    }
    const PixelImage picture = Draw();
    Save("text_presets", picture);
    // Preset 9 ("warning") in both languages, preset 15 grey only in English.
    const auto Swatch = [](int preset) { return 184 - 12 * preset - 2 + 4; };
    Expect(picture, 6, Swatch(9), {206, 14, 15, 255});
    Expect(picture, 106, Swatch(9), {206, 14, 15, 255});
    Expect(picture, 6, Swatch(15), {255, 255, 255, 255});
    Expect(picture, 106, Swatch(15), {69, 69, 69, 255});
}

// An outer list of three rows, the middle one a strip of coloured cells, after a drag up and a drag sideways
// that both began on a cell of the strip.
TEST_F(WidgetPictureTest, NestedScrollViewsEachTakeTheDragsOfTheirDirection) {
    Start(64, 64);
    auto View = [&](SceneObject& object, Vector2 size, bool horizontal) {
        SceneObject& content = Place(object.name() + "Content", {0, 0, size.x, size.y}, &object);
        engine::UIRect& rect = engine::RectOf(content);
        rect.SetAnchors({0, 1}, {0, 1});
        rect.setPivot({0, 1});
        rect.setAnchoredPosition({0, 0});
        auto* view = object.AddComponent<engine::ScrollRect>();
        view->setContent(&rect);
        view->setHorizontal(horizontal);
        view->setVertical(!horizontal);
        view->setInertia(false);
        view->setMovementType(engine::ScrollRect::MovementType::Unrestricted);
        return view;
    };
    engine::Image& list = Box("List", {0, 0, 64, 64}, Color(0.15f, 0.15f, 0.2f, 1));
    list.sceneObject().AddComponent<engine::RectMask2D>();
    auto* outer = View(list.sceneObject(), {64, 96}, false);
    SceneObject& rows = outer->content()->sceneObject();
    // Rows from the top: a light row, the strip, and a light row below the view until the list scrolls.
    Box("Top", {2, 64, 60, 28}, Color(0.9f, 0.9f, 0.9f, 1), &rows);
    engine::Image& strip = Box("Strip", {0, 34, 64, 28}, Color(0.3f, 0.3f, 0.3f, 1), &rows);
    Box("Bottom", {2, 2, 60, 28}, Color(0.9f, 0.9f, 0.9f, 1), &rows);
    auto* inner = View(strip.sceneObject(), {160, 28}, true);
    const Color cells[] = {{0.9f, 0.2f, 0.2f, 1},
                           {0.2f, 0.8f, 0.2f, 1},
                           {0.2f, 0.4f, 0.9f, 1},
                           {0.9f, 0.8f, 0.2f, 1},
                           {0.8f, 0.3f, 0.9f, 1}};
    for (int i = 0; i < 5; ++i) {
        engine::Image& cell =
            Box("Cell", {2.0f + 32.0f * i, 2, 28, 24}, cells[i], &inner->content()->sceneObject());
        cell.sceneObject().SetActive(false);  // set up before it is enabled, as a template would
        auto* router = cell.sceneObject().AddComponent<ScrollChildView>();
        router->Parent = outer;
        router->Child = inner;
        cell.sceneObject().SetActive(true);
    }
    const PixelImage before = Draw();
    auto Drag = [&](Vector2 from, Vector2 to) {
        engine::Input& input = engine::Input::Of(*engine_);
        input.BeginTouch(0, from);
        engine_->RunFrame();
        input.MoveTouch(0, from + (to - from) * 0.5f);
        engine_->RunFrame();
        input.MoveTouch(0, to);
        engine_->RunFrame();
        input.EndTouch(0, to);
        engine_->RunFrame();
    };
    // A drag moves a view by how far the finger goes after the drag began, half-way along here.
    Drag({16, 20}, {17, 44});  // mostly up, on a cell: the list, by 12
    Drag({16, 28}, {56, 30});  // mostly sideways, on the same cell: the strip, by 20
    const PixelImage after = Draw();
    Save("scroll_routing", SideBySide({before, after}));
    EXPECT_EQ(outer->content()->anchoredPosition(), Vector2(0, 12));
    EXPECT_EQ(inner->content()->anchoredPosition(), Vector2(20, 0));
    Expect(before, 10, 20, Bytes(cells[0]), 8);  // the first cell
    Expect(before, 16, 5, Bytes(cells[0]), 8);
    Expect(after, 10, 20, {77, 77, 77, 255});  // the strip, moved up, its cells moved right
    Expect(after, 40, 30, Bytes(cells[0]), 8);
    Expect(after, 16, 5, {230, 230, 230, 255});  // the row below came into view
}

// A button of a frame, an icon and a badge, normal and pressed: each part shows the press in its own colour.
TEST_F(WidgetPictureTest, MultiPartButtonShowsEveryStateOnItsParts) {
    Start(64, 32);
    engine::ColorBlock frameColors;
    frameColors.fadeDuration = 0;
    frameColors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    engine::Image& frame = Box("Button", {4, 4, 56, 24}, Color(0.9f, 0.9f, 0.9f, 1));
    const auto Part = [&](const char* name, Rect area, Color color, Color pressed) {
        engine::Image& image = Box(name, area, color, &frame.sceneObject());
        image.setRaycastTarget(false);
        engine::ColorBlock block = frameColors;
        block.pressedColor = pressed;
        image.sceneObject().AddComponent<MulSelectableButtonItem>()->setColors(block);
    };
    Part("Icon", {4, 4, 16, 16}, Color::white(), Color(1, 0.3f, 0.1f, 1));
    Part("Badge", {36, 8, 12, 8}, Color::white(), Color(0.1f, 0.4f, 1, 1));
    frame.sceneObject().AddComponent<MulSelectableButton>()->setColors(frameColors);
    const PixelImage normal = Draw();
    engine::Input::Of(*engine_).BeginTouch(0, {30, 16});
    const PixelImage pressed = Draw();
    Save("multi_part_button", SideBySide({normal, pressed}));
    Expect(normal, 16, 16, {255, 255, 255, 255});
    Expect(pressed, 16, 16, {255, 77, 26, 255});
    Expect(pressed, 46, 16, {26, 102, 255, 255});
    Expect(pressed, 30, 8, {115, 115, 115, 255});  // the frame's own press, grey over its light colour
}

// Where a diamond-shaped button and a pointer checker take the pointer, tested at every pixel: the diamond
// button is invisible over its art; the checker's area must hold a new touch inside both of its rectangles.
TEST_F(WidgetPictureTest, ShapedButtonsAndPointerCheckerHitAreas) {
    Start(64, 64);
    Box("Art", {12, 12, 40, 40}, Color(0.3f, 0.5f, 0.8f, 1));
    SceneObject& diamond = Place("Diamond", {12, 12, 40, 40});
    diamond.AddComponent<engine::PolygonCollider2D>()->setPoints({{20, 0}, {40, 20}, {20, 40}, {0, 20}});
    auto* shape = diamond.AddComponent<NonRectangularButtonImage>();
    const PixelImage drawn = Draw();
    Expect(drawn, 32, 32, Bytes(Color(0.3f, 0.5f, 0.8f, 1)), 8);  // the shaped button itself draws nothing

    PixelImage hits = drawn;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Vector2 point(x + 0.5f, y + 0.5f);
            const bool inRect = point.x >= 12 && point.x <= 52 && point.y >= 12 && point.y <= 52;
            if (!inRect || !shape->Raycast(point, nullptr)) continue;
            std::uint8_t* p = hits.row(63 - y) + x * 4;
            p[0] = static_cast<std::uint8_t>((p[0] + 255) / 2);
            p[1] = static_cast<std::uint8_t>((p[1] + 140) / 2);
            p[2] = static_cast<std::uint8_t>(p[2] / 2);
        }
    }
    EXPECT_NE(At(hits, 32, 32), At(drawn, 32, 32));
    EXPECT_EQ(At(hits, 15, 15), At(drawn, 15, 15));  // a corner of the art, outside the diamond

    SceneObject& wide = Place("Wide", {4, 20, 56, 24});
    SceneObject& tall = Place("Tall", {20, 4, 24, 56});
    auto* checker = SceneObject::Create("Checker")->AddComponent<PointerChecker>();
    checker->checkRect = {&engine::RectOf(wide), &engine::RectOf(tall)};
    bool lastReport = false;
    checker->InitCallBack([&](bool inside) { lastReport = inside; }, nullptr);
    PixelImage area = drawn;
    for (int y = 2; y < 64; y += 4) {
        for (int x = 2; x < 64; x += 4) {
            engine::Input::Of(*engine_).BeginTouch(0, {x + 0.5f, y + 0.5f});
            engine_->RunFrame();
            const bool inside = lastReport;
            engine::Input::Of(*engine_).EndTouch(0, {x + 0.5f, y + 0.5f});
            engine_->RunFrame();
            for (int dy = -1; dy <= 0; ++dy) {
                for (int dx = 0; dx <= 1; ++dx) {
                    std::uint8_t* p = area.row(63 - y + dy) + (x + dx) * 4;
                    p[0] = inside ? 40 : 230;
                    p[1] = inside ? 220 : 40;
                    p[2] = 40;
                }
            }
            EXPECT_EQ(inside, x >= 20 && x <= 44 && y >= 20 && y <= 44) << x << "," << y;
        }
    }
    Save("hit_areas", SideBySide({hits, area}));
}

// A panel canvas inside a screen of order 3, under a pop-up of order 4, raised to 3 + 2 a tenth of a second
// after it is enabled.
TEST_F(WidgetPictureTest, CanvasSortingSyncRaisesAPanelOverAPopUp) {
    Start(48, 48);
    canvas_->GetComponent<engine::Canvas>()->setSortingOrder(3);
    SceneObject* popupRoot = SceneObject::Create("PopUp");
    engine::RectOf(*popupRoot);
    popupRoot->AddComponent<engine::Canvas>()->setSortingOrder(4);
    Box("PopUpBox", {16, 16, 28, 28}, Color(0.2f, 0.3f, 0.9f, 1), popupRoot);
    SceneObject& panel = Place("Panel", {4, 4, 28, 28});
    auto* panelCanvas = panel.AddComponent<engine::Canvas>();
    panelCanvas->setOverrideSorting(true);
    Box("PanelBox", {0, 0, 28, 28}, Color(0.9f, 0.2f, 0.2f, 1), &panel);
    panel.AddComponent<CanvasSortingSync>()->offsetOrdring = 2;
    const PixelImage before = Draw();
    engine_->RunFrames(6);
    const PixelImage after = Draw();
    Save("canvas_sorting_sync", SideBySide({before, after}));
    EXPECT_EQ(panelCanvas->sortingOrder(), 5);
    Expect(before, 24, 24, {51, 77, 230, 255});  // the pop-up over the panel
    Expect(after, 24, 24, {230, 51, 51, 255});   // the panel over the pop-up
}

// A typewriter line with an outline, at three moments of its typing.
TEST_F(WidgetPictureTest, TypewriterTypesItsLineWithTheColourFromTheFirstLetter) {
    Start(96, 24);
    SceneObject& line = Place("Line", {2, 2, 92, 20});
    auto* text = line.AddComponent<CText>();
    text->setFontSize(12);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    text->outlineEff = line.AddComponent<engine::Outline>();
    auto* typewriter = line.AddComponent<CTextAnimation>();
    typewriter->Value = "<color=#ffd040>Gold</color> found!";
    typewriter->Duration = 1.0f;
    std::vector<PixelImage> frames;
    std::vector<int> inked;
    for (int step = 0; step < 3; ++step) {
        engine_->RunFrames(step == 0 ? 12 : 24);
        frames.push_back(Draw());
        int count = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 96; ++x)
                count += At(frames.back(), x, y) != kGrey;
        inked.push_back(count);
    }
    Save("typewriter", SideBySide(frames));
    EXPECT_EQ(text->text(), typewriter->Value);
    EXPECT_GT(inked[0], 0);
    EXPECT_LT(inked[0], inked[1]);
    EXPECT_LT(inked[1], inked[2]);
    bool gold = false;  // the first letters are gold as soon as they show
    for (int y = 0; y < 24 && !gold; ++y)
        for (int x = 0; x < 30 && !gold; ++x) {
            const Rgba p = At(frames[0], x, y);
            gold = p[0] > 200 && p[1] > 150 && p[2] < 110;
        }
    EXPECT_TRUE(gold);
}

}  // namespace
}  // namespace orvane
