/*
 * Shows a long list through a small set of cell objects, recycled through a pool as the content
 * scrolls. Init binds the scroll rect and measures the template, ShowList gives each item a slot,
 * and scroll events then lead to UpdateCheck, which pools cells that left the view and fills slots
 * that entered it. Slots and cell names count items from 0, while callbacks, UpdateCell and the
 * move methods count from 1. Init has to come before ShowList.
 */
#include "ui/ui_circular_scroll_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_utils.h"

namespace orvane {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;

UICircularScrollView::~UICircularScrollView() = default;

void UICircularScrollView::Init(CellCallback callBack) {
    Init(std::move(callBack), nullptr);
}

void UICircularScrollView::Init(CellCallback callBack, CellCallback onClickCallBack,
                                ButtonCallback onButtonClickCallBack) {
    // A null button callback leaves an earlier one in place, since the Init called next does not
    // clear it.
    if (onButtonClickCallBack) m_FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
    Init(std::move(callBack), std::move(onClickCallBack));
}

void UICircularScrollView::Init(CellCallback callBack, CellCallback onClickCallBack) {
    m_FuncCallBackFunc = nullptr;
    // Clearing first means that an Init without a click callback removes the earlier one. On a
    // bound list, a further Init changes the callbacks and nothing else.
    m_FuncOnClickCallBack = nullptr;
    m_FuncCallBackFunc = std::move(callBack);
    if (onClickCallBack) m_FuncOnClickCallBack = std::move(onClickCallBack);
    Bind();
}

void UICircularScrollView::Bind() {
    // The flag is set near the end of binding, so an Init that threw for a missing part can be
    // repeated once the part is there.
    if (m_isInited) return;
    auto* scroll = sceneObject().GetComponent<engine::ScrollRect>();
    if (!scroll)
        throw engine::InvalidOperationError("A circular scroll view needs a ScrollRect on its object.");
    UIRect* content = scroll->content();
    if (!content)
        throw engine::InvalidOperationError("The circular scroll view's ScrollRect has no content.");
    SceneObject* cell = m_CellObject.get();
    // Without an assigned template the content's first child serves as one.
    if (!cell && content->childCount() > 0) cell = &content->GetChild(0).sceneObject();
    if (!cell) throw engine::InvalidOperationError("A circular scroll view needs a template cell.");

    m_Content = &content->sceneObject();
    m_CellObject = cell;
    // The template goes into the pool itself: it is hidden now and becomes the first cell handed
    // out, while m_CellObject keeps pointing at it as the source for clones.
    SetPoolsObj(cell);

    UIRect& cellRect = engine::RectOf(*cell);
    // A top-left pivot, here and on the content below, lets SlotPosition count rightwards and
    // downwards from the content's corner.
    cellRect.setPivot({0, 1});
    CheckAnchor(cellRect, m_Direction);
    cellRect.setAnchoredPosition({0, 0});
    m_CellObjectHeight = cellRect.rect().height;
    m_CellObjectWidth = cellRect.rect().width;

    rectTrans = &engine::RectOf(sceneObject());
    UpdateSize();

    m_ContentRectTrans = content;
    m_ContentHeight = content->rect().height;
    m_ContentWidth = content->rect().width;
    content->setPivot({0, 1});
    CheckAnchor(*content, m_Direction);

    m_ScrollRect = scroll;
    // Listeners added to this scroll rect before Init are dropped, so other code has to subscribe
    // afterwards.
    scroll->onValueChanged().Clear();
    // The handle keeps a listener that outlives this component (removed alone) from calling into it.
    engine::Handle<UICircularScrollView> self(this);
    scrollToken_ = scroll->onValueChanged().Add([self](Vector2 value) {
        if (self) self->ScrollRectListener(value);
    });
    // Arrows assigned after Init get no scroll listener; ShowList is then what refreshes them.
    if (m_PointingFirstArrow || m_PointingEndArrow) {
        arrowToken_ = scroll->onValueChanged().Add([self](Vector2) {
            if (self) self->OnDragListener();
        });
        OnDragListener();
    }
    m_isInited = true;
    CheckVisualCount();
}

void UICircularScrollView::CheckAnchor(UIRect& rect, e_Direction direction) {
    const Vector2 min = rect.anchorMin();
    const Vector2 max = rect.anchorMax();
    auto is = [&](Vector2 a, Vector2 b) { return min.Exactly(a) && max.Exactly(b); };
    const bool vertical = direction == e_Direction::Vertical;
    // Two layouts are accepted as they are: pinned to the top-left corner, or stretched across the
    // scroll direction along the starting edge. Other anchors are changed to the stretched form.
    if (vertical ? is({0, 1}, {0, 1}) || is({0, 1}, {1, 1}) : is({0, 1}, {0, 1}) || is({0, 0}, {0, 1}))
        return;
    // Re-anchoring keeps the rectangle's size: a cell authored at 30 wide stays 30 wide, rather than
    // growing by its parent's width once its anchors stretch.
    const engine::Rect before = rect.rect();
    if (vertical)
        rect.SetAnchors({0, 1}, {1, 1});
    else
        rect.SetAnchors({0, 0}, {0, 1});
    rect.SetSizeWithCurrentAnchors(UIRect::Axis::Horizontal, before.width);
    rect.SetSizeWithCurrentAnchors(UIRect::Axis::Vertical, before.height);
}

void UICircularScrollView::UpdateSize() {
    if (!rectTrans) return;
    m_PlaneHeight = rectTrans->rect().height;
    m_PlaneWidth = rectTrans->rect().width;
}

void UICircularScrollView::CheckVisualCount() {
    const float cell = CellExtent();
    // A template without size fits no whole cell rather than dividing by zero.
    _visualCount = cell > 0.0f ? static_cast<int>(std::trunc(PlaneExtent() / cell)) : 0;
}

void UICircularScrollView::SetCellSize(float width, float height) {
    // Only the layout's figures change here. Slots move at the next ShowList, the cells' own
    // rectangles keep their size, and the visible count stays as it was until CheckVisualCount
    // runs again.
    m_CellObjectWidth = width;
    m_CellObjectHeight = height;
}

void UICircularScrollView::DisposeAll() {
    m_FuncCallBackFunc = nullptr;
    m_FuncOnClickCallBack = nullptr;
}

void UICircularScrollView::OnDestroyed() {
    // The scroll rect may already be gone when this component is destroyed, so it is reached
    // through its handle.
    if (auto* scroll = m_ScrollRect.get()) {
        scroll->onValueChanged().Remove(scrollToken_);
        scroll->onValueChanged().Remove(arrowToken_);
    }
    m_FuncCallBackFunc = nullptr;
    m_FuncOnClickCallBack = nullptr;
    m_CellInfos.clear();
    m_CellInfos.shrink_to_fit();
    liveFirst_ = liveLast_ = -1;
    _resetPos = true;
}

Vector3 UICircularScrollView::SlotPosition(int i) const {
    const int line = i / m_Row;
    const int place = i % m_Row;
    const float across = vertical() ? (m_CellObjectWidth + m_Spacing) * static_cast<float>(place)
                                    : -(m_CellObjectHeight + m_Spacing) * static_cast<float>(place);
    if (vertical()) return {across, -(m_CellObjectHeight + m_Spacing) * static_cast<float>(line), 0};
    return {(m_CellObjectWidth + m_Spacing) * static_cast<float>(line), across, 0};
}

bool UICircularScrollView::IsOutRange(float p) const {
    // Adding the content's offset turns a slot position into one relative to the view. With cells
    // 50 high, a view of 200 and content scrolled by 120, the slot at -60 lands at 60 and is out,
    // while the one at -320 lands at -200 and still counts as in, since touching an edge is
    // enough.
    const Vector2 c = m_ContentRectTrans->anchoredPosition();
    if (vertical()) return p + c.y > m_CellObjectHeight || p + c.y < -m_PlaneHeight;
    return p + c.x < -m_CellObjectWidth || p + c.x > m_PlaneWidth;
}

SceneObject* UICircularScrollView::GetPoolsObj() {
    return TakeFromPool(poolsObj, m_CellObject);
}

void UICircularScrollView::SetPoolsObj(SceneObject* cell) {
    PutInPool(poolsObj, cell);
}

SceneObject* UICircularScrollView::TakeFromPool(std::vector<engine::Handle<SceneObject>>& pool,
                                                const engine::Handle<SceneObject>& original) {
    SceneObject* object = nullptr;
    // A pooled object destroyed meanwhile is skipped over, and a fresh copy made when none is left.
    while (!object && !pool.empty()) {
        object = pool.back().get();
        pool.pop_back();
    }
    if (!object) {
        if (!original) throw engine::InvalidOperationError("The list's template object no longer exists.");
        object = SceneObject::Clone(*original, &m_Content->transform());
    }
    engine::Transform& t = object->transform();
    if (t.parent() != &m_Content->transform()) t.SetParent(&m_Content->transform(), true);
    // Set after the parenting, so the cell ends at a scale of one whatever scale it had before.
    t.setLocalScale(Vector3::one());
    object->SetActive(true);
    return object;
}

void UICircularScrollView::PutInPool(std::vector<engine::Handle<SceneObject>>& pool, SceneObject* object) {
    if (!object) return;
    // A pooled cell stays where it is in the hierarchy and is merely hidden, so taking it back
    // seldom needs a new parent.
    pool.emplace_back(object);
    object->SetActive(false);
}

void UICircularScrollView::PoolCell(CellInfo& info) {
    SetPoolsObj(info.obj.get());
    info.obj.reset();
}

int UICircularScrollView::CellIndex(const SceneObject& cell) {
    // The name carries the item index and must be a whole number to its last character: "7" is
    // accepted, "7 (Clone)" throws. Callbacks therefore must not rename a cell.
    const std::string& name = cell.name();
    int k = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), k);
    if (error != std::errc() || end != name.data() + name.size())
        throw engine::FormatError("A list cell's name \"" + name +
                                  "\" is not the item index the list gave it.");
    return k;
}

