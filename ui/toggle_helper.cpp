/*
 * Keeps two lists of objects in step with a toggle for as long as this component is enabled.
 */
#include "ui/toggle_helper.h"

#include "ui/ui_types.h"

namespace orvane {

ToggleHelper::ToggleHelper() {
    RegisterUITypes();
}

void ToggleHelper::OnEnabled() {
    if (!target) target = sceneObject().GetComponent<engine::Toggle>();
    if (!target) return;
    token_ = target->onValueChanged().Add([this](bool isOn) { Apply(isOn); });
    // Applied once by hand so the objects match the toggle before its first change arrives.
    Apply(target->isOn());
}

void ToggleHelper::OnDisabled() {
    if (target && token_ != 0) target->onValueChanged().Remove(token_);
    token_ = 0;
}

void ToggleHelper::Apply(bool isOn) {
    for (const auto& object : disactives) {
        if (object) object->SetActive(!isOn);
    }
    for (const auto& object : actives) {
        if (object) object->SetActive(isOn);
    }
}

}  // namespace orvane
