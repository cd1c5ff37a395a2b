/*
 * Opens a detail panel under the line of the clicked cell in a grid and pushes the lines below it
 * down to make room. The base class supplies the grid and the pool; Init prepares the panel and
 * arrow, and GetPoolsObj makes each cell object report its clicks. OnClickCell then decides
 * whether the panel is open, moves every slot, and refreshes the visible cells. ShowList closes
 * the panel again for a new list.
 */
#include "ui/expand_tips_circular_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_utils.h"

namespace orvane {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;

void ExpandTipsCircularScrollView::Init(CellCallback callBack, CellCallback onClickCallBack) {
    UICircularScrollView::Init(std::move(callBack), std::move(onClickCallBack));
    UIUtils::SetActive(m_ExpandTips, false);
    if (SceneObject* tips = m_ExpandTips.get()) {
        UIRect& rect = engine::RectOf(*tips);
        // With pivot and anchors at the top left, the panel is placed by its top edge, as
        // OnClickCell does. Its width becomes that of the content, and its height is measured
        // after that for the gap.
        rect.setPivot({0, 1});
        rect.SetAnchors({0, 1}, {0, 1});
        rect.setAnchoredPosition({0, 0});
        rect.setSizeDelta({m_ContentWidth, rect.sizeDelta().y});
        m_ExpandTipsHeight = rect.rect().height;
    }
    if (SceneObject* arrow = m_Arrow.get()) {
        UIRect& rect = engine::RectOf(*arrow);
        // A centred pivot on a left anchor makes the anchored x the arrow's centre, so OnClickCell
        // can point it at the middle of a cell.
        rect.setPivot({0.5f, 0.5f});
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    }
}

SceneObject* ExpandTipsCircularScrollView::GetPoolsObj() {
    SceneObject* cell = UICircularScrollView::GetPoolsObj();
    // The pool hands the same object out repeatedly; remembering its id keeps one click from being
    // reported several times.
    if (isAddedListener.insert(cell->instanceId()).second) {
        auto* button = cell->GetComponent<engine::Button>();
        if (!button) button = cell->AddComponent<engine::Button>();
        engine::Handle<ExpandTipsCircularScrollView> self(this);
        engine::Handle<SceneObject> clicked(cell);
        button->onClick().Add([self, clicked] {
            if (self && clicked) self->OnClickCell(*clicked);
        });
    }
    return cell;
}

void ExpandTipsCircularScrollView::ShowList(int num) {
    UICircularScrollView::ShowList(num);
    m_IsExpand = false;
    m_IsClearList = true;
    // With no last name, the first click on the new list opens the panel.
    lastClickCellName.reset();
    UIUtils::SetActive(m_ExpandTips, false);
}

void ExpandTipsCircularScrollView::OnClickCell(SceneObject& cell) {
    // Read before the grid moves: laying it out again may hand this cell object to another item.
    const int item = CellIndex(cell);
    const float cellX = cell.transform().localPosition().x;
    const std::string& name = cell.name();
    // A first click on one cell opens the panel and a second closes it. Clicking another cell
    // while it is open leaves it open and moves it there; while it is closed, any click opens it.
    if (!lastClickCellName || name == *lastClickCellName || !m_IsExpand) m_IsExpand = !m_IsExpand;
    lastClickCellName = name;

    const int r = engine::Mathf::FloorToInt(static_cast<float>(item) / static_cast<float>(m_Row));
    const float lineStep = m_Spacing + m_CellObjectHeight;
    UIUtils::SetActive(m_ExpandTips, m_IsExpand);
    if (SceneObject* tips = m_ExpandTips.get())
        tips->transform().setLocalPosition({0, -(m_TipsSpacing + lineStep * static_cast<float>(r + 1)), 0});

    // The lines below already stand m_Spacing apart from the clicked one, so that part is taken
    // off. A panel of 120 with margins of 10 and spacing 5 pushes them by 135, leaving a gap of
    // 140: margin, panel, margin.
    const float push = m_ExpandTipsHeight + 2.0f * m_TipsSpacing - m_Spacing;
    float lowest = 0.0f;  // the bottom of the last line, which the content must reach
    m_MinIndex = -1;
    for (std::size_t i = 0; i < m_CellInfos.size(); ++i) {
        const int line = static_cast<int>(i) / m_Row;
        const int place = static_cast<int>(i) % m_Row;
        float y = m_CellObjectHeight * static_cast<float>(line) + m_Spacing * static_cast<float>(line + 1);
        if (m_IsExpand && line >= r + 1) y += push;
        lowest = std::max(lowest, y + m_CellObjectHeight);
        CellInfo& info = m_CellInfos[i];
        info.pos = {(m_CellObjectWidth + m_Spacing) * static_cast<float>(place), -y, 0};
    }
    float height = m_ContentHeight + (m_IsExpand ? m_ExpandTipsHeight + m_TipsSpacing : 0.0f);
    // With the panel above the last line, the lines below it end lower than the panel's own allowance.
    height = std::max(height, lowest);
    m_ContentRectTrans->setSizeDelta({m_ContentWidth, std::max(height, m_PlaneHeight)});

    // Cells leaving the view go back first, so the ones coming into it reuse them.
    for (CellInfo& info : m_CellInfos) {
        if (info.obj && IsOutRange(AxisPos(info))) PoolCell(info);
    }
    for (std::size_t i = 0; i < m_CellInfos.size(); ++i) {
        CellInfo& info = m_CellInfos[i];
        if (IsOutRange(AxisPos(info))) continue;
        // -1 means that no visible slot has been met yet: the first one sets the lower index, and
        // the upper one follows each visible slot to the last.
        if (m_MinIndex == -1) m_MinIndex = static_cast<int>(i);
        m_MaxIndex = static_cast<int>(i);
        if (info.obj) {
            RectOf(*info.obj).setAnchoredPosition({info.pos.x, info.pos.y});
        } else {
            ShowCell(static_cast<int>(i), info);
        }
    }
    SlotsChanged();

    if (SceneObject* arrow = m_Arrow.get()) {
        UIRect& rect = engine::RectOf(*arrow);
        rect.setAnchoredPosition({cellX + m_CellObjectWidth * 0.5f, rect.anchoredPosition().y});
    }
    // The cell object may have been given to another item by now, so the number comes from the
    // index read at the start, made 1-based.
    if (m_FuncOnClickCallBack) m_FuncOnClickCallBack(cell, item + 1);
}

}  // namespace orvane
