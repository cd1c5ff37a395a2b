/*
 * Routes one drag to the handlers of one of two nested scroll views. Enabling gathers each view's
 * drag components; the drag start then fixes the axis in isVerticalSlide, and Side() turns that
 * axis into a handler list for the start, move and end events. Only the left button is followed,
 * and the end event resets the state for the next drag.
 */
#include "ui/scroll_child_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/ui_types.h"

namespace orvane {

namespace {

// Runs `call` on every handler of the list that answers H.
template <class H, class F>
void Forward(const std::vector<engine::Handle<engine::Component>>& handlers, F call) {
    // A dynamic_cast of null gives null, so an empty handle is passed over just like a component
    // that does not implement H.
    for (const auto& handler : handlers) {
        if (auto* h = dynamic_cast<H*>(handler.get())) call(*h);
    }
}

}  // namespace

ScrollChildView::ScrollChildView() {
    RegisterUITypes();
}

void ScrollChildView::Collect(const engine::ScrollRect& view,
                              std::vector<engine::Handle<engine::Component>>& into) const {
    for (engine::Component* component : view.sceneObject().GetComponents<engine::Component>()) {
        // Never itself: a router placed on a scroll view's own object would otherwise call itself forever.
        if (component != this && dynamic_cast<engine::BeginDragHandler*>(component))
            into.emplace_back(component);
    }
}

void ScrollChildView::OnEnabled() {
    // Gathered afresh at each enabling, so that a screen shown twice does not scroll twice as far.
    childDragStartHandlers.clear();
    // Both lists are emptied before the check below, so a missing view leaves no stale handlers
    // behind.
    parentDragStartHandlers.clear();
    if (!Parent || !Child) return;
    Collect(*Child, childDragStartHandlers);
    Collect(*Parent, parentDragStartHandlers);
}

const std::vector<engine::Handle<engine::Component>>* ScrollChildView::Side() const {
    const bool vertical = isVerticalSlide == kVertical;
    const auto scrolls = [vertical](const engine::Handle<engine::ScrollRect>& view) {
        return view && (vertical ? view->vertical() : view->horizontal());
    };
    if (isVerticalSlide == kNone) return nullptr;
    // The parent is asked first, so it wins when both views scroll along the drag's axis.
    if (scrolls(Parent)) return &parentDragStartHandlers;
    if (scrolls(Child)) return &childDragStartHandlers;
    return nullptr;
}

void ScrollChildView::OnDragStart(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left) return;
    m_Draging = true;
    // Must be set before Side() is called, which reads it. A delta of (3, -8) gives vertical; a
    // tie such as (5, 5) gives horizontal.
    isVerticalSlide = std::fabs(data.delta.x) < std::fabs(data.delta.y) ? kVertical : kHorizontal;
    if (const auto* side = Side())
        Forward<engine::BeginDragHandler>(*side, [&](auto& h) { h.OnDragStart(data); });
}

void ScrollChildView::OnDragMove(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left || !m_Draging) return;
    if (const auto* side = Side()) Forward<engine::DragHandler>(*side, [&](auto& h) { h.OnDragMove(data); });
}

void ScrollChildView::OnDragEnd(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left) return;
    if (const auto* side = Side())
        Forward<engine::EndDragHandler>(*side, [&](auto& h) { h.OnDragEnd(data); });
    // Cleared only after forwarding, because Side() returns null once the axis is kNone and the
    // handlers would miss the end.
    m_Draging = false;
    isVerticalSlide = kNone;
}

}  // namespace orvane
