#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

// A button inside a scroll view that still lets the view around it scroll: a drag that starts on it is
// handed to `upperscroll`, and `childscroll` stops scrolling until the drag ends (then it scrolls the ways
// `isvertical` and `ishorizontal` say). A press that turned into a drag clicks nothing; with `isClick` off
// the button only shows its release and never clicks.
class ScrollChildButton : public engine::Button,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
  public:
    ScrollChildButton();

    engine::Handle<engine::ScrollRect> upperscroll;
    engine::Handle<engine::ScrollRect> childscroll;
    bool isClick = true;
    bool isvertical = false;
    bool ishorizontal = false;

    void OnClick(engine::PointerEventData& data) override;
    void OnDragStart(engine::PointerEventData& data) override;
    void OnDragMove(engine::PointerEventData& data) override;
    void OnDragEnd(engine::PointerEventData& data) override;

  private:
    void FreezeChild();
};

}  // namespace orvane
