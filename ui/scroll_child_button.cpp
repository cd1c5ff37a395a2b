/*
 * Passes drags that start on the button to the outer scroll view, keeping both axes of the inner
 * one off until the drag ends. Either view may be unset and is then skipped. Clicks are dropped
 * while the event data still marks a drag.
 */
#include "ui/scroll_child_button.h"

#include "engine/ui/pointer_event_data.h"
#include "ui/ui_types.h"

namespace orvane {

ScrollChildButton::ScrollChildButton() {
    RegisterUITypes();
}

void ScrollChildButton::OnClick(engine::PointerEventData& data) {
    if (data.dragging) return;
    if (isClick)
        Button::OnClick(data);
    else
        OnRelease(data);
}

void ScrollChildButton::FreezeChild() {
    if (!childscroll) return;
    childscroll->setVertical(false);
    childscroll->setHorizontal(false);
}

void ScrollChildButton::OnDragStart(engine::PointerEventData& data) {
    if (upperscroll) upperscroll->OnDragStart(data);
    FreezeChild();
}

void ScrollChildButton::OnDragMove(engine::PointerEventData& data) {
    if (upperscroll) upperscroll->OnDragMove(data);
    // Repeated at each move, so the inner view stays off even if other code switched it on
    // mid-drag.
    FreezeChild();
}

void ScrollChildButton::OnDragEnd(engine::PointerEventData& data) {
    if (upperscroll) upperscroll->OnDragEnd(data);
    if (!childscroll) return;
    childscroll->setVertical(isvertical);
    childscroll->setHorizontal(ishorizontal);
}

}  // namespace orvane
