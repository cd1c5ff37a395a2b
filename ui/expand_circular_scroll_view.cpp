/*
 * Lays out groups of cells under their headers along the scroll axis and keeps cell objects just
 * for the slots in view. Init measures the header template and must come before ShowList, which
 * builds m_ExpandInfos from the group sizes. OnClickExpand then moves the slots when a group opens
 * or closes, and ScrollRectListener trades objects between slots and the pool without moving a
 * slot. Object names carry the group and cell indices, and clicks and callbacks read their numbers
 * back from them.
 */
#include "ui/expand_circular_scroll_view.h"

#include <algorithm>
#include <charconv>

#include "engine/base/errors.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;

namespace {

// A whole decimal number, or FormatError naming what it was read from.
int ParseCount(std::string_view text, const char* what) {
    // A minus sign is accepted here, so a caller that needs a count must refuse negatives itself.
    // Comparing `end` with the end of the text rejects leftovers such as "3x", and a number too
    // large for int comes back as an error.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw engine::FormatError("\"" + std::string(text) + "\" is not a valid " + what + ".");
    return value;
}

}  // namespace

void ExpandCircularScrollView::Init(GroupCallback callBack) {
    Init(std::move(callBack), nullptr);
}

void ExpandCircularScrollView::Init(GroupCallback callBack, GroupCallback onClickCallBack,
                                    ButtonCallback onButtonClickCallBack) {
    // The two-callback Init leaves this member alone, so calling that one later keeps the button
    // callback set here.
    m_FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
    Init(std::move(callBack), std::move(onClickCallBack));
}

void ExpandCircularScrollView::Init(GroupCallback callBack, GroupCallback onClickCallBack) {
    // Read before the base Init runs, because finding the templates and measuring the header
    // belong to the first call; later calls stop once the callbacks are replaced.
    const bool firstTime = !m_isInited;
    auto* scroll = sceneObject().GetComponent<engine::ScrollRect>();
    UIRect* content = scroll ? scroll->content() : nullptr;
    if (firstTime && content) {
        // The header is looked up before the cell template, since the search below tells the two
        // apart by comparing with it.
        if (!m_ExpandButton) {
            if (engine::Transform* header = content->Find("Button")) m_ExpandButton = &header->sceneObject();
        }
        // The header template may come first among the content's children; it is not a cell.
        for (int i = 0; !m_CellObject && i < content->childCount(); ++i) {
            SceneObject& child = content->GetChild(i).sceneObject();
            if (&child != m_ExpandButton.get()) m_CellObject = &child;
        }
    }
    // The base gets no callbacks: a group callback takes a header and a group number as well, so
    // this class keeps its own and calls them through Notify.
    UICircularScrollView::Init(nullptr, nullptr);
    m_FuncCallBackFunc = std::move(callBack);
    m_FuncOnClickCallBack = std::move(onClickCallBack);
    if (!firstTime) return;
    if (SceneObject* header = m_ExpandButton.get()) {
        UIRect& rect = engine::RectOf(*header);
        // The template's place across the scroll axis is kept for all headers: PlaceHeader uses
        // the x in a vertical list and the y in a horizontal one, and works out the other
        // coordinate.
        m_ExpandButtonX = rect.anchoredPosition().x;
        m_ExpandButtonY = rect.anchoredPosition().y;
        SetPoolsButtonObj(header);
        m_ExpandButtonWidth = rect.rect().width;
        m_ExpandButtonHeight = rect.rect().height;
        // The size of a closed header's background. ExpandBackground starts from it each time, so
        // repeated opening does not add up.
        if (engine::Transform* background = rect.Find("background"))
            m_BackgroundOriginSize = engine::RectOf(background->sceneObject()).sizeDelta();
    }
}

SceneObject* ExpandCircularScrollView::GetPoolsButtonObj() {
    return TakeFromPool(buttonPoolsObj, m_ExpandButton);
}

void ExpandCircularScrollView::SetPoolsButtonObj(SceneObject* header) {
    PutInPool(buttonPoolsObj, header);
}

// Gives headers and live cells back to their pools but leaves m_ExpandInfos in place, because
// ShowList still reads the old open states from it afterwards.
void ExpandCircularScrollView::ClearCell() {
    for (ExpandInfo& info : m_ExpandInfos) {
        SetPoolsButtonObj(info.button.get());
        for (CellInfo& cell : info.cellInfos) {
            if (cell.obj) PoolCell(cell);
        }
    }
}

int ExpandCircularScrollView::GroupLines(int count) const {
    // A partly filled line counts as a whole one: 7 cells at 3 per line take 3 lines, and an empty
    // group takes none. m_Row must not be zero, which ShowList checks first.
    return engine::Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(m_Row));
}

