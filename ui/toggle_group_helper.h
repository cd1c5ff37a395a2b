#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/multicast_callback.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace orvane {

// A group of toggles of which at least `min_Active` and at most `max_Active` are on. Switching one on when
// the group is full switches off the one that has been on longest; switching off the last ones allowed is
// undone. Listeners hear (index, isOn) for the user's changes, and with `passive` also for the toggles the
// group switched off to make room.
class ToggleGroupHelper : public engine::Component {
  public:
    ToggleGroupHelper();

    engine::Handle<engine::SceneObject> toggleTemplate;  // cloned when SetToggleCount needs more toggles
    std::vector<engine::Handle<engine::Toggle>> toggles;
    int max_Active = 1;
    int min_Active = 1;
    bool passive = false;
    bool m_inter = true;  // the user may change the toggles

    int Count() const { return m_active_; }
    void SetToggleChange(std::function<void(int, bool)> callback) {
        onToggleChange_.Add(std::move(callback));
    }
    bool IsAcitve(int index) const;
    void SetTogglesInteractive(bool interactive) { m_inter = interactive; }
    // Sets the toggle without the group treating it as the user's change.
    void SetIsOnWithoutNotify(engine::Toggle& toggle, bool on);

    // The user switched toggle `index`.
    void OnValueChange(int index, bool isOn);
    // Switches toggle `index` by program; reports (index, isOn) when `trigger`, also when nothing changed.
    void SetToggleisOn(int index, bool isOn, bool trigger);
    // Uses the first `count` toggles, hiding the rest; with a template, clones more when there are too few,
    // and without one uses no more than it has.
    void SetToggleCount(int count);

    // Indexes that are on, the most recently switched on first.
    const std::deque<int>& activeList() const { return activeList_; }

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void Connect(int index);
    void AddFromTemplate();
    // Makes room for one more toggle; false when there is none to switch off.
    bool EvictOldest();
    engine::Toggle* ToggleAt(int index) const;
    void SwitchOnFirstMinimum();

    engine::MulticastCallback<int, bool> onToggleChange_;
    int m_active_ = 1;
    std::deque<int> activeList_;
    bool send_ = true;
    std::vector<std::pair<engine::Handle<engine::Toggle>, engine::CallbackToken>> connections_;
};

}  // namespace orvane
