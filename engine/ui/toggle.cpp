/*
 * Keeps on/off controls and their group in step. Clicks and setters end in Set, which applies the
 * group's rule, stores the state, has the group clear the other toggles, then updates the graphic
 * and calls listeners. A group acts only on registered toggles: they join when enabled, or in
 * setGroup while active, and leave when disabled, destroyed or moved to another group. Both sides
 * hold handles, tested for null before use.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* group = group_.get()) group->UnregisterToggle(*this);
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    // An inactive toggle only remembers the group here; OnEnabled registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* group = group_.get()) group->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisabled() {
    if (ToggleGroup* group = group_.get()) group->UnregisterToggle(*this);
    Selectable::OnDisabled();
}

void Toggle::OnClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::Set(bool value, bool notify) {
    // While inactive, a toggle counts as having no group: it may go off freely, and going on
    // clears no other.
    ToggleGroup* group = isActiveAndEnabled() ? group_.get() : nullptr;
    // The last toggle on in a group that needs one stays on.
    if (!value && isOn_ && group && !group->allowSwitchOff() && group->ActiveToggles().size() <= 1) return;
    if (value == isOn_) return;
    // Stored before the group is told, so listeners of the toggles being cleared already see this
    // one on. With A on and B switched on, A's listeners hear false before B's hear true.
    isOn_ = value;
    if (group && value) group->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic_.get()) mark->setEnabled(isOn_);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const auto& t) { return t.get() == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Handles that have gone null are swept out as well.
    std::erase_if(toggles_, [&](const auto& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a copy, because a listener may register or unregister toggles and so change toggles_
    // during the loop.
    for (const Handle<Toggle>& handle : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* other = handle.get();
        if (!other || other == &toggle || !other->isOn_) continue;
        // Written directly rather than through Set, whose last-one-on rule could refuse the
        // change.
        other->isOn_ = false;
        other->ShowGraphic();
        if (sendCallback) other->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff_;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle.
    allowSwitchOff_ = true;
    for (const Handle<Toggle>& handle : std::vector<Handle<Toggle>>(toggles_)) {
        if (Toggle* toggle = handle.get()) toggle->Set(false, sendCallback);
    }
    allowSwitchOff_ = allowed;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& handle : toggles_) {
        if (Toggle* toggle = handle.get(); toggle && toggle->isOn()) on.push_back(toggle);
    }
    return on;
}

// A named function, so that both classes can befriend it and expose their private fields.
void RegisterToggleTypes() {
    TypeRegistry::Instance()
        .Register<Toggle, Selectable>("Toggle")
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("group", &Toggle::group_);
    TypeRegistry::Instance()
        .Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterToggleTypes(), true);
}  // namespace

}  // namespace engine
