#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "tests/ui/scroll_view_fixture.h"
#include "ui/expand_tips_circular_scroll_view.h"
#include "ui/flip_page_circular_scroll_view.h"

namespace orvane::testing {
namespace {

using engine::Vector3;

// A 100×60 vertical grid of two 50×20 cells a line, 2 apart, with a 30-high details panel 3 from its line.
class ExpandTipsTest : public ScrollViewTest<ExpandTipsCircularScrollView> {
  protected:
    ExpandTipsTest() {
        Make(true, 100, 60, 50, 20);
        panel = &Box("Panel", {0, 0, 80, 30}, &content->sceneObject());
        panel->transform().SetAsLastSibling();
        list->m_Row = 2;
        list->m_Spacing = 2;
        list->m_TipsSpacing = 3;
        list->m_ExpandTips = panel;
        arrow = &Box("Arrow", {0, 0, 6, 6}, panel);
        list->m_Arrow = arrow;
        list->Init([this](SceneObject& cell, int item) { filled[&cell] = item; },
                   [this](SceneObject&, int item) { clicks.push_back(item); });
        // The template was the content's first child; the panel is not a cell.
        list->ShowList(10);
        engine.RunFrame();
    }
    // Taps the middle of the live cell showing item `index` (0-based).
    void TapItem(int index) {
        const auto corners = engine::RectOf(*Live().at(index)).GetWorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    std::vector<float> LineTops() const {
        std::vector<float> tops;
        for (std::size_t i = 0; i < list->cellInfos().size(); i += 2)
            tops.push_back(list->cellInfos()[i].pos.y);
        return tops;
    }

    SceneObject* panel = nullptr;
    SceneObject* arrow = nullptr;
    std::vector<int> clicks;
};

TEST_F(ExpandTipsTest, ClickingACellOpensThePanelUnderItsLineAndPushesTheLinesBelow) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::RectOf(*panel).rect().width, 100);  // as wide as the content
    EXPECT_EQ(LineTops(), (std::vector<float>{0, -22, -44, -66, -88}));
    EXPECT_EQ(LiveItems(), (std::set<int>{0, 1, 2, 3, 4, 5}));

    struct Step {
        int tap;                  // 0-based item tapped
        bool open;                // the panel afterwards
        float panelY;             // its top, when open
        std::vector<float> tops;  // the line tops after the click
        std::set<int> live;
    };
    // Once clicked, lines sit one spacing lower; lines under an open panel move down by its height and
    // two panel spacings.
    const std::vector<Step> steps = {
        {2, true, -47, {-2, -24, -80, -102, -124}, {0, 1, 2, 3}},     // open under line 1
        {3, true, -47, {-2, -24, -80, -102, -124}, {0, 1, 2, 3}},     // another cell of it: stays open
        {3, false, 0, {-2, -24, -46, -68, -90}, {0, 1, 2, 3, 4, 5}},  // the same cell again: closes
        {0, true, -25, {-2, -58, -80, -102, -124}, {0, 1, 2, 3}},     // opens under line 0
        {2, true, -47, {-2, -24, -80, -102, -124}, {0, 1, 2, 3}},     // moves under line 1
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        clicks.clear();
        TapItem(step.tap);
        EXPECT_EQ(clicks, std::vector<int>{step.tap + 1});
        EXPECT_EQ(list->isExpand(), step.open);
        EXPECT_EQ(panel->activeSelf(), step.open);
        if (step.open) {
            EXPECT_FLOAT_EQ(panel->transform().localPosition().y, step.panelY);
            // The panel's pointer sits under the middle of the clicked cell.
            EXPECT_FLOAT_EQ(engine::RectOf(*arrow).anchoredPosition().x,
                            static_cast<float>(step.tap % 2) * 52 + 25);
        }
        EXPECT_EQ(LineTops(), step.tops);
        EXPECT_EQ(LiveItems(), step.live);
        for (const auto& [index, cell] : Live()) {
            EXPECT_EQ(filled[cell], index + 1);
            const Vector3 slot = list->cellInfos()[static_cast<std::size_t>(index)].pos;
            EXPECT_TRUE(engine::RectOf(*cell).anchoredPosition().Exactly({slot.x, slot.y}));
        }
        // The content reaches the last line's bottom (and never less than the base height and the panel).
        const float height = content->sizeDelta().y;
        EXPECT_GE(height, -step.tops.back() + 20);
        EXPECT_GE(height, 110 + (step.open ? 33 : 0));
    }

    // Scrolling the open grid recycles by the moved slots.
    list->MoveToIndex(10);
    ExpectLiveCellsMatchTheView(10, true);

