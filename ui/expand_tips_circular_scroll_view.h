#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "ui/ui_circular_scroll_view.h"

namespace orvane {

// A vertical grid where clicking a cell opens a details panel under that cell's line and pushes the lines
// below it down; clicking the same cell again closes it, clicking another cell moves it there.
class ExpandTipsCircularScrollView : public UICircularScrollView {
  public:
    engine::Handle<engine::SceneObject> m_ExpandTips;  // the details panel
    engine::Handle<engine::SceneObject> m_Arrow;       // a pointer on the panel, set under the clicked cell
    float m_TipsSpacing = 0.0f;

    using UICircularScrollView::Init;
    using UICircularScrollView::ShowList;
    void Init(CellCallback callBack, CellCallback onClickCallBack) override;
    engine::SceneObject* GetPoolsObj() override;
    void ShowList(int num) override;
    // Opens, moves or closes the panel for the clicked cell, lays the grid out again around it, then
    // reports the click with the cell's 1-based item number.
    void OnClickCell(engine::SceneObject& cell) override;

    bool isExpand() const { return m_IsExpand; }
    float expandTipsHeight() const { return m_ExpandTipsHeight; }

  private:
    float m_ExpandTipsHeight = 0.0f;
    bool m_IsExpand = false;
    std::optional<std::string> lastClickCellName;
    std::unordered_set<int> isAddedListener;  // instance ids of cells that already report clicks
};

}  // namespace orvane
