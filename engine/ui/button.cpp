/*
 * Calls the click listeners, from code or on a left-button click; both go through Press, which
 * does nothing while the button is inactive, disabled or not interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/type_registry.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) Press();
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry::Instance().Register<Button, Selectable>("Button");
    return true;
}();
}  // namespace

}  // namespace engine