    // A new list closes the panel and lays every cell out afresh.
    list->ShowList(6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(list->isExpand());
    EXPECT_EQ(LineTops(), (std::vector<float>{0, -22, -44}));
    clicks.clear();
    TapItem(1);
    EXPECT_EQ(clicks, std::vector<int>{2});  // each cell reports once, however often it was reused
}

// A 100×50 horizontal list of pages one cell wide, with dots.
class FlipPageTest : public ScrollViewTest<FlipPageCircularScrollView> {
  protected:
    FlipPageTest() {
        Make(false, 100, 50, 100, 50);
        dots = SceneObject::Create("m_ObjNavigation");
        engine::RectOf(*dots).SetParent(&viewObject->transform(), false);
        engine::Sprite::Settings settings;
        settings.rect = engine::Rect(0, 0, 4, 4);
        select = engine::Sprite::Create(nullptr, {4, 4}, settings);
        normal = engine::Sprite::Create(nullptr, {4, 4}, settings);
        list->m_SelectIcon = select;
        list->m_NormalIcon = normal;
        list->m_IsOpenNavIcon = true;
        InitRecording();
        list->SetPageCallBack([this](int page) { pages.push_back(page); });
        list->ShowList(5);
        engine.RunFrame();
    }
    int SelectedDot() const {
        int selected = -1;
        for (std::size_t i = 0; i < list->navigationList().size(); ++i) {
            if (list->navigationList()[i]->sprite() == select) {
                EXPECT_EQ(selected, -1) << "two dots lit";
                selected = static_cast<int>(i);
            }
        }
        return selected;
    }
    void Settle() { engine.RunFrames(90); }
    // Drags by `dx` screen pixels after the drag threshold, checks where the finger let go, and lets go.
    void DragBy(float dx, float expectedProgress) {
        Vector2 finger(50, 25);
        Down(finger);
        Move(finger += Vector2(dx < 0 ? -12 : 12, 0));  // past the threshold: the drag starts here
        Move(finger += Vector2(dx, 0));
        // Past the end an elastic view gives less than the finger moved.
        if (expectedProgress > 1)
            EXPECT_GT(list->Progress(), 1.0f);
        else
            EXPECT_NEAR(list->Progress(), expectedProgress, 1e-3f);
        Up(finger);
    }

    SceneObject* dots = nullptr;
    std::shared_ptr<engine::Sprite> select, normal;
    std::vector<int> pages;
};

TEST_F(FlipPageTest, PagesAndDotsOfANewList) {
    EXPECT_EQ(list->listPageValue(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(list->allPageCount(), 4);
    EXPECT_EQ(pages, std::vector<int>{1});
    ASSERT_EQ(list->navigationList().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& dot = list->navigationList()[static_cast<std::size_t>(i)];
        EXPECT_EQ(dot->name(), "icon" + std::to_string(i));
        EXPECT_FLOAT_EQ(dot->transform().localPosition().x, -10.0f + 5.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(engine::RectOf(dot->sceneObject()).sizeDelta().x, 20);
    }
    EXPECT_EQ(SelectedDot(), 0);

    // A shorter list pages by its own stops, keeps the page in range and hides the dots it no longer has.
    list->SetToPageIndex(5);
    list->ShowList(3);
    EXPECT_EQ(list->listPageValue(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(list->nowIndex(), 2);
    EXPECT_EQ(list->navigationList().size(), 3u);
    EXPECT_FALSE(dots->transform().Find("icon3")->sceneObject().activeSelf());
    EXPECT_FALSE(dots->transform().Find("icon4")->sceneObject().activeSelf());
    EXPECT_EQ(SelectedDot(), 2);
    EXPECT_THROW(list->SetToPageIndex(4), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(list->SetToPageIndex(0), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(list->nowIndex(), 2);
}

TEST_F(FlipPageTest, ReleasedDragsStepOrSnapToThePageAndTheDotsFollow) {
    struct Drag {
        bool nearest;    // snap to the nearest page instead of stepping
        float dx;        // finger movement after the threshold (left shows later pages)
        float released;  // progress at release
        int page;        // 0-based page afterwards
        std::vector<int> calls;
    };
    // From page 2 (0.5): one page per drag when stepping, whatever the distance; the nearest page when
    // snapping, and no call when it is the page the last drag ended on.
    const std::vector<Drag> drags = {
        {false, -40, 0.6f, 3, {4}},  {false, -10, 0.775f, 4, {5}}, {false, -30, 1.5f, 4, {}},
        {true, 90, 0.775f, 3, {4}},  {true, 30, 0.675f, 3, {}},    {true, 60, 0.6f, 2, {3}},
        {false, 10, 0.475f, 1, {2}},
    };
    list->SetToPageIndex(3);
    Settle();
    EXPECT_NEAR(list->Progress(), 0.5f, 1e-3f);
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.dx);
        list->m_IsMaxRange = d.nearest;
        pages.clear();
        DragBy(d.dx, d.released);
        EXPECT_EQ(list->nowIndex(), d.page);
        EXPECT_EQ(pages, d.calls);
        EXPECT_EQ(SelectedDot(), d.page);
        Settle();
        EXPECT_NEAR(list->Progress(), list->listPageValue()[static_cast<std::size_t>(d.page)], 2e-3f);
        ExpectLiveCellsMatchTheView(5);
    }
}

}  // namespace
}  // namespace orvane::testing
