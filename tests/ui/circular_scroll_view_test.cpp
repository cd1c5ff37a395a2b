#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/tween/tween_runner.h"
#include "tests/ui/scroll_view_fixture.h"
#include "ui/ui_circular_scroll_view.h"
#include "ui/ui_utils.h"

namespace orvane::testing {
namespace {

using engine::Vector3;

// A 100×50 vertical view over cells of 100×20: two and a half lines show at a time.
class CircularScrollViewTest : public ScrollViewTest<UICircularScrollView> {
  protected:
    CircularScrollViewTest() {
        Make(true, 100, 50, 100, 20);
        InitRecording();
    }
};

TEST_F(CircularScrollViewTest, DragsAndFlingsKeepExactlyTheCellsMeetingTheView) {
    list->ShowList(100);
    EXPECT_EQ(LiveItems(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(list->visualCount(), 2);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 2000);
    engine.RunFrame();

    // Each row: a finger move (screen pixels up), and the live items expected after the frame that saw it.
    struct Step {
        float move;
        std::set<int> items;  // empty: only the geometric check
    };
    Vector2 finger(50, 10);
    Down(finger);
    for (const Step& step : {Step{4, {0, 1, 2}}, Step{8, {0, 1, 2}}, Step{8, {0, 1, 2}},
                             Step{22, {1, 2, 3, 4}}, Step{15, {2, 3, 4}}, Step{-30, {}}}) {
        Move(finger += Vector2(0, step.move));
        if (!step.items.empty()) {
            EXPECT_EQ(LiveItems(), step.items) << content->anchoredPosition().y;
        }
        ExpectLiveCellsMatchTheView(100);
    }
    Up(finger);
    // A fast fling down the list, checked every frame as it coasts and slows.
    Down(finger = {50, 5});
    for (int i = 0; i < 5; ++i) {
        Move(finger += Vector2(0, 15));
        ExpectLiveCellsMatchTheView(100);
    }
    Up(finger);
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrame();
        ExpectLiveCellsMatchTheView(100);
        EXPECT_LE(LiveItems().size(), 4u);
    }
    EXPECT_GT(content->anchoredPosition().y, 200);  // it travelled many cells

    // Jumps run the same check at once; no fill is repeated for a cell that stays.
    list->MoveToIndex(50);
    ExpectLiveCellsMatchTheView(100);
    fills.clear();
    list->MoveToIndex(50);
    EXPECT_TRUE(fills.empty());
    // Only a handful of cell objects ever existed.
    EXPECT_LE(content->childCount(), 5);
}

TEST_F(CircularScrollViewTest, GridLayoutByAxisAndRows) {
    struct Case {
        bool vertical;
        int row;
        float spacing;
        int item;
        Vector3 pos;
    };
    for (const Case& c : {Case{true, 3, 0, 6, {0, -40, 0}}, Case{true, 3, 2, 5, {2 * (30 + 2), -22, 0}},
                          Case{false, 2, 0, 3, {30, -20, 0}}, Case{false, 1, 5, 2, {70, 0, 0}}}) {
        SCOPED_TRACE(c.item);
        engine::Object::DestroyNow(viewObject);
        Make(c.vertical, 100, 50, 30, 20);
        list->m_Row = c.row;
        list->m_Spacing = c.spacing;
        InitRecording();
        list->ShowList(7);
        EXPECT_TRUE(list->cellInfos()[static_cast<std::size_t>(c.item)].pos.Exactly(c.pos));
        const float lines = c.row == 3 ? 3 : (c.row == 2 ? 4 : 7);
        EXPECT_FLOAT_EQ(c.vertical ? list->contentHeight() : list->contentWidth(),
                        (c.vertical ? 20 + c.spacing : 30 + c.spacing) * lines);
        ExpectLiveCellsMatchTheView(7);
    }
}

TEST_F(CircularScrollViewTest, ShowListAgainKeepsLeadingCellsAndPoolsTheRest) {
    list->ShowList(10);
    list->MoveToIndex(9);
    ExpectLiveCellsMatchTheView(10);
    const float scrolled = content->anchoredPosition().y;
    EXPECT_GT(scrolled, 0);

    list->ShowList(10);  // same count: the position stays, every live cell is filled again
    EXPECT_EQ(content->anchoredPosition().y, scrolled);
    ExpectLiveCellsMatchTheView(10);

    list->ShowList(20);  // another count: back to the start, the first cells shown again
    EXPECT_EQ(content->anchoredPosition().y, 0);
    ExpectLiveCellsMatchTheView(20);
    EXPECT_EQ(list->cellInfos().size(), 20u);
    EXPECT_EQ(list->minIndex(), 0);
    EXPECT_EQ(list->maxIndex(), 2);

    list->MoveToIndex(20);
    const auto atEnd = LiveItems();
    EXPECT_EQ(*atEnd.rbegin(), 19);
    list->ShowList(10);  // the cells of items 10..19 go back to the pool
    ExpectLiveCellsMatchTheView(10);
    EXPECT_EQ(LiveItems(), (std::set<int>{0, 1, 2}));
    const auto live = LiveItems();
    for (std::size_t i = 0; i < list->cellInfos().size(); ++i)
        EXPECT_EQ(static_cast<bool>(list->cellInfos()[i].obj), live.count(static_cast<int>(i)) > 0) << i;

    list->ChangeListRefresh(false);
    list->MoveToIndex(10);
    const float kept = content->anchoredPosition().y;
    list->ShowList(12);  // without reset the new count keeps the position
    EXPECT_EQ(content->anchoredPosition().y, kept);
    ExpectLiveCellsMatchTheView(12);

    list->ShowList(0);  // nothing: the content shrinks to the view, no cells, everything pooled
    EXPECT_TRUE(LiveItems().empty());
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 50);
    EXPECT_EQ(list->minIndex(), -1);
    EXPECT_EQ(list->pooledCount(), static_cast<std::size_t>(content->childCount()));
}

TEST_F(CircularScrollViewTest, ScrollingToAnItemCentresItsLine) {
    list->ShowList(30);  // 2 whole cells fit; 10 units of the view are left over
    struct Case {
        int index;
        float y;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 10}, Case{10, 150}, Case{29, 530}, Case{30, 550}}) {
        EXPECT_FLOAT_EQ(list->GetPosByIndex(c.index), c.y) << c.index;
        list->MoveToIndex(c.index);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.y);
        EXPECT_TRUE(LiveItems().count(c.index - 1)) << c.index;
        ExpectLiveCellsMatchTheView(30);
    }
    list->ShowList(2);  // shorter than the view: nothing to scroll
    EXPECT_FLOAT_EQ(list->GetPosByIndex(2), 0);

    list->ShowList(30);
    list->SlideToIndex(10);
    engine.RunFrames(15);
    const float halfway = content->anchoredPosition().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 150);
    ExpectLiveCellsMatchTheView(30);  // the scroll view's notifications follow the slide
    engine.RunFrames(50);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
    ExpectLiveCellsMatchTheView(30);
}