void UICircularScrollView::Func(const CellCallback& callback, SceneObject& cell) const {
    // The name is read before the callback is tested, so a renamed cell throws even when no
    // callback is set. The cell named "0" is reported as item 1.
    const int k = CellIndex(cell);
    if (callback) callback(cell, k + 1);
}

void UICircularScrollView::ShowCell(int i, CellInfo& info) {
    SceneObject* cell = GetPoolsObj();
    engine::Transform& t = cell->transform();
    t.setLocalPosition({info.pos.x, info.pos.y, 0});
    // The name has to be set before Func runs, because Func reads the item number from it; a
    // recycled cell still bears its previous index.
    cell->setName(std::to_string(i));
    info.obj = cell;
    Func(m_FuncCallBackFunc, *cell);
}

void UICircularScrollView::RecordVisible(int i) {
    // This relies on being called with rising indices: the first call fixes the minimum and the
    // latest one is the maximum. Both stay -1 when nothing is in view.
    if (m_MinIndex == -1) m_MinIndex = i;
    m_MaxIndex = i;
}

void UICircularScrollView::ShowList(const std::string&) {}

// Rebuilds the slots for a new item count while reusing the cells of items that both the old and
// the new list have. Visible cells get the callback even if they did not move, so calling this
// with the same count refreshes their contents.
void UICircularScrollView::ShowList(int num) {
    if (num < 0) throw engine::ArgumentOutOfRangeError("An item count cannot be negative.", "num");
    if (!m_isInited) throw engine::InvalidOperationError("ShowList needs Init first.");
    if (m_Row < 1)
        throw engine::InvalidOperationError("A circular scroll view needs at least one cell per line.");
    m_MinIndex = m_MaxIndex = -1;

    UIRect& content = *m_ContentRectTrans;
    // A partly filled line takes full space: 10 items at 3 per line make 4 lines.
    const int lines = engine::Mathf::CeilToInt(static_cast<float>(num) / static_cast<float>(m_Row));
    if (vertical()) {
        m_ContentHeight = (m_Spacing + m_CellObjectHeight) * static_cast<float>(lines);
        m_ContentWidth = content.sizeDelta().x;
        // The content is never made shorter than the view, even for a short or empty list.
        content.setSizeDelta({m_ContentWidth, std::max(m_ContentHeight, m_PlaneHeight)});
    } else {
        m_ContentWidth = (m_Spacing + m_CellObjectWidth) * static_cast<float>(lines);
        m_ContentHeight = content.sizeDelta().y;
        content.setSizeDelta({std::max(m_ContentWidth, m_PlaneWidth), m_ContentHeight});
    }
    // The list jumps back to its start only when the count changed, so a refresh with an equal
    // count stays where it was scrolled to.
    if (num != m_MaxCount && _resetPos) {
        const Vector2 at = content.anchoredPosition();
        content.setAnchoredPosition(vertical() ? Vector2(at.x, 0) : Vector2(0, at.y));
    }

    int keep = 0;
    // This flag says that a list has been shown before, whereas m_isInited, spelled with a small
    // i, says that Init has bound the scroll rect.
    if (m_IsInited) {
        // Going from 10 items to 6 keeps the first 6 slots and pools the cells of the other 4;
        // going from 6 to 10 also keeps 6. With m_IsClearList no slot is kept.
        keep = std::min(m_MaxCount, num);
        int end = m_MaxCount;
        if (m_IsClearList) {
            keep = 0;
            end = static_cast<int>(m_CellInfos.size());
        }
        end = std::min(end, static_cast<int>(m_CellInfos.size()));
        for (int i = keep; i < end; ++i) {
            if (m_CellInfos[static_cast<std::size_t>(i)].obj)
                PoolCell(m_CellInfos[static_cast<std::size_t>(i)]);
        }
    }
    // OnDestroyed empties the slots but leaves m_MaxCount alone, so the count is cut to the slots
    // that really exist.
    keep = std::min(keep, static_cast<int>(m_CellInfos.size()));

    std::vector<CellInfo> infos(static_cast<std::size_t>(num));
    // Out-of-view kept cells go back first, so the items coming into view can take them.
    for (int i = 0; i < keep; ++i) {
        CellInfo& old = m_CellInfos[static_cast<std::size_t>(i)];
        old.pos = SlotPosition(i);  // the cell size or the line width may have changed since
        if (old.obj && IsOutRange(AxisPos(old))) PoolCell(old);
    }
    for (int i = 0; i < num; ++i) {
        CellInfo& info = infos[static_cast<std::size_t>(i)];
        if (i < keep) {
            info = std::move(m_CellInfos[static_cast<std::size_t>(i)]);
            if (IsOutRange(AxisPos(info))) continue;
            RecordVisible(i);
            if (!info.obj) {
                ShowCell(i, info);
                continue;
            }
            SceneObject& cell = *info.obj;
            cell.transform().setLocalPosition({info.pos.x, info.pos.y, 0});
            cell.setName(std::to_string(i));
            cell.SetActive(true);
            Func(m_FuncCallBackFunc, cell);
        } else {
            info.pos = SlotPosition(i);
            if (IsOutRange(AxisPos(info))) continue;
            RecordVisible(i);
            ShowCell(i, info);
        }
    }
    // The callbacks above run before this swap, while m_CellInfos still holds the old slots with
    // some already moved out, so they must not rely on this list's methods.
    m_CellInfos = std::move(infos);
    SlotsChanged();
    m_MaxCount = num;
    m_IsInited = true;
    OnDragListener();
}

