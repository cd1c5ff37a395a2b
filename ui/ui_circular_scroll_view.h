#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class ScrollRect;
class UIRect;
}  // namespace engine

namespace orvane {

enum class e_Direction { Horizontal = 0, Vertical = 1 };

// One item of a recycling list: where its slot is in the content, and the live cell showing it (none while
// the slot is out of view).
struct CellInfo {
    engine::Vector3 pos;
    engine::Handle<engine::SceneObject> obj;
};

// A recycling list or grid on the scroll view of its object: `ShowList(n)` lays out n items in fixed-size
// slots, lines along the scroll axis and `m_Row` cells across it, and keeps live cells only for the items
// whose slots meet the viewport. Cells leaving the view go back to a pool and are handed to items coming
// into view, so a list of any length costs a screenful of cells. The template cell (by default the
// content's first child) is the first pooled cell; more are cloned from it when the pool runs dry.
//
// Game code supplies the fill callback, called with a cell and its 1-based item number whenever a cell
// starts showing an item. A live cell's object name is its 0-based item index: clicks and callbacks find
// the item by it, so the name must stay as the list set it.
class UICircularScrollView : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
  public:
    using CellCallback = std::function<void(engine::SceneObject& cell, int item)>;
    using ButtonCallback = std::function<void(int group, bool isExpand, engine::SceneObject& header)>;

    ~UICircularScrollView() override;

    // Authored settings.
    engine::Handle<engine::SceneObject> m_PointingFirstArrow;  // shown while more content lies before
    engine::Handle<engine::SceneObject> m_PointingEndArrow;    // shown while more content lies after
    e_Direction m_Direction = e_Direction::Horizontal;
    bool m_IsShowArrow = true;
    int m_Row = 1;  // cells per line across the scroll axis
    float m_Spacing = 0.0f;
    engine::Handle<engine::SceneObject> m_CellObject;  // the content's first child when unset
    // Free for screens to keep cells of their own in; the list itself never reads or changes it.
    std::vector<engine::Handle<engine::SceneObject>> cellList;

    // Binds to the scroll view on this object and stores the callbacks; later calls only replace the
    // callbacks. Raises InvalidOperationError when the object has no scroll view, the scroll view no
    // content, or there is no template cell.
    virtual void Init(CellCallback callBack);
    virtual void Init(CellCallback callBack, CellCallback onClickCallBack,
                      ButtonCallback onButtonClickCallBack);
    virtual void Init(CellCallback callBack, CellCallback onClickCallBack);
    // Calls the fill callback again for every live cell in view.
    virtual void UpdateList();
    virtual void ShowList(const std::string& numStr);
    // (Re)builds the list for `num` items, reusing the cells of the leading items that stay. Raises
    // ArgumentOutOfRangeError for a negative count, InvalidOperationError before Init or when `m_Row` is
    // below 1; nothing changes then.
    virtual void ShowList(int num);
    // The scroll view moved: recycles cells that left the view and fills the slots that came into it.
    virtual void ScrollRectListener(engine::Vector2 value);
    virtual engine::SceneObject* GetPoolsObj();
    virtual void SetPoolsObj(engine::SceneObject* cell);
    virtual void OnClickCell(engine::SceneObject& cell);
    virtual void OnClickExpand(int index);
    virtual void SetToPageIndex(int index);
    void OnDragStart(engine::PointerEventData& data) override;
    void OnDragEnd(engine::PointerEventData& data) override;
    void OnDragMove(engine::PointerEventData& data) override;

    // Calls the fill callback again for the 1-based item `index` if its cell is live and in view. Raises
    // ArgumentOutOfRangeError outside 1..item count.
    void UpdateCell(int index);
    // Jumps (or slides, over one second) so that the line of the 1-based item `index` sits in the middle
    // of the viewport, as far as the ends of the list allow.
    void MoveToIndex(int index);
    void SlideToIndex(int index);
    // Overrides the cell size read from the template; takes effect at the next ShowList.
    void SetCellSize(float width, float height);
    void UpdateSize();
    void CheckVisualCount();
    // Whether a ShowList with another item count scrolls back to the start.
    void ChangeListRefresh(bool state) { _resetPos = state; }
    void DisposeAll();

