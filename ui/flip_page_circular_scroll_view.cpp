/*
 * Turns a scrolling list into pages by keeping a table of stops between 0 and 1 and easing the
 * scroll position towards one of them frame by frame. Building a list fills the table, redraws the
 * dots and reports the page; a drag suspends the easing, and its end picks the next stop. The page
 * index, target position and dots describe the same page, so code that changes the index must
 * update the others.
 */
#include "ui/flip_page_circular_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/errors.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

using engine::SceneObject;
using engine::Transform;

void FlipPageCircularScrollView::ShowList(int num) {
    UICircularScrollView::ShowList(num);
    ListPageValueInit();
}

// The page index survives a rebuild and is pulled back only when the new list has fewer stops. The
// callback, when set, runs on each rebuild, even if the page stays the same.
void FlipPageCircularScrollView::ListPageValueInit() {
    m_NavigationList.clear();
    m_AllPageCount = m_MaxCount - m_OnePageCount;
    const int n = m_AllPageCount;
    // Rebuilt for every list, so a list of another length pages by its own stops.
    m_ListPageValue.assign(1, 0.0f);
    // Five items with one per page give n = 4 and the stops 0, 0.25, 0.5, 0.75 and 1; with three
    // per page n = 2 and the stops are 0, 0.5 and 1. A list that fits on one page keeps the single
    // stop 0.
    if (m_MaxCount != 0 && n >= 1) {
        for (float k = 1; k <= static_cast<float>(n); ++k)
            m_ListPageValue.push_back(k / static_cast<float>(n));
    }
    const int pages = static_cast<int>(m_ListPageValue.size());
    if (m_NowIndex >= pages) m_NowIndex = pages - 1;
    m_TargetPos = m_ListPageValue[static_cast<std::size_t>(m_NowIndex)];
    RefreshDots();
    if (m_FuncOnClickCallBack) m_FuncOnClickCallBack(m_NowIndex + 1);
}

void FlipPageCircularScrollView::RefreshDots() {
    if (!m_ObjNavigation) {
        if (Transform* found = transform().Find("m_ObjNavigation")) m_ObjNavigation = found;
    }
    Transform* parent = m_ObjNavigation.get();
    if (!parent) return;
    // One dot per page, so every dot can light up.
    const int count = m_IsOpenNavIcon && m_MaxCount >= 2 ? static_cast<int>(m_ListPageValue.size()) : 0;
    // A single stop needs no dots, and zero here sends the existing ones through the hiding loop
    // below.
    const int dots = count >= 2 ? count : 0;
    for (int i = 0; i < dots; ++i) {
        const std::string name = "icon" + std::to_string(i);
        // Dots are looked up by name so that a rebuild reuses them. The names must stay
        // consecutive, since the hiding loop stops at the first one missing.
        Transform* dot = parent->Find(name);
        if (!dot) {
            SceneObject* made = SceneObject::Create(name);
            made->transform().SetParent(parent, false);
            dot = &engine::RectOf(*made);
        }
        SceneObject& object = dot->sceneObject();
        object.SetActive(true);
        auto* image = object.GetComponent<engine::Image>();
        if (!image) image = object.AddComponent<engine::Image>();
        image->setSprite(i == m_NowIndex ? m_SelectIcon : m_NormalIcon);
        engine::UIRect& rect = engine::RectOf(object);
        rect.setSizeDelta({m_IconSize, m_IconSize});
        rect.setLocalScale(engine::Vector3::one());
        // Five dots at a spacing of 5 stand at -10, -5, 0, 5 and 10.
        const float x =
            m_IconSpacing * static_cast<float>(-count / 2) + m_IconSpacing * static_cast<float>(i);
        rect.setLocalPosition({x, 0, 0});
        m_NavigationList.emplace_back(image);
    }
    // Dots of a longer earlier list would otherwise stay up, naming pages that no longer exist.
    for (int i = dots;; ++i) {
        Transform* stale = parent->Find("icon" + std::to_string(i));
        if (!stale) break;
        stale->sceneObject().SetActive(false);
    }
}

