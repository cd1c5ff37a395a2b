#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/mathf.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/tween_position.h"

namespace orvane {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using Method = UITweener::Method;

constexpr int kWidth = 160;
constexpr int kLane = 15;
constexpr int kHeight = 6 * kLane + 6;
constexpr int kBox = 10;
constexpr float kLeft = 4.0f;
constexpr float kRight = kWidth - 4.0f - kBox;
const Color kStart(0.15f, 0.35f, 0.9f);
const Color kEnd(1.0f, 0.55f, 0.1f);

// Six lanes, one per easing method, of five boxes each that move right and turn from blue to orange. The
// boxes start together; box k of a lane runs for 2/k seconds, so half a second in they stand at factors 0,
// 1/4, 1/2, 3/4 and 1 of their runs: each lane shows its easing at those five points.
class TweenerRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
        settings.resourcesFolder = (std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources").string();
        engine_ = std::make_unique<engine::Engine>(settings);
        canvas_ = SceneObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas_);
    }
    void TearDown() override { engine_.reset(); }

    static float LaneY(int lane) { return 3.0f + static_cast<float>((5 - lane) * kLane) + 2.0f; }

    void AddLane(int lane, Method method) {
        for (int k = 0; k < 5; ++k) {
            SceneObject* box = SceneObject::Create("Box");
            engine::UIRect& rect = engine::RectOf(*box);
            rect.SetParent(&canvas_->transform(), false);
            rect.SetAnchors({0, 0}, {0, 0});
            rect.setPivot({0, 0});
            rect.setSizeDelta({kBox, kBox});
            box->AddComponent<engine::Image>();
            const float duration = k == 0 ? 1e6f : 2.0f / static_cast<float>(k);
            auto* move = box->AddComponent<TweenPosition>();
            // Local positions count from the canvas's centre, its pivot.
            const Vector3 centre(kWidth / 2.0f, kHeight / 2.0f, 0);
            move->from = Vector3(kLeft, LaneY(lane), 0) - centre;
            move->to = Vector3(kRight, LaneY(lane), 0) - centre;
            auto* tint = box->AddComponent<TweenColor>();
            tint->from = kStart;
            tint->to = kEnd;
            for (UITweener* tweener : {static_cast<UITweener*>(move), static_cast<UITweener*>(tint)}) {
                tweener->method = method;
                tweener->duration = duration;
            }
        }
    }

    engine::PixelImage Draw() {
        engine::RenderDevice& device = engine::RenderDevice::Current();
        const engine::RenderTargetHandle screen = device.ScreenTarget();
        device.SetRenderTarget(screen);
        device.Clear(engine::ClearFlags::ColorAndDepth, Color(0.12f, 0.12f, 0.14f));
        engine::CanvasRenderer::Of(*engine_).Render(device, screen);
        return engine::PixelImage::ReadBack(device, screen);
    }

    std::unique_ptr<engine::Engine> engine_;
    SceneObject* canvas_ = nullptr;
};

std::array<int, 4> At(const engine::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.row(image.height - 1 - y) + x * image.channels;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(TweenerRenderTest, LanesOfEasedBoxesHalfASecondIn) {
    const Method methods[] = {Method::Linear,    Method::EaseIn,   Method::EaseOut,
                              Method::EaseInOut, Method::BounceIn, Method::BounceOut};
    for (int lane = 0; lane < 6; ++lane)
        AddLane(lane, methods[lane]);
    engine_->RunFrames(30);
    const engine::PixelImage picture = Draw();

    for (int lane = 0; lane < 6; ++lane) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("lane " + std::to_string(lane) + " box " + std::to_string(k));
            const float eased = engine::Mathf::Clamp01(UITweener::Ease(methods[lane], false, k / 4.0f));
            // Near the box's left edge: the next box of a lane may overlap its right part.
            const int x = static_cast<int>(kLeft + (kRight - kLeft) * eased) + 2;
            const int y = static_cast<int>(LaneY(lane)) + kBox / 2;
            const Color expected = Color::Lerp(kStart, kEnd, eased);
            const auto pixel = At(picture, x, y);
            EXPECT_NEAR(pixel[0], expected.r * 255, 4);
            EXPECT_NEAR(pixel[1], expected.g * 255, 4);
            EXPECT_NEAR(pixel[2], expected.b * 255, 4);
        }
    }
    // Between the lanes lies the background.
    for (int x : {10, 80, 150})
        EXPECT_NEAR(At(picture, x, static_cast<int>(LaneY(0)) - 2)[0], 31, 3);

    // Twice as large, so that the small frame can be seen in the documentation.
    engine::PixelImage big{picture.width * 2, picture.height * 2, 4, {}};
    big.pixels.resize(static_cast<std::size_t>(big.width * big.height * 4));
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            std::copy_n(picture.row(y / 2) + (x / 2) * 4, 4, big.row(y) + x * 4);
    const auto folder = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output/widgets";
    std::filesystem::create_directories(folder);
    engine::WritePng(folder / "tweeners.png", big);
}

// A fade is seen: half-way through, a white panel under a canvas group shows half over the background, and
// once the fade is over it is gone.
TEST_F(TweenerRenderTest, AlphaFadeBlendsThePanelWithTheBackground) {
    SceneObject* panel = SceneObject::Create("Panel");
    engine::UIRect& rect = engine::RectOf(*panel);
    rect.SetParent(&canvas_->transform(), false);
    rect.setSizeDelta({40, 40});
    panel->AddComponent<engine::Image>()->setColor(Color::white());
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    TweenAlpha* fade = TweenAlpha::Begin(*panel, 1.0f, 0.0f);
    ASSERT_TRUE(fade);
    engine_->RunFrames(30);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const auto half = At(Draw(), cx, cy);
    const float background = 0.12f * 255;
    EXPECT_NEAR(half[0], background + (255 - background) * 0.5f, 3);
    engine_->RunFrames(31);
    EXPECT_FALSE(fade->enabled());
    EXPECT_NEAR(At(Draw(), cx, cy)[0], background, 3);
}

}  // namespace
}  // namespace orvane
