#pragma once

#include "engine/ui/selectable.h"

namespace orvane {

// A part of a button's look (an icon, a label, a frame) with tints or sprites of its own for each state,
// shown whenever the `MulSelectableButton` above it changes state. Its graphic is usually not a raycast
// target, so that presses reach the button.
class MulSelectableButtonItem : public engine::Selectable {
  public:
    MulSelectableButtonItem();

    // Shows a state of the button's; an item still hidden shows it on its own graphic all the same.
    void TransitionState(SelectionState state, bool instant);
};

}  // namespace orvane