void ExpandCircularScrollView::PlaceHeader(SceneObject& header, int g, int linesBefore) const {
    // `linesBefore` counts the cell lines of the open groups ahead of this one. With headers of
    // 40, cells of 100 and spacing 5, group 2 behind 3 open lines starts at 80 + 15 + 315 = 410,
    // which is y = -410 in a vertical list.
    const float a = HeaderExtent() * static_cast<float>(g) + m_Spacing * static_cast<float>(g + 1) +
                    (m_Spacing + CellExtent()) * static_cast<float>(linesBefore);
    engine::RectOf(header).setAnchoredPosition(vertical() ? Vector2(m_ExpandButtonX, -a)
                                                          : Vector2(a, m_ExpandButtonY));
}

Vector3 ExpandCircularScrollView::CellPosition(int g, int c, int linesBefore) const {
    const int line = c / m_Row;
    const int place = c % m_Row;
    const float across = (vertical() ? m_CellObjectWidth : m_CellObjectHeight) + m_Spacing;
    const float a = CellExtent() * static_cast<float>(line) + m_Spacing * static_cast<float>(line + 1) +
                    (HeaderExtent() + m_Spacing) * static_cast<float>(g + 1) +
                    (m_Spacing + CellExtent()) * static_cast<float>(linesBefore);
    const float b = across * static_cast<float>(place);
    return vertical() ? Vector3(b, -a, 0) : Vector3(a, -b, 0);
}

void ExpandCircularScrollView::ListenToClicks(SceneObject& object) {
    // Pooled objects come back under new names but must report a click once, so each instance id
    // gets one listener for good.
    if (!m_IsAddedListener.insert(object.instanceId()).second) return;
    auto* button = object.GetComponent<engine::Button>();
    if (!button) button = object.AddComponent<engine::Button>();
    engine::Handle<ExpandCircularScrollView> self(this);
    engine::Handle<SceneObject> clicked(&object);
    // Decided once from the name, so an object must be named before it is passed here. The indices
    // are read at click time instead, since a reused object may by then stand for another slot.
    const bool isHeader = object.name().find('-') == std::string::npos;
    button->onClick().Add([self, clicked, isHeader] {
        if (!self || !clicked) return;
        if (!isHeader) return self->OnClickCell(*clicked);
        const int g = ParseCount(clicked->name(), "group header name");
        self->OnClickExpand(g + 1);
        // The callbacks run by OnClickExpand may destroy the view or the header, hence the second
        // test of both handles. The open state is read after the toggle, so the button callback
        // gets the new one.
        if (self && self->m_FuncOnButtonClickCallBack && clicked) {
            const bool open = self->m_ExpandInfos[static_cast<std::size_t>(g)].isExpand;
            self->m_FuncOnButtonClickCallBack(g + 1, open, *clicked);
        }
    });
}

SceneObject& ExpandCircularScrollView::TakeCell(int g, int c, CellInfo& info) {
    SceneObject* cell = GetPoolsObj();
    // `info.pos` must be set already; the callers compute it with CellPosition or kept it from an
    // earlier layout.
    cell->transform().setLocalPosition({info.pos.x, info.pos.y, 0});
    cell->setName(std::to_string(g) + "-" + std::to_string(c));
    ListenToClicks(*cell);
    info.obj = cell;
    return *cell;
}

void ExpandCircularScrollView::Notify(const GroupCallback& func, SceneObject& header,
                                      SceneObject* cell) const {
    if (!func) return;
    // Header "2" with cell "2-5" gives group 3 and number 6; the header alone gives group 3 and
    // -1. Names are parsed just when a callback is set, so a malformed name raises FormatError in
    // that case alone.
    const int group = ParseCount(header.name(), "group header name") + 1;
    int number = -1;
    if (cell) {
        const std::string& name = cell->name();
        const auto dash = name.find('-');
        if (dash == std::string::npos)
            throw engine::FormatError("\"" + name + "\" is not a group cell's name.");
        number = ParseCount(std::string_view(name).substr(dash + 1), "group cell name") + 1;
    }
    func(header, cell, group, number);
}

float ExpandCircularScrollView::ContentExtent() const {
    const Vector2 size = m_ContentRectTrans->sizeDelta();
    return vertical() ? size.y : size.x;
}

void ExpandCircularScrollView::SetContentExtent(float extent) {
    // The size across the scroll axis is kept as it is.
    const Vector2 size = m_ContentRectTrans->sizeDelta();
    m_ContentRectTrans->setSizeDelta(vertical() ? Vector2(size.x, extent) : Vector2(extent, size.y));
}

