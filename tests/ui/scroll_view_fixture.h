#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_event_fixture.h"
#include "ui/ui_circular_scroll_view.h"

namespace orvane::testing {

using engine::Rect;
using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;

// A scroll view at the screen's lower-left corner (200×100 screen) whose content holds one template cell,
// and a recycling list of type `View` on it. Cells are images, so pointers can click them.
template <class View>
class ScrollViewTest : public engine::testing::UIEventTest {
  protected:
    // A `viewW` × `viewH` vertical or horizontal view over cells of `cellW` × `cellH`.
    void Make(bool vertical, float viewW, float viewH, float cellW, float cellH) {
        viewObject = &Box("View", {0, 0, viewW, viewH});
        scroll = viewObject->AddComponent<engine::ScrollRect>();
        SceneObject& contentObject = Box("Content", {0, 0, viewW, viewH}, viewObject);
        content = &engine::RectOf(contentObject);
        if (vertical) {
            content->SetAnchors({0, 1}, {1, 1});
            content->setSizeDelta({0, viewH});
        } else {
            content->SetAnchors({0, 0}, {0, 1});
            content->setSizeDelta({viewW, 0});
        }
        content->setPivot({0, 1});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->setHorizontal(!vertical);
        scroll->setVertical(vertical);
        templateCell = &Box("Cell", {0, 0, cellW, cellH}, &contentObject);
        list = viewObject->AddComponent<View>();
        list->m_Direction = vertical ? e_Direction::Vertical : e_Direction::Horizontal;
    }
    void InitRecording() {
        list->Init([this](SceneObject& cell, int item) {
            filled[&cell] = item;
            fills.push_back(item);
        });
    }

    // The live cells by item index (0-based), read from the content's active children.
    std::map<int, SceneObject*> Live() const {
        std::map<int, SceneObject*> live;
        for (int i = 0; i < content->childCount(); ++i) {
            SceneObject& cell = content->GetChild(i).sceneObject();
            // Cells are named by their index; other children (a details panel) are not cells.
            if (!cell.activeSelf() || cell.name().find_first_not_of("0123456789") != std::string::npos)
                continue;
            const int index = std::stoi(cell.name());
            EXPECT_FALSE(live.count(index)) << "two cells show item " << index;
            live[index] = &cell;
        }
        return live;
    }
    std::set<int> LiveItems() const {
        std::set<int> items;
        for (const auto& [index, cell] : Live())
            items.insert(index);
        return items;
    }
    // The items whose slots meet the viewport (edges included): where the plain grid places them, or
    // where the list says they are when a variant moved them.
    std::set<int> ItemsMeetingView(int count, bool storedSlots = false) const {
        std::set<int> items;
        const Vector2 c = content->anchoredPosition();
        const Rect view = engine::RectOf(*viewObject).rect();
        const float h = list->cellHeight(), w = list->cellWidth(), s = list->m_Spacing;
        for (int i = 0; i < count; ++i) {
            const int line = i / list->m_Row, place = i % list->m_Row;
            const bool vertical = list->m_Direction == e_Direction::Vertical;
            const engine::Vector3 stored = list->cellInfos()[static_cast<std::size_t>(i)].pos;
            const float top =
                (storedSlots ? stored.y : -(h + s) * static_cast<float>(vertical ? line : place)) + c.y;
            const float left =
                (storedSlots ? stored.x : (w + s) * static_cast<float>(vertical ? place : line)) + c.x;
            const bool meets =
                vertical ? (top - h <= 0 && top >= -view.height) : (left + w >= 0 && left <= view.width);
            if (meets) items.insert(i);
        }
        return items;
    }
    // Every live cell shows the item its name says, was filled with it, and sits at its slot.
    void ExpectLiveCellsMatchTheView(int count, bool storedSlots = false) {
        const auto live = Live();
        std::set<int> items;
        for (const auto& [index, cell] : live) {
            items.insert(index);
            EXPECT_EQ(filled[cell], index + 1) << "cell " << index;
            const engine::Vector3 slot = list->cellInfos()[static_cast<std::size_t>(index)].pos;
            EXPECT_TRUE(engine::RectOf(*cell).anchoredPosition().Exactly({slot.x, slot.y})) << index;
        }
        EXPECT_EQ(items, ItemsMeetingView(count, storedSlots))
            << "content at " << content->anchoredPosition().y;
    }

    SceneObject* viewObject = nullptr;
    engine::ScrollRect* scroll = nullptr;
    UIRect* content = nullptr;
    SceneObject* templateCell = nullptr;
    View* list = nullptr;
    std::map<SceneObject*, int> filled;
    std::vector<int> fills;
};

}  // namespace orvane::testing
