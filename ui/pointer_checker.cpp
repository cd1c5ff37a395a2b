/*
 * Reports once per late frame, while a touch is down, whether the pointer lies in the check area.
 * Enabling stores the ids of fingers already down and the late step skips them, so a touch held
 * from before counts neither way. Disabling empties the slots, so the next enabling starts with a
 * fresh record.
 */
#include "ui/pointer_checker.h"

#include <algorithm>

#include "engine/ui/input.h"
#include "engine/ui/rect_utility.h"
#include "ui/ui_types.h"

namespace orvane {

PointerChecker::PointerChecker() {
    RegisterUITypes();
    fingerIds_.fill(kNoFinger);
}

void PointerChecker::InitCallBack(std::function<void(bool)> onPoint, engine::Camera* uiCam) {
    onPointContain_ = std::move(onPoint);
    uiCamera_ = uiCam;
}

void PointerChecker::OnEnabled() {
    const auto& touches = engine::Input::Current().touches();
    for (std::size_t i = 0; i < touches.size() && i < fingerIds_.size(); ++i) {
        const engine::TouchPhase phase = touches[i].phase;
        if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
            phase == engine::TouchPhase::Stationary)
            fingerIds_[i] = touches[i].fingerId;
    }
}

void PointerChecker::OnDisabled() {
    fingerIds_.fill(kNoFinger);
}

bool PointerChecker::IsKnownFinger(int fingerId) const {
    return std::find(fingerIds_.begin(), fingerIds_.end(), fingerId) != fingerIds_.end();
}

bool PointerChecker::Contains(engine::Vector2 screenPoint) const {
    // One miss or one null handle settles the answer as false; with an empty list the loop never
    // runs and every point counts as inside.
    for (auto it = checkRect.rbegin(); it != checkRect.rend(); ++it) {
        const engine::UIRect* rect = it->get();
        if (!rect || !engine::rect_utility::RectangleContainsScreenPoint(*rect, screenPoint, uiCamera_.get()))
            return false;
    }
    return true;
}

void PointerChecker::OnLateFrame() {
    const engine::Input& input = engine::Input::Current();
    if (!onPointContain_ || input.touchCount() == 0) return;
    for (const engine::Touch& touch : input.touches()) {
        if (touch.phase != engine::TouchPhase::Began || IsKnownFinger(touch.fingerId)) continue;
        // The pointer position follows the primary finger, whichever finger began.
        if (!Contains(input.mousePosition())) {
            // The first miss ends the step, so the callback never hears both false and true in one
            // frame.
            onPointContain_(false);
            return;
        }
    }
    // Reached also when no touch began this frame, so a finger that is merely held reports true.
    onPointContain_(true);
}

}  // namespace orvane