void UICircularScrollView::SlotsChanged() {
    liveFirst_ = liveLast_ = -1;
    slotsOrdered_ = true;
    // Along the axis a vertical list's slots go down (y falls) and a horizontal one's go right (x rises).
    float previous = 0.0f;
    for (std::size_t i = 0; i < m_CellInfos.size(); ++i) {
        const float along = vertical() ? -m_CellInfos[i].pos.y : m_CellInfos[i].pos.x;
        if (i > 0 && along < previous) slotsOrdered_ = false;
        previous = along;
        if (m_CellInfos[i].obj) {
            if (liveFirst_ == -1) liveFirst_ = static_cast<int>(i);
            liveLast_ = static_cast<int>(i);
        }
    }
}

std::pair<int, int> UICircularScrollView::InRangeSpan() const {
    const Vector2 c = m_ContentRectTrans->anchoredPosition();
    // Slots in order along the axis: those before the view form a prefix, those after it a suffix.
    auto before = [&](const CellInfo& info) {
        return vertical() ? info.pos.y + c.y > m_CellObjectHeight : info.pos.x + c.x < -m_CellObjectWidth;
    };
    auto notAfter = [&](const CellInfo& info) {
        return vertical() ? !(info.pos.y + c.y < -m_PlaneHeight) : !(info.pos.x + c.x > m_PlaneWidth);
    };
    // Two binary searches find the span without visiting each slot, which is valid only while
    // slotsOrdered_ holds. The two tests split the conditions of IsOutRange and have to change
    // together with it.
    const auto first = std::partition_point(m_CellInfos.begin(), m_CellInfos.end(), before);
    const auto end = std::partition_point(first, m_CellInfos.end(), notAfter);
    // With nothing in view both searches stop at the same slot, so last is first - 1 and callers'
    // loops do not run.
    return {static_cast<int>(first - m_CellInfos.begin()), static_cast<int>(end - m_CellInfos.begin()) - 1};
}

