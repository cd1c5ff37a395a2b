/*
 * Writes a texture, a sprite and a screen template to a temporary folder, then loads the screen
 * through the package as a game would. The checks follow the data from its fields to live
 * components: sprite borders, anchored layout, references between objects and a button that
 * answers a touch. Finally the screen is cloned, to see that the layout carries over and that the
 * scroll view's reference does not stay on the original.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_event_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

// A screen authored as data: a canvas with a sliced button from a packaged sprite, a text and a scroll view.
class UITemplateTest : public ::testing::Test {
  protected:
    // Parent folders are made first because an output stream does not create them. The temporary
    // stream closes at the end of its statement, so the file is complete before anything loads it.
    // Binary mode keeps the bytes as given.
    void Write(const std::string& name, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

    orvane::testing::TempFolder folder_;
};

TEST_F(UITemplateTest, ScreensAreDataAndCloneWithTheirLayout) {
    // Opaque white, four bytes to a pixel; the sprite below uses only a 16×16 corner of it.
    PixelImage atlas{32, 32, 4, std::vector<uint8_t>(32 * 32 * 4, 255)};
    // Made by hand because the PNG does not go through Write, which creates folders itself.
    std::filesystem::create_directories(folder_.path() / "ui");
    WritePng(folder_ / "ui/atlas.png", atlas);
    // Resources refer to each other by path without the ending: "ui/atlas" is ui/atlas.png, and
    // "ui/button" in the screen is this file.
    Write("ui/button.asset.json", R"({"type": "Sprite", "fields": {"texture": "ui/atlas",
        "rect": [0, 0, 16, 16], "border": [4, 4, 4, 4], "pixelsPerUnit": 100}})");
    Write("ui/screen.template.json", R"({"name": "Screen", "components": [
        {"type": "UIRect"}, {"type": "Canvas", "fields": {"sortingOrder": 2}}],
      "children": [
        {"name": "Play", "components": [
          {"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "sizeDelta": [40, 20], "anchoredPosition": [10, 10]}},
          {"type": "Image", "fields": {"sprite": "ui/button", "type": 1}},
          {"type": "Button"}]},
        {"name": "Title", "components": [
          {"type": "UIRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "sizeDelta": [-20, 30], "anchoredPosition": [0, -5]}},
          {"type": "Text", "fields": {"text": "<b>Hi</b> \u4f60\u597d", "fontSize": 12, "alignment": 4,
                                      "color": [1, 0.5, 0, 1], "raycastTarget": false}}]},
        {"name": "List", "components": [
          {"type": "UIRect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                        "sizeDelta": [60, 50], "anchoredPosition": [-5, 5]}},
          {"type": "Image"}, {"type": "RectMask2D"},
          {"type": "ScrollRect", "fields": {"content": "List/Content", "horizontal": false, "movementType": 2}}],
         "children": [{"name": "Content", "components": [
          {"type": "UIRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                        "sizeDelta": [0, 200]}}]}]}]})");
    LaunchSettings settings = FixedStepSettings(30);
    // The settings must be complete before the engine is built from them. The 200×100 screen is
    // what the expected sizes and corners below are worked out from.
    settings.resourcesFolder = folder_.path().string();
    settings.screenWidth = 200;
    settings.screenHeight = 100;
    Engine engine(settings);
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject& screen = *Package::Load<Template>("ui/screen")->Instantiate();
    engine.RunFrame();

    EXPECT_EQ(screen.GetComponent<Canvas>()->sortingOrder(), 2);
    SceneObject& play = screen.transform().Find("Play")->sceneObject();
    Image& image = *play.GetComponent<Image>();
    EXPECT_EQ(image.type(), Image::Type::Sliced);
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->textureSize(), Vector2(32, 32));
    // The 4-pixel border inside the 16-pixel sprite leaves 4 to 12, and over the 32-pixel texture
    // that is 4 / 32 = 0.125 to 12 / 32 = 0.375.
    EXPECT_EQ(image.sprite()->innerUV(), Vector4(0.125f, 0.125f, 0.375f, 0.375f));
    // The layout follows the screen: the title stretches across the top, the list sits bottom-right.
    const UIRect& title = RectOf(screen.transform().Find("Title")->sceneObject());
    // The width is stretched, 200 - 20 = 180; the height is 30 as written, because both vertical
    // anchors are at the top.
    EXPECT_EQ(title.rect().size(), Vector2(180, 30));
    const auto listCorners = RectOf(screen.transform().Find("List")->sceneObject()).GetWorldCorners();
    // Corner 3 is the lower-right one, 5 units in from the screen's right edge and 5 up: (200 - 5,
    // 5).
    EXPECT_EQ(listCorners[3], Vector3(195, 5, 0));
    ScrollRect& scroll = *screen.transform().Find("List")->sceneObject().GetComponent<ScrollRect>();
    EXPECT_EQ(scroll.content(), &RectOf(screen.transform().Find("List/Content")->sceneObject()));
    EXPECT_EQ(scroll.movementType(), ScrollRect::MovementType::Clamped);
    // A loose bound, since the exact width depends on the font.
    EXPECT_GT(screen.transform().Find("Title")->sceneObject().GetComponent<Text>()->preferredWidth(), 20);
    // Fields of the graphic base are set on the text itself.
    const Text& titleText = *screen.transform().Find("Title")->sceneObject().GetComponent<Text>();
    EXPECT_EQ(titleText.color(), Color(1, 0.5f, 0, 1));
    EXPECT_FALSE(titleText.raycastTarget());

    int clicks = 0;
    play.GetComponent<Button>()->onClick().Add([&] { ++clicks; });
    // The point lies inside the Play button, which covers x from 10 to 50 and y from 10 to 30. A
    // frame runs between press and release so that they are seen apart.
    Input::Of(engine).BeginTouch(0, {20, 15});
    engine.RunFrame();
    Input::Of(engine).EndTouch(0, {20, 15});
    // The second frame would show a click that is wrongly reported again.
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // A copy keeps every rectangle's layout.
    SceneObject& copy = *SceneObject::Clone(screen);
    // No frame runs after cloning, so the copy must have its layout at once.
    EXPECT_EQ(RectOf(copy.transform().Find("Title")->sceneObject()).rect().size(), Vector2(180, 30));
    EXPECT_EQ(RectOf(copy.transform().Find("Play")->sceneObject()).anchoredPosition(), Vector2(10, 10));
    // If the copy still referred to the original's content, scrolling it would move the list of
    // the first screen.
    EXPECT_NE(copy.transform().Find("List")->sceneObject().GetComponent<ScrollRect>()->content(),
              scroll.content());
}

}  // namespace
}  // namespace engine::testing
