/*
 * Tests a scroll list of collapsible groups, first built in code and then, with a paged list, from
 * template data. A string such as 3|5|2 gives the cells per group; from it the list places headers
 * and cells, sizes the content, and keeps live only the cells of open groups that meet the view.
 * Tests set the list's fields, then call Init with recording callbacks, then ShowList, and compare
 * positions, fills and live cells after taps and drags. Callbacks and OnClickExpand count groups
 * and cells from 1, while expandInfos and object names count from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/base/errors.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/scroll_view_fixture.h"
#include "ui/expand_circular_scroll_view.h"
#include "ui/flip_page_circular_scroll_view.h"

namespace orvane::testing {
namespace {

// What a fill callback was told: group, cell number (-1 for the header), and the cell's name.
using Fill = std::tuple<int, int, std::string>;

// A 100×60 vertical list of groups: 100×10 headers (with a 100×10 background) and 100×20 cells, 2 apart.
class ExpandScrollViewTest : public ScrollViewTest<ExpandCircularScrollView> {
  protected:
    // The numbers here feed the expected positions in the tests: a header takes 10 + 2 = 12 units
    // and a line of cells 20 + 2 = 22. Anchors and pivot at the top-left make positions run from 0
    // downward into negative values.
    ExpandScrollViewTest() {
        Make(true, 100, 60, 100, 20);
        SceneObject& header = Box("Button", {0, 0, 100, 10}, &content->sceneObject());
        header.AddComponent<engine::Button>();
        UIRect& rect = engine::RectOf(header);
        rect.SetAnchors({0, 1}, {0, 1});
        rect.setPivot({0, 1});
        rect.setAnchoredPosition({0, 0});
        Box("background", {0, 0, 100, 10}, &header);
        header.transform().SetAsFirstSibling();  // the header template may come before the cell template
        list->m_Spacing = 2;
        list->m_IsExpand = true;
    }
    // Kept apart from the constructor so that a test can still change fields such as m_IsExpand or
    // m_Row before Init. The fill callback gets a null cell for a header, recorded as an empty
    // name.
    void InitRecording() {
        list->Init([this](SceneObject&, SceneObject* cell, int group,
                          int number) { fillLog.emplace_back(group, number, cell ? cell->name() : ""); },
                   [this](SceneObject&, SceneObject*, int group, int number) {
                       cellClicks.emplace_back(group, number);
                   },
                   [this](int group, bool open, SceneObject&) { headerClicks.emplace_back(group, open); });
    }
    SceneObject& Header(int g) const {
        SceneObject* header = list->expandInfos()[static_cast<std::size_t>(g)].button.get();
        EXPECT_NE(header, nullptr);
        return *header;
    }
    float HeaderTop(int g) const { return engine::RectOf(Header(g)).anchoredPosition().y; }
    // The live cells' names, in content order of groups and cells.
    std::set<std::string> LiveCells() const {
        std::set<std::string> names;
        for (int i = 0; i < content->childCount(); ++i) {
            SceneObject& child = content->GetChild(i).sceneObject();
            // Cells are named group-cell and headers by group alone, so the hyphen tells them
            // apart. Inactive children are left out because cells no longer in use may stay under
            // the content.
            if (child.activeSelf() && child.name().find('-') != std::string::npos) names.insert(child.name());
        }
        return names;
    }
    // The cells of open groups whose slots meet the view, by name.
    std::set<std::string> CellsMeetingView() const {
        std::set<std::string> names;
        const float c = content->anchoredPosition().y;
        for (std::size_t g = 0; g < list->expandInfos().size(); ++g) {
            const ExpandInfo& info = list->expandInfos()[g];
            for (std::size_t i = 0; info.isExpand && i < info.cellInfos.size(); ++i) {
                const float top = info.cellInfos[i].pos.y + c;
                // The view reaches from 0 down to -60 and a cell is 20 high. Touching an edge
                // counts as meeting: a cell whose top is exactly -60 is included. This is worked
                // out from slot positions alone, so it checks LiveCells independently.
                if (top - 20 <= 0 && top >= -60) names.insert(std::to_string(g) + "-" + std::to_string(i));
            }
        }
        return names;
    }
    void TapHeader(int g) {
        // Corners 0 and 2 are opposite, so their average is the centre. The header has to be in
        // view for the tap to reach it.
        const auto corners = engine::RectOf(Header(g)).GetWorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    std::vector<Fill> fillLog;
    std::vector<std::pair<int, int>> cellClicks;
    std::vector<std::pair<int, bool>> headerClicks;
};

TEST_F(ExpandScrollViewTest, GroupsLayOutHeadersThenTheirCells) {
    InitRecording();
    list->ShowList("3|5|2");
    // Header g at B·g + s·(g+1) plus the open lines before it; cells below their header.
    EXPECT_FLOAT_EQ(HeaderTop(0), -2);
    // Two headers' worth of margins and one open group: header 1 is at -80, its first cell 12
    // lower at -92, and its fifth at -180. One more line of 22 leads to header 2 at -202.
    EXPECT_FLOAT_EQ(HeaderTop(1), -(10 + 4 + 3 * 22));
    EXPECT_FLOAT_EQ(HeaderTop(2), -(20 + 6 + 8 * 22));
    const auto& group1 = list->expandInfos()[1];
    EXPECT_FLOAT_EQ(group1.cellInfos[0].pos.y, -(2 + 24 + 66));
    EXPECT_FLOAT_EQ(group1.cellInfos[4].pos.y, -(4 * 22 + 2 + 24 + 66));
    EXPECT_FLOAT_EQ(group1.size, 5 * 22);
    // Three headers of 12 and ten lines of 22 make 256.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 3 * 12 + 10 * 22);
    EXPECT_EQ(LiveCells(), (std::set<std::string>{"0-0", "0-1", "0-2"}));
    // Cells are filled only when they meet the view, headers always. Group 1 has cells at -14, -36
    // and -58, so its three are filled; the first cell of group 2 is at -92, below the view, and
    // that group reports just its header. Within a group the header comes last.
    EXPECT_EQ(fillLog,
              (std::vector<Fill>{
                  {1, 1, "0-0"}, {1, 2, "0-1"}, {1, 3, "0-2"}, {1, -1, ""}, {2, -1, ""}, {3, -1, ""}}));
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(Header(g).name(), std::to_string(g));
}

TEST_F(ExpandScrollViewTest, HeaderClicksOpenAndCloseGroupsAndMoveTheOnesAfter) {
    InitRecording();
    list->ShowList("3|5|2");
    engine.RunFrame();
    struct Step {
        int header;  // 0-based header tapped
        bool open;   // its group afterwards
        std::vector<float> headerTops;
        float contentHeight;
        std::vector<Fill> fills;  // only cells newly taken, then the header
        std::set<std::string> live;
    };
    // The steps build on each other, so their order matters. Closing the first group takes 66 off
    // the content, 256 to 190, and brings 1-0 and 1-1 into view at -26 and -48. Closing the second
    // leaves 2-0 at -38 and 2-1 at exactly -60, still live because edges count. Opening the first
    // again pushes 2-0 down to -104, out of view.
    const std::vector<Step> steps = {
        {0, false, {-2, -14, -136}, 190, {{2, 1, "1-0"}, {2, 2, "1-1"}, {1, -1, ""}}, {"1-0", "1-1"}},
        {1, false, {-2, -14, -26}, 80, {{3, 1, "2-0"}, {3, 2, "2-1"}, {2, -1, ""}}, {"2-0", "2-1"}},
        {0,
         true,
         {-2, -80, -92},
         146,
         {{1, 1, "0-0"}, {1, 2, "0-1"}, {1, 3, "0-2"}, {1, -1, ""}},
         {"0-0", "0-1", "0-2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.header);
        // Cleared for each step so that the comparison sees only what this tap caused, not the
        // fills of the first ShowList.
        fillLog.clear();
        headerClicks.clear();
        TapHeader(step.header);
        EXPECT_EQ(list->expandInfos()[static_cast<std::size_t>(step.header)].isExpand, step.open);
        EXPECT_EQ(headerClicks, (std::vector<std::pair<int, bool>>{{step.header + 1, step.open}}));
        for (int g = 0; g < 3; ++g)
            EXPECT_FLOAT_EQ(HeaderTop(g), step.headerTops[static_cast<std::size_t>(g)]) << g;
        EXPECT_FLOAT_EQ(content->sizeDelta().y, step.contentHeight);
        EXPECT_EQ(fillLog, step.fills);
        EXPECT_EQ(LiveCells(), step.live);
        EXPECT_EQ(LiveCells(), CellsMeetingView());
    }
    // An open group's header background grows by the group and the margin; a closed one's is as made.
    const auto background = [&](int g) {
        return engine::RectOf(Header(g).transform().Find("background")->sceneObject()).sizeDelta();
    };
    // The open group has three lines of 22, so 66; the margin adds nothing with this fixture's
    // settings.
    EXPECT_FLOAT_EQ(background(0).y, 10 + 66);
    EXPECT_FLOAT_EQ(background(1).y, 10);

    // Cells report their clicks by group and number.
    cellClicks.clear();
    const auto corners = engine::RectOf(content->Find("0-1")->sceneObject()).GetWorldCorners();
    Tap(Vector2(50, (corners[0].y + corners[2].y) / 2));
    EXPECT_EQ(cellClicks, (std::vector<std::pair<int, int>>{{1, 2}}));

    // Scrolling recycles only the cells of open groups; headers stay.
    Vector2 finger(50, 5);
    // Six moves of 9 drag by 54 in all. At that offset cell 0-0, with its top at -14, would stand
    // between 40 and 20, wholly above the view, so the drag really makes cells leave.
    Down(finger);
    for (int i = 0; i < 6; ++i) {
        Move(finger += Vector2(0, 9));
        EXPECT_EQ(LiveCells(), CellsMeetingView()) << content->anchoredPosition().y;
    }
    Up(finger);
    // Lets any motion left over from the drag run out before the live cells are checked again.
    engine.RunFrames(30);
    EXPECT_EQ(LiveCells(), CellsMeetingView());
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(Header(g).activeSelf());
}

TEST_F(ExpandScrollViewTest, ANewListKeepsOpenStatesWhenItHasAsManyGroups) {
    // Must be set before the list is shown, as it decides whether new groups start open or closed.
    list->m_IsExpand = false;
    InitRecording();
    list->ShowList("3|5|2");
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 3 * 12);  // headers only
    EXPECT_TRUE(LiveCells().empty());
    // Counts from 1, so this opens expandInfos()[1], the group of five cells.
    list->OnClickExpand(2);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 3 * 12 + 5 * 22);

    list->ShowList("1|4|6");  // as many groups: group 1 stays open, and the content fits the new sizes
    EXPECT_TRUE(list->expandInfos()[1].isExpand);
    EXPECT_FALSE(list->expandInfos()[0].isExpand);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 3 * 12 + 4 * 22);
    EXPECT_EQ(LiveCells(), CellsMeetingView());

    list->ShowList("2|2");  // another number of groups: all start closed again
    EXPECT_FALSE(list->expandInfos()[0].isExpand);
    EXPECT_FALSE(list->expandInfos()[1].isExpand);
    // The third header is no longer needed with two groups. It may be gone or merely inactive;
    // either will do.
    EXPECT_FALSE(Header(0).transform().parent()->Find("2") &&
                 Header(0).transform().parent()->Find("2")->sceneObject().activeSelf());

    // Bad lists change nothing.
    for (const char* bad : {"", "2|x", "2||1", "3|-1", "1|2 "}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(list->ShowList(bad), engine::FormatError);
        EXPECT_EQ(list->expandInfos().size(), 2u);
        EXPECT_TRUE(Header(1).activeSelf());
    }
    // With two groups shown and counting from 1, 2 is the last valid number.
    EXPECT_THROW(list->OnClickExpand(3), engine::ArgumentOutOfRangeError);
}

TEST_F(ExpandScrollViewTest, GroupsOfSeveralCellsALineCountTheirOwnLines) {
    // Two cells share a line, but only within a group. Counting lines over the whole list would
    // give 3 cells 2 lines; here there must be 3, which puts headers 1 and 2 at -36 and -70, each
    // 2 below the bottom of the cell before it.
    list->m_Row = 2;
    InitRecording();
    list->ShowList("1|1|1");
    // Each group's single cell takes a line of its own, so every header sits below the cell before it.
    for (int g = 1; g < 3; ++g) {
        const float previousCellBottom =
            list->expandInfos()[static_cast<std::size_t>(g - 1)].cellInfos[0].pos.y - 20;
        EXPECT_LT(HeaderTop(g), previousCellBottom + 0.001f) << g;
        EXPECT_FLOAT_EQ(HeaderTop(g), -(10.0f * static_cast<float>(g) + 2.0f * static_cast<float>(g + 1) +
                                        22.0f * static_cast<float>(g)));
    }
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 3 * 12 + 3 * 22);
}

}  // namespace
}  // namespace orvane::testing

namespace orvane {
namespace {

// Lists authored as data by their registered names and fields, bound and shown from code.
TEST(ScrollViewTemplateTest, ScreensAuthorTheListsByTheirNamesAndFields) {
    // Declared before the engine so that the folder outlives the engine reading from it.
    orvane::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "ui");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the template is loaded. References such as Pages/Content are paths from the
    // template's root. The groups' list names no cell or header object, and its cell comes before
    // its header here, the reverse of the fixture above.
    std::ofstream(folder / "ui/lists.template.json") << R"({"name": "Screen", "components": [
        {"type": "UIRect"}, {"type": "Canvas"}],
      "children": [
        {"name": "Pages", "components": [{"type": "UIRect", "fields": {"sizeDelta": [100, 50]}}, {"type": "Image"},
          {"type": "ScrollRect", "fields": {"content": "Pages/Content", "vertical": false}},
          {"type": "FlipPageCircularScrollView", "fields": {"m_Direction": 0, "m_Spacing": 4, "m_OnePageCount": 2,
            "m_IsOpenNavIcon": true, "m_IconSpacing": 12, "m_ObjNavigation": "Pages/Dots",
            "m_CellObject": "Pages/Content/Page"}}],
         "children": [
          {"name": "Dots", "components": [{"type": "UIRect"}]},
          {"name": "Content", "components": [{"type": "UIRect", "fields": {"sizeDelta": [100, 0],
             "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1]}}], "children": [
            {"name": "Page", "components": [{"type": "UIRect", "fields": {"sizeDelta": [96, 50]}}, {"type": "Image"}]}]}]},
        {"name": "Groups", "components": [{"type": "UIRect", "fields": {"sizeDelta": [100, 60]}}, {"type": "Image"},
          {"type": "ScrollRect", "fields": {"content": "Groups/Content", "horizontal": false}},
          {"type": "ExpandCircularScrollView", "fields": {"m_Direction": 1, "m_Row": 2, "m_IsExpand": true,
            "m_BackgroundMargin": 3}}],
         "children": [{"name": "Content", "components": [{"type": "UIRect", "fields": {"sizeDelta": [0, 60],
             "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1]}}], "children": [
            {"name": "Cell", "components": [{"type": "UIRect", "fields": {"sizeDelta": [50, 20]}}, {"type": "Image"}]},
            {"name": "Button", "components": [{"type": "UIRect", "fields": {"sizeDelta": [100, 10]}}, {"type": "Image"},
              {"type": "Button"}]}]}]}]})";
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
    settings.resourcesFolder = folder.path().string();
    engine::Engine engine(settings);
    engine::SceneObject& screen = *engine::Package::Load<engine::Template>("ui/lists")->Instantiate();
    const auto Find = [&](const char* path) -> engine::SceneObject& {
        return screen.transform().Find(path)->sceneObject();
    };

    auto& pages = *Find("Pages").GetComponent<FlipPageCircularScrollView>();
    EXPECT_EQ(pages.m_Direction, e_Direction::Horizontal);
    EXPECT_EQ(pages.m_OnePageCount, 2);
    // Null is accepted as the fill callback; the list still lays out its cells.
    pages.Init(nullptr);
    pages.ShowList(5);
    EXPECT_FLOAT_EQ(pages.contentWidth(), 5 * 100);  // cells 96 wide, 4 apart
    // Stops advance by one item, not by a whole page: 5 - 2 + 1 = 4, and each stop has its own
    // dot.
    EXPECT_EQ(pages.listPageValue().size(), 4u);     // 5 items, 2 a page: 4 stops
    EXPECT_EQ(Find("Pages/Dots").transform().childCount(), 4);
    EXPECT_FLOAT_EQ(Find("Pages/Dots/icon3").transform().localPosition().x, 12);

    auto& groups = *Find("Groups").GetComponent<ExpandCircularScrollView>();
    EXPECT_FLOAT_EQ(groups.m_BackgroundMargin, 3);
    groups.Init(nullptr);
    groups.ShowList("3|1");
    ASSERT_EQ(groups.expandInfos().size(), 2u);
    EXPECT_TRUE(groups.expandInfos()[0].isExpand);
    // Three cells at two a line round up to two lines. No m_Spacing is set in this template and
    // the expected size has none in it, so a line is just the cell height of 20.
    EXPECT_FLOAT_EQ(groups.expandInfos()[0].size, 2 * 20);  // three cells two a line: two lines
    // The third cell is alone on the second line, from 30 to 50 units down, and so within the view
    // of 60.
    EXPECT_TRUE(Find("Groups/Content/0-2").activeSelf());
}

}  // namespace
}  // namespace orvane