    // State, read-only for game code and tests.
    const std::vector<CellInfo>& cellInfos() const { return m_CellInfos; }
    int maxCount() const { return m_MaxCount; }
    int minIndex() const { return m_MinIndex; }
    int maxIndex() const { return m_MaxIndex; }
    int visualCount() const { return _visualCount; }
    bool isInited() const { return m_isInited; }
    float contentWidth() const { return m_ContentWidth; }
    float contentHeight() const { return m_ContentHeight; }
    float cellWidth() const { return m_CellObjectWidth; }
    float cellHeight() const { return m_CellObjectHeight; }
    std::size_t pooledCount() const { return poolsObj.size(); }
    engine::ScrollRect* scrollRect() const { return m_ScrollRect.get(); }
    engine::UIRect* contentRect() const { return m_ContentRectTrans.get(); }
    // The content's anchored position at which the 1-based item's line is brought to the middle.
    float GetPosByIndex(int index) const;

  protected:
    void OnDestroyed() override;

    bool vertical() const { return m_Direction == e_Direction::Vertical; }
    // Whether a slot whose start along the scroll axis is `p` misses the viewport at the content's
    // current position (`pos.y` of a vertical list, `pos.x` of a horizontal one).
    bool IsOutRange(float p) const;
    float AxisPos(const CellInfo& info) const { return vertical() ? info.pos.y : info.pos.x; }
    // The slot of item i in the plain grid.
    engine::Vector3 SlotPosition(int i) const;
    // Gives a pooled cell to item i at its slot, named by the index, and fills it.
    void ShowCell(int i, CellInfo& info);
    void PoolCell(CellInfo& info);
    // Pops a live object from `pool`, or clones `original` when there is none, under the content and shown.
    engine::SceneObject* TakeFromPool(std::vector<engine::Handle<engine::SceneObject>>& pool,
                                      const engine::Handle<engine::SceneObject>& original);
    static void PutInPool(std::vector<engine::Handle<engine::SceneObject>>& pool,
                          engine::SceneObject* object);
    // Calls `callback` with the cell and the 1-based item number its name carries.
    void Func(const CellCallback& callback, engine::SceneObject& cell) const;
    // The item index a cell's name carries; FormatError when the name was changed.
    static int CellIndex(const engine::SceneObject& cell);
    // After slots moved or were laid out again: relearns which entries are live and whether the slots
    // still run in order along the axis, which lets scrolling visit only the slots near the view.
    void SlotsChanged();
    void UpdateCheck();
    void OnDragListener();
    static void CheckAnchor(engine::UIRect& rect, e_Direction direction);
    float PlaneExtent() const { return vertical() ? m_PlaneHeight : m_PlaneWidth; }
    float CellExtent() const { return vertical() ? m_CellObjectHeight : m_CellObjectWidth; }
    // Binds to the scroll view the first time; the callbacks are the caller's to store.
    void Bind();

    CellCallback m_FuncCallBackFunc;
    CellCallback m_FuncOnClickCallBack;
    ButtonCallback m_FuncOnButtonClickCallBack;
    engine::Handle<engine::UIRect> rectTrans;
    float m_PlaneWidth = 0.0f;
    float m_PlaneHeight = 0.0f;
    float m_ContentWidth = 0.0f;
    float m_ContentHeight = 0.0f;
    float m_CellObjectWidth = 0.0f;
    float m_CellObjectHeight = 0.0f;
    engine::Handle<engine::SceneObject> m_Content;
    engine::Handle<engine::UIRect> m_ContentRectTrans;
    bool m_isInited = false;
    std::vector<CellInfo> m_CellInfos;
    bool m_IsInited = false;
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    int m_MaxCount = -1;
    int m_MinIndex = -1;
    int m_MaxIndex = -1;
    bool m_IsClearList = false;
    int _visualCount = 0;
    bool _resetPos = true;
    std::vector<engine::Handle<engine::SceneObject>> poolsObj;

  private:
    int GetMoveLine(int line) const;
    float GetOffest() const;
    // The first and last entries whose slots meet the view; first > last when none does.
    std::pair<int, int> InRangeSpan() const;
    void RecordVisible(int i);

    int liveFirst_ = -1;  // the entries that may hold cells: every other one holds none
    int liveLast_ = -1;
    bool slotsOrdered_ = true;
    engine::CallbackToken scrollToken_ = 0;
    engine::CallbackToken arrowToken_ = 0;
};

}  // namespace orvane