void UICircularScrollView::UpdateCheck() {
    if (!m_ContentRectTrans) return;
    // Without order there is no single span to search for, so each slot is tested. Pooling is done
    // in a pass of its own first, so that the second pass can reuse those cells.
    if (!slotsOrdered_) {
        for (CellInfo& info : m_CellInfos) {
            if (info.obj && IsOutRange(AxisPos(info))) PoolCell(info);
        }
        for (std::size_t i = 0; i < m_CellInfos.size(); ++i) {
            CellInfo& info = m_CellInfos[i];
            if (!info.obj && !IsOutRange(AxisPos(info))) ShowCell(static_cast<int>(i), info);
        }
        SlotsChanged();
        return;
    }
    const auto [first, last] = InRangeSpan();
    if (liveFirst_ != -1) {
        // Cells that left go back before new ones are taken. When the view moves from slots 0 to 5
        // on to 2 to 7, the cells of 0 and 1 are pooled and then reused for 6 and 7.
        for (int i = liveFirst_; i <= liveLast_; ++i) {
            CellInfo& info = m_CellInfos[static_cast<std::size_t>(i)];
            if ((i < first || i > last) && info.obj) PoolCell(info);
        }
    }
    for (int i = first; i <= last; ++i) {
        CellInfo& info = m_CellInfos[static_cast<std::size_t>(i)];
        if (!info.obj) ShowCell(i, info);
    }
    if (first <= last) {
        // By now each slot in the span has a cell and none outside it does, so the next call need
        // look for leavers only between these two.
        liveFirst_ = first;
        liveLast_ = last;
    } else {
        liveFirst_ = liveLast_ = -1;
    }
}

