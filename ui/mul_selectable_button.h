#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "ui/mul_selectable_button_item.h"

namespace orvane {

// A button whose every change of state (normal, highlighted, pressed, selected, disabled) is shown by the
// items under it as well, each with its own colours or sprites, with the same fade or none.
class MulSelectableButton : public engine::Button {
  public:
    MulSelectableButton();

    // The items under the button, inactive ones included, gathered when it is created.
    const std::vector<engine::Handle<MulSelectableButtonItem>>& mMulSelectables() const { return items_; }
    // Gathers the items again, for a button whose children changed after it was created.
    void CollectItems();

    void DoStateTransition(SelectionState state, bool instant = false) override;

  protected:
    void OnCreate() override;

  private:
    std::vector<engine::Handle<MulSelectableButtonItem>> items_;
};

}  // namespace orvane
