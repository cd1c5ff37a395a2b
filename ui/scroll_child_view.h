#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

// Sends a drag inside nested scroll views to the one that scrolls the way the drag started: a drag that
// starts more up-down than sideways goes to `Parent` when it scrolls vertically, else to `Child` when that
// does; a sideways one likewise by horizontal scrolling. The whole drag stays with the side its start chose.
class ScrollChildView : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
  public:
    enum Slide { kNone = 0, kVertical = 1, kHorizontal = 2 };

    ScrollChildView();

    engine::Handle<engine::ScrollRect> Parent;
    engine::Handle<engine::ScrollRect> Child;
    bool m_Draging = false;
    int isVerticalSlide = kNone;
    // The components of each scroll view's object that answer a drag start, gathered when enabled.
    std::vector<engine::Handle<engine::Component>> childDragStartHandlers;
    std::vector<engine::Handle<engine::Component>> parentDragStartHandlers;

    void OnDragStart(engine::PointerEventData& data) override;
    void OnDragMove(engine::PointerEventData& data) override;
    void OnDragEnd(engine::PointerEventData& data) override;

  protected:
    void OnEnabled() override;

  private:
    // The handlers the current drag goes to; null when neither scroll view scrolls its way.
    const std::vector<engine::Handle<engine::Component>>* Side() const;
    void Collect(const engine::ScrollRect& view, std::vector<engine::Handle<engine::Component>>& into) const;
};

}  // namespace orvane