void ExpandCircularScrollView::ShowList(const std::string& numStr) {
    if (!m_isInited) throw engine::InvalidOperationError("ShowList needs Init first.");
    // GroupLines and CellPosition divide by m_Row, so it has to be at least 1 before any layout.
    if (m_Row < 1)
        throw engine::InvalidOperationError("A circular scroll view needs at least one cell per line.");
    // Every part is read before anything changes, so a bad list leaves the shown one as it was.
    std::vector<int> counts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = numStr.find('|', start);
        // For the last part `bar` is npos, and substr cuts the huge length down to the rest of the
        // string. "3|5|2" gives 3, 5 and 2, while an empty string or a trailing bar leaves an
        // empty part, which ParseCount rejects.
        const std::string_view part = std::string_view(numStr).substr(start, bar - start);
        const int count = ParseCount(part, "group size");
        if (count < 0) throw engine::FormatError("A group cannot have a negative size.");
        counts.push_back(count);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // m_IsInited is set at the end of this method and tells that a list was shown before;
    // m_isInited, tested at the top, is a separate flag that concerns Init.
    if (m_IsInited) ClearCell();
    const std::size_t n = counts.size();
    const bool keepStates = m_IsInited && m_ExpandInfos.size() == n;
    std::vector<ExpandInfo> infos(n);
    int linesBefore = 0;
    // Starts with the headers and their spacing, and each open group adds its size below. Three
    // headers of 40 with spacing 5 give 135; four open lines of 100 add 420, for 555.
    float extent = (m_Spacing + HeaderExtent()) * static_cast<float>(n);
    for (std::size_t gi = 0; gi < n; ++gi) {
        const int g = static_cast<int>(gi);
        SceneObject* header = GetPoolsButtonObj();
        header->setName(std::to_string(g));
        // A header without a Button stays unclickable; the test comes first because ListenToClicks
        // would add one.
        if (header->GetComponent<engine::Button>() && !m_IsAddedListener.count(header->instanceId())) {
            ListenToClicks(*header);
            header->transform().SetAsFirstSibling();
        }
        PlaceHeader(*header, g, linesBefore);
        ExpandInfo& info = infos[gi];
        info.button = header;
        info.isExpand = keepStates ? m_ExpandInfos[gi].isExpand : m_IsExpand;
        info.cellCount = counts[gi];
        info.cellInfos.resize(static_cast<std::size_t>(counts[gi]));
        // Computed for closed groups too, since OnClickExpand adds it to the content when the
        // group opens.
        info.size = (CellExtent() + m_Spacing) * static_cast<float>(GroupLines(counts[gi]));
        if (info.isExpand) {
            for (int c = 0; c < info.cellCount; ++c) {
                CellInfo& cell = info.cellInfos[static_cast<std::size_t>(c)];
                cell.pos = CellPosition(g, c, linesBefore);
                // The position is stored even for a slot out of view, so that scrolling can later
                // test it and fill it without a new layout.
                if (IsOutRange(AxisPos(cell))) continue;
                Notify(m_FuncCallBackFunc, *header, &TakeCell(g, c, cell));
            }
            extent += info.size;
            linesBefore += GroupLines(info.cellCount);
        }
        Notify(m_FuncCallBackFunc, *header, nullptr);
    }
    // Replaced after the loop, so a callback that asks for expandInfos during it still sees the
    // previous list.
    m_ExpandInfos = std::move(infos);
    // Sized on every list, from the groups as they now are, so that new group sizes fit too.
    SetContentExtent(extent);
    m_IsInited = true;
}

