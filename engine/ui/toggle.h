#pragma once

#include "engine/base/multicast_callback.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

// A selectable that is on or off: a click flips it, its graphic (the check mark) shows only while it is
// on, and its listeners hear every change. In a group, switching one on switches the others off, and the
// last one on cannot be switched off unless the group allows it.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    MulticastCallback<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void OnClick(PointerEventData& data) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class ToggleGroup;
    friend void RegisterToggleTypes();

    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
    MulticastCallback<bool> onValueChanged_;
};

// Keeps at most one of its toggles on; with `allowSwitchOff` off, also at least one once any is.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // Switches every other toggle of the group off, telling their listeners when `sendCallback`.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void SetAllTogglesOff(bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

  private:
    friend void RegisterToggleTypes();

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
