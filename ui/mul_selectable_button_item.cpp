#include "ui/mul_selectable_button_item.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "ui/ui_types.h"

namespace orvane {

MulSelectableButtonItem::MulSelectableButtonItem() {
    RegisterUITypes();
}

void MulSelectableButtonItem::TransitionState(SelectionState state, bool instant) {
    // An item that was never active has not looked for its graphic yet.
    if (!targetGraphic()) {
        if (auto* graphic = sceneObject().GetComponent<engine::Graphic>()) setTargetGraphic(graphic);
    }
    DoStateTransition(state, instant);
}

}  // namespace orvane
