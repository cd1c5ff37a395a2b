/*
 * Holds the number of switched-on toggles within the group's bounds by correcting toggles after
 * they change. A user's change arrives through the callback added by Connect() and is either
 * undone or recorded in activeList_ and reported. Changes made by the group itself run with send_
 * off, so that same callback ignores them. SetIsOnWithoutNotify() leaves activeList_ alone, so the
 * group's methods update the list alongside it. Starting and changing the count rebuild the list
 * from scratch.
 */
#include "ui/toggle_group_helper.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "ui/ui_types.h"

namespace orvane {

ToggleGroupHelper::ToggleGroupHelper() {
    RegisterUITypes();
}

void ToggleGroupHelper::OnStart() {
    m_active_ = static_cast<int>(toggles.size());
    for (int i = 0; i < m_active_; ++i)
        Connect(i);
    SwitchOnFirstMinimum();
}

void ToggleGroupHelper::OnDestroyed() {
    // The callbacks capture this group, so they have to be removed before it goes; toggles that no
    // longer exist are skipped.
    for (auto& [toggle, token] : connections_) {
        if (toggle) toggle->onValueChanged().Remove(token);
    }
    connections_.clear();
}

void ToggleGroupHelper::Connect(int index) {
    engine::Toggle* toggle = ToggleAt(index);
    if (!toggle) return;
    // The index is captured by value, so a toggle must keep its position in `toggles` once
    // connected, or its changes would be reported under the wrong number.
    const engine::CallbackToken token =
        toggle->onValueChanged().Add([this, index](bool isOn) { OnValueChange(index, isOn); });
    connections_.emplace_back(toggle, token);
}

engine::Toggle* ToggleGroupHelper::ToggleAt(int index) const {
    if (index < 0 || index >= static_cast<int>(toggles.size())) return nullptr;
    return toggles[index].get();
}

bool ToggleGroupHelper::IsAcitve(int index) const {
    if (index < 0 || index >= m_active_) return false;
    const engine::Toggle* toggle = ToggleAt(index);
    return toggle && toggle->isOn();
}

void ToggleGroupHelper::SetIsOnWithoutNotify(engine::Toggle& toggle, bool on) {
    send_ = false;
    try {
        toggle.setIsOn(on);
    } catch (...) {
        // Restored on a throw as well; left false, it would make the group ignore every later
        // change by the user.
        send_ = true;
        throw;
    }
    send_ = true;
}

bool ToggleGroupHelper::EvictOldest() {
    // With max_Active 2 and the list {4, 1}, switching on 3 drops 1 from the back, and the caller
    // then makes it {3, 4}. Below the limit nothing is evicted.
    if (static_cast<int>(activeList_.size()) < max_Active) return true;
    if (activeList_.empty()) return false;
    const int oldest = activeList_.back();
    activeList_.pop_back();
    if (engine::Toggle* toggle = ToggleAt(oldest)) SetIsOnWithoutNotify(*toggle, false);
    // Sent before the caller reports the new toggle, so listeners hear the old one go off first.
    if (passive) onToggleChange_.Invoke(oldest, false);
    return true;
}

void ToggleGroupHelper::OnValueChange(int index, bool isOn) {
    if (!send_) return;
    engine::Toggle* toggle = ToggleAt(index);
    if (!toggle) return;
    if (!m_inter) {
        // The toggle has already flipped when this callback runs, so refusing the change means
        // flipping it back.
        SetIsOnWithoutNotify(*toggle, !isOn);
        return;
    }
    if (isOn) {
        // A group that may hold none (max_Active 0) keeps the toggle off.
        if (!EvictOldest()) {
            SetIsOnWithoutNotify(*toggle, false);
            return;
        }
        activeList_.push_front(index);
    } else {
        // The list still counts the toggle being switched off. With min_Active 1, a list of one
        // puts it back on, while a list of two lets it go.
        if (static_cast<int>(activeList_.size()) <= min_Active) {
            SetIsOnWithoutNotify(*toggle, true);
            return;
        }
        std::erase(activeList_, index);
    }
    onToggleChange_.Invoke(index, isOn);
}

void ToggleGroupHelper::SetToggleisOn(int index, bool isOn, bool trigger) {
    if (index < 0 || index >= m_active_) return;
    engine::Toggle* toggle = ToggleAt(index);
    if (!toggle) return;
    if (isOn && !toggle->isOn()) {
        if (!EvictOldest()) return;
        SetIsOnWithoutNotify(*toggle, true);
        activeList_.push_front(index);
    } else if (!isOn && toggle->isOn()) {
        if (static_cast<int>(activeList_.size()) <= min_Active) return;
        std::erase(activeList_, index);
        SetIsOnWithoutNotify(*toggle, false);
    }
    // Reached also when the toggle already had the wanted state; a change refused by a bound has
    // returned before this.
    if (trigger) onToggleChange_.Invoke(index, isOn);
}

void ToggleGroupHelper::SetToggleCount(int count) {
    count = std::max(count, 0);
    if (count < m_active_) {
        // Keeps the bounds reachable with the toggles that remain: min_Active 3 with a count of 2
        // becomes 2.
        min_Active = std::min(min_Active, count);
        max_Active = std::min(max_Active, count);
        for (int i = count; i < m_active_; ++i) {
            if (engine::Toggle* toggle = ToggleAt(i)) {
                SetIsOnWithoutNotify(*toggle, false);
                toggle->sceneObject().SetActive(false);
            }
        }
    } else {
        // Toggles hidden by an earlier shrink come back without a template; only missing ones need it.
        for (int i = m_active_; i < count; ++i) {
            if (i >= static_cast<int>(toggles.size())) {
                if (!toggleTemplate) break;
                AddFromTemplate();
            }
            if (engine::Toggle* toggle = ToggleAt(i)) toggle->sceneObject().SetActive(true);
        }
    }
    // Without a template the group cannot use more toggles than it has.
    m_active_ = std::min(count, static_cast<int>(toggles.size()));
    SwitchOnFirstMinimum();
}

void ToggleGroupHelper::AddFromTemplate() {
    engine::Transform& original = toggleTemplate->transform();
    engine::SceneObject* clone = engine::SceneObject::Clone(*toggleTemplate, original.parent());
    clone->transform().setLocalScale(original.localScale());
    clone->transform().setLocalPosition(original.localPosition());
    clone->transform().setLocalRotation(original.localRotation());
    // Appended at the end, so the indexes captured by earlier connections stay valid.
    toggles.emplace_back(clone->GetComponentInChildren<engine::Toggle>(true));
    // New toggles follow the group's rule like the first ones.
    Connect(static_cast<int>(toggles.size()) - 1);
}

void ToggleGroupHelper::SwitchOnFirstMinimum() {
    // Switches the first min_Active toggles on and the rest off without telling listeners.
    // Appending in order leaves the highest index at the back: with min_Active 2 the list is {0,
    // 1}, and toggle 1 is the first to be evicted.
    activeList_.clear();
    for (int i = 0; i < m_active_; ++i) {
        engine::Toggle* toggle = ToggleAt(i);
        if (!toggle) continue;
        const bool on = i < min_Active;
        SetIsOnWithoutNotify(*toggle, on);
        if (on) activeList_.push_back(i);
    }
}

}  // namespace orvane
