/*
 * Passes each state transition of a button on to the items gathered from its own object and
 * everything below it. The list is a snapshot, so items added later take no part until it is
 * gathered again.
 */
#include "ui/mul_selectable_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "ui/ui_types.h"

namespace orvane {

namespace {

// Depth first: an object's own items come before those of its children.
void Gather(const engine::Transform& t, std::vector<engine::Handle<MulSelectableButtonItem>>& into) {
    for (MulSelectableButtonItem* item : t.sceneObject().GetComponents<MulSelectableButtonItem>())
        into.emplace_back(item);
    for (int i = 0; i < t.childCount(); ++i)
        Gather(t.GetChild(i), into);
}

}  // namespace

MulSelectableButton::MulSelectableButton() {
    RegisterUITypes();
}

void MulSelectableButton::OnCreate() {
    Button::OnCreate();
    CollectItems();
}

void MulSelectableButton::CollectItems() {
    items_.clear();
    Gather(transform(), items_);
}

void MulSelectableButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    for (const auto& item : items_) {
        // A handle that no longer leads to an item is skipped.
        if (item) item->TransitionState(state, instant);
    }
}

}  // namespace orvane