void ExpandCircularScrollView::OnClickExpand(int index) {
    if (index < 1 || index > static_cast<int>(m_ExpandInfos.size()))
        throw engine::ArgumentOutOfRangeError("The list has no such group.", "index");
    const int g0 = index - 1;
    ExpandInfo& toggled = m_ExpandInfos[static_cast<std::size_t>(g0)];
    toggled.isExpand = !toggled.isExpand;
    // Opening adds and closing subtracts the same stored size, so the content returns to its
    // former extent.
    SetContentExtent(ContentExtent() + (toggled.isExpand ? toggled.size : -toggled.size));

    int linesBefore = 0;
    // Cells leaving the view go back before any is taken, so the pool serves the ones coming in.
    std::vector<std::pair<int, int>> incoming;
    for (std::size_t gi = 0; gi < m_ExpandInfos.size(); ++gi) {
        const int g = static_cast<int>(gi);
        ExpandInfo& info = m_ExpandInfos[gi];
        // Groups ahead of the toggled one do not move; they just contribute their lines to
        // `linesBefore`.
        if (g >= g0) {
            if (SceneObject* header = info.button.get()) PlaceHeader(*header, g, linesBefore);
            for (int c = 0; c < info.cellCount; ++c) {
                CellInfo& cell = info.cellInfos[static_cast<std::size_t>(c)];
                // Slots of a closed group hold no object, which lets ScrollRectListener skip
                // closed groups. Their positions are not updated here but worked out when the
                // group opens.
                if (!info.isExpand) {
                    if (cell.obj) PoolCell(cell);
                    continue;
                }
                cell.pos = CellPosition(g, c, linesBefore);
                if (IsOutRange(AxisPos(cell))) {
                    if (cell.obj) PoolCell(cell);
                } else if (cell.obj) {
                    engine::RectOf(*cell.obj).setAnchoredPosition({cell.pos.x, cell.pos.y});
                    cell.obj->setName(std::to_string(g) + "-" + std::to_string(c));
                    ListenToClicks(*cell.obj);
                } else {
                    incoming.emplace_back(g, c);
                }
            }
        }
        if (info.isExpand) linesBefore += GroupLines(info.cellCount);
    }
    for (const auto& [g, c] : incoming) {
        ExpandInfo& info = m_ExpandInfos[static_cast<std::size_t>(g)];
        SceneObject& cell = TakeCell(g, c, info.cellInfos[static_cast<std::size_t>(c)]);
        if (SceneObject* header = info.button.get()) Notify(m_FuncCallBackFunc, *header, &cell);
    }
    ExpandBackground(toggled);
    // The header is reported last, with a null cell, once the open state, the cells and the
    // background are all up to date.
    if (SceneObject* header = toggled.button.get()) Notify(m_FuncCallBackFunc, *header, nullptr);
}

void ExpandCircularScrollView::ExpandBackground(const ExpandInfo& info) {
    SceneObject* header = info.button.get();
    engine::Transform* found = header ? header->transform().Find("background") : nullptr;
    if (!found) return;
    const float w0 = m_BackgroundOriginSize.x;
    const float h0 = m_BackgroundOriginSize.y;
    Vector2 size(w0, h0);
    // An open group's background grows along the scroll axis to reach behind its cells: 300 by 40
    // with a group size of 210 and a margin of 10 becomes 300 by 260 in a vertical list and 520 by
    // 40 in a horizontal one. A vertical group without cells has size 0 and keeps the closed size.
    if (info.isExpand && vertical() && info.size > 3.0f) size = {w0, h0 + info.size + m_BackgroundMargin};
    if (info.isExpand && !vertical()) size = {w0 + info.size + m_BackgroundMargin, h0};
    engine::RectOf(found->sceneObject()).setSizeDelta(size);
}

void ExpandCircularScrollView::ScrollRectListener(Vector2) {
    // All leaving cells are pooled before any is taken, so an object that scrolls out at one end
    // can serve a slot coming in at the other.
    for (ExpandInfo& info : m_ExpandInfos) {
        if (!info.isExpand) continue;
        for (CellInfo& cell : info.cellInfos) {
            if (cell.obj && IsOutRange(AxisPos(cell))) PoolCell(cell);
        }
    }
    for (std::size_t gi = 0; gi < m_ExpandInfos.size(); ++gi) {
        ExpandInfo& info = m_ExpandInfos[gi];
        if (!info.isExpand) continue;
        for (std::size_t c = 0; c < info.cellInfos.size(); ++c) {
            CellInfo& cell = info.cellInfos[c];
            if (cell.obj || IsOutRange(AxisPos(cell))) continue;
            SceneObject& taken = TakeCell(static_cast<int>(gi), static_cast<int>(c), cell);
            if (SceneObject* header = info.button.get()) Notify(m_FuncCallBackFunc, *header, &taken);
        }
    }
}

void ExpandCircularScrollView::OnClickCell(SceneObject& cell) {
    const std::string& name = cell.name();
    const auto dash = name.find('-');
    const int g = ParseCount(std::string_view(name).substr(0, dash == std::string::npos ? name.size() : dash),
                             "group cell name");
    // The index comes from the object's name, so it is checked against the current groups before
    // it is used.
    if (g < 0 || g >= static_cast<int>(m_ExpandInfos.size()))
        throw engine::ArgumentOutOfRangeError("The clicked cell names a group the list does not have.",
                                              "cell");
    if (SceneObject* header = m_ExpandInfos[static_cast<std::size_t>(g)].button.get())
        Notify(m_FuncOnClickCallBack, *header, &cell);
}

}  // namespace orvane
