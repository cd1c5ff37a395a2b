/*
 * Draws a recycled vertical list through the canvas renderer and compares the middle pixel of all
 * 64 screen rows with the colour of the item due there. Set-up builds canvas, masked view, content
 * and template cell, then lists 20 items. The test scrolls, draws, then compares; the expected
 * rows are worked out from the content's position at that moment, so a draw has to come between a
 * scroll and its comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/render/render_test_support.h"
#include "ui/ui_circular_scroll_view.h"

namespace orvane::testing {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::UIRect;

// A 48×48 masked view at (8, 8) of a 64×64 screen over 48×14 cells 2 apart, 20 items; each cell is
// filled with a colour of its own item, so the picture says which item every row shows.
class ScrollViewRenderTest : public engine::testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        UIRect& canvasRect = engine::RectOf(*canvas);
        SceneObject* view = Place("View", canvasRect, {0, 0}, {0, 0}, {8, 8}, {48, 48});
        view->AddComponent<engine::Image>()->setColor(kViewColor);
        view->AddComponent<engine::RectMask2D>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->setHorizontal(false);
        // Anchored along the view's top edge and as wide as the view. With the pivot moved to the
        // top-left below, anchoredPosition().y reads as the distance scrolled.
        SceneObject* contentObject = Place("Content", engine::RectOf(*view), {0, 1}, {1, 1}, {0, 0}, {0, 48});
        content = &engine::RectOf(*contentObject);
        content->setPivot({0, 1});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        Place("Cell", *content, {0, 1}, {0, 1}, {0, 0}, {48, 14})->AddComponent<engine::Image>();
        list = view->AddComponent<UICircularScrollView>();
        list->m_Direction = e_Direction::Vertical;
        list->m_Spacing = 2;
        list->Init([](SceneObject& cell, int item) {
            const std::array<int, 4> rgba = ItemColour(item);
            cell.GetComponent<engine::Image>()->setColor(Color(static_cast<float>(rgba[0]) / 255,
                                                               static_cast<float>(rgba[1]) / 255,
                                                               static_cast<float>(rgba[2]) / 255, 1));
        });
        // 20 lines of 14 + 2 units make content 320 high, of which the 48-high view leaves 272
        // hidden.
        list->ShowList(20);
    }
    SceneObject* Place(const char* name, UIRect& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                       engine::Vector2 position, engine::Vector2 size) {
        SceneObject* object = SceneObject::Create(name);
        UIRect& rect = engine::RectOf(*object);
        rect.SetParent(&parent, false);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.setPivot({0, 0});
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        return object;
    }
    // The frame runs first so that the list can settle its cells at the new scroll position; only
    // then is the screen cleared and drawn. The pixels stay on the screen target for the
    // comparison.
    void Draw(const std::string& name) {
        engine_->RunFrame();
        const engine::RenderTargetHandle screen = device().ScreenTarget();
        device().SetRenderTarget(screen);
        device().Clear(engine::ClearFlags::ColorAndDepth, kBackground);
        engine::CanvasRenderer::Of(*engine_).Render(device(), screen);
        Save(screen, name);
    }
    // Every screen row down the middle: the item whose cell covers it, the view between cells, and
    // nothing outside the view.
    void ExpectRowsShowTheList() {
        const float scrolled = content->anchoredPosition().y;
        for (int row = 0; row < 64; ++row) {
            std::array<int, 4> expected = {128, 128, 128, 255};
            if (row >= 8 && row < 56) {
                const float down =
                    56 - (static_cast<float>(row) + 0.5f) + scrolled;  // from the content's top
                const int line = static_cast<int>(std::floor(down / 16));
                const bool onCell = down - static_cast<float>(line) * 16 < 14;
                expected = onCell ? ItemColour(line + 1) : std::array<int, 4>{26, 26, 26, 255};
            }
            engine::testing::ExpectPixel(PixelAt(device().ScreenTarget(), 32, row), expected, 3);
        }
    }

    // Red and green count the item, blue tells neighbours apart at a glance.
    static std::array<int, 4> ItemColour(int item) {
        // Channels stay within 0..255 for items 1 to 20, and neighbours differ by 12 in red and 8
        // in green, more than the tolerance of 3.
        return {item * 12, 240 - item * 8, item % 2 ? 230 : 40, 255};
    }

    static constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color kViewColor{0.1f, 0.1f, 0.1f, 1};
    UIRect* content = nullptr;
    UICircularScrollView* list = nullptr;
};

TEST_F(ScrollViewRenderTest, AListDrawnAtItsStartInTheMiddleAndAtItsEnd) {
    Draw("scroll_view_start");
    ExpectRowsShowTheList();
    list->scrollRect()->setVerticalNormalizedPosition(
        0.5f);  // 136 of 272 hidden units: cells cut by the view
    Draw("scroll_view_middle");
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 136);
    ExpectRowsShowTheList();
    list->MoveToIndex(20);
    Draw("scroll_view_end");
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 266);  // three whole cells fit: 6 units are left over
    ExpectRowsShowTheList();
}

}  // namespace
}  // namespace orvane::testing
