#pragma once

#include "engine/base/multicast_callback.h"
#include "engine/ui/selectable.h"

namespace engine {

// A selectable that calls its listeners when clicked (pressed and released over it without dragging).
class Button : public Selectable, public PointerClickHandler {
  public:
    MulticastCallback<>& onClick() { return onClick_; }
    // Clicks the button from code, as a click of the pointer would (only when active and interactable).
    void Press();

    void OnClick(PointerEventData& data) override;

  private:
    MulticastCallback<> onClick_;
};

}  // namespace engine
