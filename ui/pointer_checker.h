#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

// Tells its callback, each frame a finger is down, whether a touch that began this frame lies inside the
// check area (false as soon as one does not), so that a pop-up can close when the player touches beside
// it. Fingers already down when the checker was enabled are never checked.
class PointerChecker : public engine::Component {
  public:
    static constexpr int kFingerSlots = 5;
    // What an empty finger slot holds: no finger has a negative id.
    static constexpr int kNoFinger = -1;

    PointerChecker();

    // The point must lie inside every one of these rectangles.
    std::vector<engine::Handle<engine::UIRect>> checkRect;

    // Sets the callback and the camera that sees the check area (null for a screen overlay); the checker
    // reports only once this was called with a callback.
    void InitCallBack(std::function<void(bool)> onPoint, engine::Camera* uiCam);

    const std::array<int, kFingerSlots>& fingerIds() const { return fingerIds_; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Late in the frame, once the event system has read this frame's touches.
    void OnLateFrame() override;

  private:
    bool Contains(engine::Vector2 screenPoint) const;
    bool IsKnownFinger(int fingerId) const;

    std::function<void(bool)> onPointContain_;
    engine::Handle<engine::Camera> uiCamera_;
    std::array<int, kFingerSlots> fingerIds_;
};

}  // namespace orvane
