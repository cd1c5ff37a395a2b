#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/vector2.h"
#include "ui/ui_circular_scroll_view.h"

namespace orvane {

// One group of an expandable list: its header, whether it is open, and the slots of its cells.
struct ExpandInfo {
    engine::Handle<engine::SceneObject> button;
    bool isExpand = false;
    std::vector<CellInfo> cellInfos;
    float size = 0.0f;  // the extent of the group's cells along the scroll axis
    int cellCount = 0;
};

// A list of groups: each group has a header, and clicking the header opens or closes the group's cells in
// place, moving the groups after it along the scroll axis. Headers are always live; the cells of open
// groups are recycled through the cell pool as they scroll in and out of view.
//
// A header's name is its 0-based group index; a cell's is the group index, "-" and its index in the group
// ("2-5"). Callbacks get 1-based numbers: (header, cell or null, group, cell number or -1 for the header).
class ExpandCircularScrollView : public UICircularScrollView {
  public:
    using GroupCallback =
        std::function<void(engine::SceneObject& header, engine::SceneObject* cell, int group, int cell_)>;

    engine::Handle<engine::SceneObject>
        m_ExpandButton;               // header template: the content's child "Button" when unset
    float m_BackgroundMargin = 0.0f;  // added to an open group's header background
    bool m_IsExpand = false;          // whether groups start open

    void Init(GroupCallback callBack);
    void Init(GroupCallback callBack, GroupCallback onClickCallBack);
    void Init(GroupCallback callBack, GroupCallback onClickCallBack, ButtonCallback onButtonClickCallBack);
    // Shows groups of the sizes in `numStr` ("3|5|2"). A list with as many groups as the last one keeps
    // their open states. Raises FormatError for a part that is not a count, with nothing changed.
    void ShowList(const std::string& numStr) override;
    void ScrollRectListener(engine::Vector2 value) override;
    void OnClickCell(engine::SceneObject& cell) override;
    // Opens or closes the 1-based group `index`; ArgumentOutOfRangeError for a group the list lacks.
    void OnClickExpand(int index) override;

    const std::vector<ExpandInfo>& expandInfos() const { return m_ExpandInfos; }

  protected:
    GroupCallback m_FuncOnClickCallBack;

  private:
    engine::SceneObject* GetPoolsButtonObj();
    void SetPoolsButtonObj(engine::SceneObject* header);
    void ClearCell();
    float HeaderExtent() const { return vertical() ? m_ExpandButtonHeight : m_ExpandButtonWidth; }
    void PlaceHeader(engine::SceneObject& header, int g, int linesBefore) const;
    engine::Vector3 CellPosition(int g, int c, int linesBefore) const;
    // Gives a pooled cell to cell c of group g, placed, named and listening for clicks.
    engine::SceneObject& TakeCell(int g, int c, CellInfo& info);
    void ListenToClicks(engine::SceneObject& cell);
    void ExpandBackground(const ExpandInfo& info);
    void Notify(const GroupCallback& func, engine::SceneObject& header, engine::SceneObject* cell) const;
    int GroupLines(int count) const;
    void SetContentExtent(float extent);
    float ContentExtent() const;

    float m_ExpandButtonX = 0.0f;
    float m_ExpandButtonY = 0.0f;
    float m_ExpandButtonWidth = 0.0f;
    float m_ExpandButtonHeight = 0.0f;
    engine::Vector2 m_BackgroundOriginSize;
    std::vector<ExpandInfo> m_ExpandInfos;
    std::unordered_set<int> m_IsAddedListener;  // instance ids of headers and cells that report clicks
    GroupCallback m_FuncCallBackFunc;
    std::vector<engine::Handle<engine::SceneObject>> buttonPoolsObj;
};

}  // namespace orvane