void UICircularScrollView::ScrollRectListener(Vector2) {
    UpdateCheck();
}

void UICircularScrollView::UpdateList() {
    // Reruns the callback on live cells in view without moving any. Ordered slots limit the walk
    // to the live span; otherwise the whole list is scanned.
    if (liveFirst_ == -1 && slotsOrdered_) return;
    const int from = slotsOrdered_ ? liveFirst_ : 0;
    const int to = slotsOrdered_ ? liveLast_ : static_cast<int>(m_CellInfos.size()) - 1;
    for (int i = from; i <= to; ++i) {
        CellInfo& info = m_CellInfos[static_cast<std::size_t>(i)];
        if (info.obj && !IsOutRange(AxisPos(info))) Func(m_FuncCallBackFunc, *info.obj);
    }
}

void UICircularScrollView::UpdateCell(int index) {
    if (index < 1 || index > static_cast<int>(m_CellInfos.size()))
        throw engine::ArgumentOutOfRangeError("The item number is outside the list.", "index");
    CellInfo& info = m_CellInfos[static_cast<std::size_t>(index - 1)];
    // An item out of view is passed over without an error, because ShowCell runs the callback when
    // it scrolls in.
    if (info.obj && !IsOutRange(AxisPos(info))) Func(m_FuncCallBackFunc, *info.obj);
}

