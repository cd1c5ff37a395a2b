#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"
#include "ui/emoji_text.h"

namespace orvane {
namespace {

using engine::Vector2;

constexpr int kWidth = 160;
constexpr int kHeight = 48;
const engine::Color kBackground(0.2f, 0.2f, 0.25f, 1.0f);

// The atlas the build renders from the colour emoji font, as the sample game ships it.
std::shared_ptr<engine::Bundle> BuiltEmojiBundle() {
    const std::filesystem::path path =
        std::filesystem::path(ORVANE_BINARY_DIR) / "examples/sample_game/package/streaming/emoji/emoji";
    return engine::Bundle::LoadFromMemory(testing::TempFolder::Read(path.string()), "emoji/emoji");
}

// A line of Chinese, English, two emoji and a link on an overlay canvas, drawn through the real device with
// the built emoji bundle.
class EmojiTextRenderTest : public ::testing::Test {
  protected:
    EmojiTextRenderTest() {
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(30);
        settings.UsePackageFolder(ORVANE_SOURCE_DIR "/package");
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
        engine_ = std::make_unique<engine::Engine>(settings);
        device_ = &engine::RenderDevice::Current();
        EmojiText::UnloadEmoji();
        bundle_ = BuiltEmojiBundle();
        EXPECT_EQ(EmojiText::LoadEmojiAB(bundle_), "");

        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* object = engine::SceneObject::Create("Line");
        engine::UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&canvas->transform(), false);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setSizeDelta({kWidth - 8, kHeight - 8});
        rect.setAnchoredPosition({4, 4});  // local points are screen pixels less (4, 4)
        text_ = object->AddComponent<EmojiText>();
        text_->setFontSize(16);
        text_->setText("你好 hi [1][25] <a href=42>shop</a>");
    }
    ~EmojiTextRenderTest() override {
        EmojiText::UnloadEmoji();
        engine_.reset();
    }

    engine::PixelImage Draw() {
        engine_->RunFrame();
        const engine::RenderTargetHandle screen = device_->ScreenTarget();
        device_->SetRenderTarget(screen);
        device_->Clear(engine::ClearFlags::ColorAndDepth, kBackground);
        engine::CanvasRenderer::Of(*engine_).Render(*device_, screen);
        return engine::PixelImage::ReadBack(*device_, screen);
    }
    void Tap(Vector2 screenPoint) {
        engine::Input::Of(*engine_).Queue({0.0, 0, engine::TouchPhase::Began, screenPoint});
        engine_->RunFrame();
        engine::Input::Of(*engine_).Queue({0.0, 0, engine::TouchPhase::Ended, screenPoint});
        engine_->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::RenderDevice* device_ = nullptr;
    std::shared_ptr<engine::Bundle> bundle_;
    EmojiText* text_ = nullptr;
};

// RGBA of a picture whose rows run from the top, at a point counted from the bottom-left.
std::array<int, 4> At(const engine::PixelImage& image, float x, float yUp) {
    const int px = std::clamp(static_cast<int>(x), 0, image.width - 1);
    const int py = std::clamp(image.height - 1 - static_cast<int>(yUp), 0, image.height - 1);
    const std::uint8_t* p = image.row(py) + image.channels * px;
    return {p[0], p[1], p[2], image.channels > 3 ? p[3] : 255};
}

int Distance(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

TEST_F(EmojiTextRenderTest, EmojiSquaresSitOnTheirPlaceholdersAndTheLinkTakesItsClicks) {
    const engine::PixelImage frame = Draw();
    const auto out = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "emoji_text.png", frame);

    // The drawn mesh, again: two emoji quads (second texture coordinates set) among the glyphs.
    engine::VertexStream stream;
    text_->Rebuild(stream);
    const auto verts = stream.vertices();
    const engine::PixelImage atlas =
        engine::DecodePng(bundle_->LoadBytes("emoji/emoji_atlas.png")).WithChannels(4);
    const Vector2 origin(4, 4);
    int emoji = 0;
    for (std::size_t q = 0; q + 3 < verts.size(); q += 4) {
        if (verts[q].uv1.x == 0.0f && verts[q].uv1.y == 0.0f) continue;
        ++emoji;
        // Bottom-left and top-right corners of the square, on the screen.
        const Vector2 low = Vector2(verts[q].position.x, verts[q].position.y) + origin;
        const Vector2 high = Vector2(verts[q + 2].position.x, verts[q + 2].position.y) + origin;
        EXPECT_NEAR(high.x - low.x, high.y - low.y, 0.01f) << "a square";
        EXPECT_GT(high.x - low.x, 12.0f);
        // Its middle shows the atlas at the middle of that emoji's square.
        const Vector2 uv = (verts[q].uv1 + verts[q + 2].uv1) * 0.5f;
        const auto expected = At(atlas, uv.x * atlas.width, uv.y * atlas.height);
        const Vector2 middle = (low + high) * 0.5f;
        EXPECT_LE(Distance(At(frame, middle.x, middle.y), expected), 40)
            << "emoji " << emoji << " at " << middle.x << "," << middle.y;
        // Left of the square, where the first placeholder's left part would be, nothing is drawn.
        EXPECT_LE(Distance(At(frame, low.x - 2.0f, middle.y), {51, 51, 64, 255}), 6);
    }
    EXPECT_EQ(emoji, 2);

    // Some ink for the Chinese and the English (white text on the dark ground).
    int inked = 0;
    for (int x = 4; x < 40; ++x)
        for (int y = 0; y < kHeight; ++y)
            inked += At(frame, static_cast<float>(x), static_cast<float>(y))[0] > 160;
    EXPECT_GT(inked, 20);

    std::vector<std::string> clicked;
    text_->RegisterHref([&](const std::string& digits) { clicked.push_back(digits); });
    ASSERT_EQ(text_->hrefInfos().size(), 1u);
    ASSERT_EQ(text_->hrefInfos()[0].boxes.size(), 1u);
    const engine::Rect box = text_->hrefInfos()[0].boxes[0];
    Tap(box.center() + origin);
    EXPECT_EQ(clicked, std::vector<std::string>{"42"});
    Tap(Vector2(box.xMin() - 30.0f, box.center().y) + origin);  // beside it, over an emoji
    EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace
}  // namespace orvane
