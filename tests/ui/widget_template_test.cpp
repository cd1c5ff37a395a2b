/*
 * Writes a screen template as JSON into a temporary folder, points an engine at that folder and
 * instantiates the screen from it. After a run of frames it compares the live components with the
 * authored values. Plain fields must arrive unchanged, references must resolve to the right
 * component or rect, and values the widgets compute from their fields, such as a sorting order or
 * animated text, must have settled by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "tests/engine/ui/ui_event_fixture.h"
#include "tests/support/temp_folder.h"
#include "ui/c_text.h"
#include "ui/c_text_animation.h"
#include "ui/canvas_sorting_sync.h"
#include "ui/cicrle_mask.h"
#include "ui/mul_selectable_button.h"
#include "ui/pointer_checker.h"
#include "ui/scroll_child_view.h"
#include "ui/toggle_ex.h"

namespace orvane {
namespace {

using engine::SceneObject;

// A screen authored as data with the widgets' registered names and fields: a list holding a strip whose
// cells route drags, a panel canvas kept above the screen, a typed label, a masked avatar, a touch checker,
// a toggle and a multi-part button.
TEST(WidgetTemplateTest, ScreensAuthorWidgetsByTheirNamesAndFields) {
    // Declared before the engine, so it is destroyed after it: the resource folder exists for as
    // long as the engine can read from it.
    orvane::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "ui");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load below. References inside the JSON are object paths counted from the root, as
    // in "List/Content", even when the referring object is itself deep in the tree.
    std::ofstream(folder / "ui/screen.template.json") << R"({"name": "Screen", "components": [
        {"type": "UIRect"}, {"type": "Canvas", "fields": {"sortingOrder": 2}}],
      "children": [
        {"name": "List", "components": [{"type": "UIRect"}, {"type": "Image"},
          {"type": "ScrollRect", "fields": {"content": "List/Content", "horizontal": false}}],
         "children": [{"name": "Content", "components": [{"type": "UIRect"}], "children": [
          {"name": "Strip", "components": [{"type": "UIRect"}, {"type": "Image"},
            {"type": "ScrollRect", "fields": {"content": "List/Content/Strip/Cells", "vertical": false}}],
           "children": [{"name": "Cells", "components": [{"type": "UIRect"}], "children": [
            {"name": "Cell", "components": [{"type": "UIRect"}, {"type": "Image"},
              {"type": "ScrollChildView", "fields": {"Parent": "List", "Child": "List/Content/Strip"}}]}]}]}]}]},
        {"name": "Panel", "components": [{"type": "UIRect"},
          {"type": "Canvas", "fields": {"overrideSorting": true}},
          {"type": "CanvasSortingSync", "fields": {"offsetOrdring": 3}}]},
        {"name": "Label", "components": [{"type": "UIRect"}, {"type": "Outline"},
          {"type": "CText", "fields": {"FontName": "uifont_chinese", "Language": "English", "colorIdx": 2,
                                       "TextType": 1, "outlineEff": "Label", "fontSize": 12}},
          {"type": "CTextAnimation", "fields": {"Value": "Ready", "Delay": 0.1, "Duration": 0.2}}]},
        {"name": "Avatar", "components": [{"type": "UIRect"}, {"type": "RawImage"},
          {"type": "CicrleMask", "fields": {"Radius": 7}}]},
        {"name": "Check", "components": [{"type": "PointerChecker", "fields": {"checkRect": ["Panel"]}}]},
        {"name": "Tab", "components": [{"type": "UIRect"}, {"type": "Image"},
          {"type": "ToggleEx", "fields": {"isOn": true, "graphic": "Tab"}}]},
        {"name": "Buy", "components": [{"type": "UIRect"}, {"type": "Image"},
          {"type": "MulSelectableButton"}], "children": [
          {"name": "Icon", "components": [{"type": "UIRect"}, {"type": "Image"},
            {"type": "MulSelectableButtonItem"}]}]}]})";
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
    // Set before the engine is built from these settings; "ui/screen" below is then looked up
    // relative to this folder.
    settings.resourcesFolder = folder.path().string();
    engine::Engine engine(settings);
    SceneObject& screen = *engine::Package::Load<engine::Template>("ui/screen")->Instantiate();
    // Takes a path below the root and dereferences the result at once, so the path must name an
    // object in the template.
    const auto Find = [&](const char* path) -> SceneObject& {
        return screen.transform().Find(path)->sceneObject();
    };
    // Long enough for the label's animation, which needs 0.1 s of delay and 0.2 s of typing, 0.3 s
    // in all.
    engine.RunFrames(30);  // half a second

    auto& router = *Find("List/Content/Strip/Cells/Cell").GetComponent<ScrollChildView>();
    EXPECT_EQ(router.Parent.get(), Find("List").GetComponent<engine::ScrollRect>());
    EXPECT_EQ(router.Child.get(), Find("List/Content/Strip").GetComponent<engine::ScrollRect>());
    EXPECT_EQ(router.parentDragStartHandlers.size(), 1u);  // gathered when enabled, fields already set
    EXPECT_EQ(router.childDragStartHandlers.size(), 1u);

    // The root canvas's order 2 plus the panel's offset 3.
    EXPECT_EQ(Find("Panel").GetComponent<engine::Canvas>()->sortingOrder(), 5);

    const auto& label = *Find("Label").GetComponent<CText>();
    EXPECT_EQ(label.FontName, "uifont_chinese");
    EXPECT_EQ(label.Language, "English");
    EXPECT_EQ(label.colorIdx, 2);
    EXPECT_EQ(label.TextType, 1);
    EXPECT_EQ(label.fontSize(), 12);
    // The field named only the object "Label"; the reference resolves to the component of the
    // field's type on it.
    EXPECT_EQ(label.outlineEff.get(), Find("Label").GetComponent<engine::Outline>());
    EXPECT_EQ(label.text(), "Ready");  // typed in by the animation found beside it

    EXPECT_EQ(Find("Avatar").GetComponent<CicrleMask>()->Radius, 7);
    const auto& checker = *Find("Check").GetComponent<PointerChecker>();
    // Stops the test on a wrong size, because the next check indexes element 0.
    ASSERT_EQ(checker.checkRect.size(), 1u);
    EXPECT_EQ(checker.checkRect[0].get(), &engine::RectOf(Find("Panel")));
    EXPECT_TRUE(Find("Tab").GetComponent<ToggleEx>()->isOn());
    // The one part is the item on the child "Icon"; the template lists no parts on the button
    // itself.
    EXPECT_EQ(Find("Buy").GetComponent<MulSelectableButton>()->mMulSelectables().size(), 1u);
}

}  // namespace
}  // namespace orvane