// Ends any drag so that OnFrame can glide to the page, and reports it even if it is already
// current.
void FlipPageCircularScrollView::SetToPageIndex(int index) {
    if (index < 1 || index > static_cast<int>(m_ListPageValue.size()))
        throw engine::ArgumentOutOfRangeError("The list has no such page.", "index");
    m_IsDrag = false;
    m_NowIndex = index - 1;
    m_TargetPos = m_ListPageValue[static_cast<std::size_t>(m_NowIndex)];
    ShowCurrentDot();
    if (m_FuncOnClickCallBack) m_FuncOnClickCallBack(m_NowIndex + 1);
}

void FlipPageCircularScrollView::ShowCurrentDot() {
    for (std::size_t i = 0; i < m_NavigationList.size(); ++i) {
        if (engine::Image* dot = m_NavigationList[i].get())
            dot->setSprite(static_cast<int>(i) == m_NowIndex ? m_SelectIcon : m_NormalIcon);
    }
}

float FlipPageCircularScrollView::Progress() const {
    const engine::ScrollRect* scroll = m_ScrollRect.get();
    if (!scroll) return 0.0f;
    // A vertical list starts at the top, where the normalized position is 1.
    return vertical() ? 1.0f - scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
}

// Needs a live scroll rect, which OnFrame checks before calling.
void FlipPageCircularScrollView::SetProgress(float progress) {
    engine::ScrollRect* scroll = m_ScrollRect.get();
    if (vertical())
        scroll->setVerticalNormalizedPosition(1.0f - progress);
    else
        scroll->setHorizontalNormalizedPosition(progress);
}

void FlipPageCircularScrollView::OnFrame() {
    if (m_IsDrag || !m_ScrollRect) return;
    // Each step covers a share of the remaining distance, a tenth for a 0.02 second frame at speed
    // 5, so the glide slows near the stop.
    SetProgress(engine::Mathf::Lerp(Progress(), m_TargetPos, engine::Time::frameTime() * m_SlideSpeed));
}

void FlipPageCircularScrollView::OnDragStart(engine::PointerEventData&) {
    m_IsDrag = true;
}

void FlipPageCircularScrollView::OnDragEnd(engine::PointerEventData&) {
    m_IsDrag = false;
    if (m_ListPageValue.size() == 1) return;
    const float n = Progress();
    const int pages = static_cast<int>(m_ListPageValue.size());
    // With stops 0, 0.25, 0.5, 0.75 and 1, letting go at 0.8 from index 1 goes to 0.75 in nearest
    // mode but only to 0.5 when stepping. A tie keeps the earlier stop.
    if (m_IsMaxRange) {
        int nearest = 0;
        for (int i = 1; i < pages; ++i) {
            if (std::fabs(m_ListPageValue[static_cast<std::size_t>(i)] - n) <
                std::fabs(m_ListPageValue[static_cast<std::size_t>(nearest)] - n))
                nearest = i;
        }
        m_NowIndex = nearest;
    } else {
        const float current = m_ListPageValue[static_cast<std::size_t>(m_NowIndex)];
        if (n > current)
            ++m_NowIndex;
        else if (n < current)
            --m_NowIndex;
        // A pull past either end leaves the index one outside the table, so it is brought back
        // before use as a subscript.
        m_NowIndex = std::clamp(m_NowIndex, 0, pages - 1);
    }
    m_TargetPos = m_ListPageValue[static_cast<std::size_t>(m_NowIndex)];
    if (m_NowIndex != m_LastIndex && m_FuncOnClickCallBack) m_FuncOnClickCallBack(m_NowIndex + 1);
    m_LastIndex = m_NowIndex;
    if (m_IsOpenNavIcon) ShowCurrentDot();
}

}  // namespace orvane