TEST_F(CircularScrollViewTest, UpdateListAndUpdateCellRefillOnlyLiveCells) {
    list->ShowList(10);
    fills.clear();
    list->UpdateList();
    EXPECT_EQ(fills, (std::vector<int>{1, 2, 3}));
    fills.clear();
    list->UpdateCell(2);
    list->UpdateCell(9);  // not live: nothing
    EXPECT_EQ(fills, std::vector<int>{2});
    EXPECT_THROW(list->UpdateCell(0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(list->UpdateCell(11), engine::ArgumentOutOfRangeError);

    Live().at(1)->setName("renamed");
    EXPECT_THROW(list->UpdateList(), engine::FormatError);
}

TEST_F(CircularScrollViewTest, ArrowsShowWhereMoreContentLies) {
    engine::Object::DestroyNow(viewObject);
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical);
        Make(vertical, 100, 50, vertical ? 100 : 20, vertical ? 20 : 50);
        SceneObject* start = SceneObject::Create("Start");
        SceneObject* end = SceneObject::Create("End");
        list->m_PointingFirstArrow = start;
        list->m_PointingEndArrow = end;
        InitRecording();
        list->ShowList(20);
        EXPECT_FALSE(start->activeSelf());  // at the start: only the way on is shown
        EXPECT_TRUE(end->activeSelf());
        engine.RunFrame();  // the scroll view reports changes from its first frame on
        list->MoveToIndex(10);
        engine.RunFrame();
        EXPECT_TRUE(start->activeSelf());
        EXPECT_TRUE(end->activeSelf());
        list->MoveToIndex(20);
        engine.RunFrame();
        EXPECT_TRUE(start->activeSelf());
        EXPECT_FALSE(end->activeSelf());
        // A scrollable extent of 9.5 units shows neither, wherever the list is.
        list->SetCellSize(vertical ? 100 : 36.5f, vertical ? 8.5f : 50);
        list->ShowList(vertical ? 7 : 3);
        EXPECT_FLOAT_EQ(vertical ? content->sizeDelta().y : content->sizeDelta().x,
                        vertical ? 59.5f : 109.5f);
        EXPECT_FALSE(start->activeSelf());
        EXPECT_FALSE(end->activeSelf());
        list->ShowList(0);
        EXPECT_FALSE(start->activeSelf());
        EXPECT_FALSE(end->activeSelf());
        engine::Object::DestroyNow(viewObject);
    }
}

TEST_F(CircularScrollViewTest, MisuseGetsClearErrorsAndChangesNothing) {
    EXPECT_THROW(list->ShowList(-1), engine::ArgumentOutOfRangeError);
    list->m_Row = 0;
    EXPECT_THROW(list->ShowList(5), engine::InvalidOperationError);
    list->m_Row = 1;
    EXPECT_EQ(list->maxCount(), -1);
    list->ShowList(5);
    EXPECT_EQ(LiveItems(), (std::set<int>{0, 1, 2}));

    SceneObject* bare = SceneObject::Create("Bare");
    auto* lonely = bare->AddComponent<UICircularScrollView>();
    EXPECT_THROW(lonely->Init(nullptr), engine::InvalidOperationError);
    EXPECT_THROW(lonely->ShowList(3), engine::InvalidOperationError);

    // Destroying the list alone leaves the scroll view working and never calls into the dead list.
    engine::Object::DestroyNow(list);
    scroll->setVerticalNormalizedPosition(0);
    engine.RunFrame();
}

TEST(UIUtilsTest, SetActiveIgnoresMissingObjects) {
    engine::Engine engine{engine::testing::FixedStepSettings(60)};
    SceneObject* object = SceneObject::Create("Thing");
    UIUtils::SetActive(object, false);
    EXPECT_FALSE(object->activeSelf());
    engine::Handle<SceneObject> handle(object);
    engine::Object::DestroyNow(object);
    UIUtils::SetActive(handle, true);
    UIUtils::SetActive(static_cast<SceneObject*>(nullptr), true);
}

}  // namespace
}  // namespace orvane::testing