void UICircularScrollView::OnDragListener() {
    engine::ScrollRect* scroll = m_ScrollRect.get();
    UIRect* content = m_ContentRectTrans.get();
    if (!scroll || !content) return;
    const float hidden =
        vertical() ? content->rect().height - m_PlaneHeight : content->rect().width - m_PlaneWidth;
    bool first = false;
    bool end = false;
    // With less than 10 units of hidden content both arrows stay off. Beyond that, a position of
    // 0.5 lights both, and within a tenth of either end the arrow towards that end goes out.
    if (hidden >= 10.0f) {
        // A vertical list starts at the top, where its normalized position is 1; a horizontal one at the
        // left, where it is 0. Each arrow points where more content lies.
        const double n =
            vertical() ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
        first = vertical() ? n < 0.9 : n > 0.1;
        end = vertical() ? n > 0.1 : n < 0.9;
    }
    UIUtils::SetActive(m_PointingFirstArrow, first);
    UIUtils::SetActive(m_PointingEndArrow, end);
}

int UICircularScrollView::GetMoveLine(int line) const {
    const int total = engine::Mathf::CeilToInt(static_cast<float>(m_MaxCount) / static_cast<float>(m_Row));
    const int start = line - static_cast<int>(std::trunc(static_cast<float>(_visualCount) / 2.0f)) - 1;
    // When the list has fewer lines than fit, this can be negative; GetPosByIndex raises the
    // resulting position to 0.
    if (start > total - _visualCount) return total - _visualCount;
    return std::max(start, 0);
}

float UICircularScrollView::GetOffest() const {
    // The part of the view left over after whole cells: a view of 500 with cells of 120 fits 4 and
    // leaves 20.
    return std::max(PlaneExtent() - CellExtent() * static_cast<float>(_visualCount), 0.0f);
}

float UICircularScrollView::GetPosByIndex(int index) const {
    const int line =
        engine::Mathf::CeilToInt(static_cast<float>(index) / static_cast<float>(std::max(m_Row, 1)));
    // Taking off the leftover shows that strip before the first full line instead of after the
    // last. With those sizes and no spacing, passing 7 lines gives 840 - 20 = 820.
    const float p = (CellExtent() + m_Spacing) * static_cast<float>(GetMoveLine(line)) - GetOffest();
    return std::max(p, 0.0f);
}

void UICircularScrollView::MoveToIndex(int index) {
    if (!m_ContentRectTrans) return;
    const float p = GetPosByIndex(index);
    const Vector2 at = m_ContentRectTrans->anchoredPosition();
    // Scrolling on moves vertical content up, so y grows, and horizontal content left, so x falls.
    m_ContentRectTrans->setAnchoredPosition(vertical() ? Vector2(at.x, p) : Vector2(-p, at.y));
    // Called directly so that the right cells are in place when this method returns.
    UpdateCheck();
}

void UICircularScrollView::SlideToIndex(int index) {
    UIRect* content = m_ContentRectTrans.get();
    if (!content) return;
    const float p = GetPosByIndex(index);
    const Vector2 at = content->anchoredPosition();
    // A new slide replaces one still running, so two never pull the content against each other.
    engine::KillTweens(*content);
    // No UpdateCheck follows here: the cells are exchanged along the way, through the scroll
    // listener, as the content moves.
    engine::DOAnchorPos(*content, vertical() ? Vector2(at.x, p) : Vector2(-p, at.y), 1.0f);
}

void UICircularScrollView::OnClickCell(SceneObject&) {}
void UICircularScrollView::OnClickExpand(int) {}
void UICircularScrollView::SetToPageIndex(int) {}
void UICircularScrollView::OnDragStart(engine::PointerEventData&) {}
void UICircularScrollView::OnDragEnd(engine::PointerEventData&) {}
void UICircularScrollView::OnDragMove(engine::PointerEventData&) {}

}  // namespace orvane
