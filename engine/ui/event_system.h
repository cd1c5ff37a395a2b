#pragma once

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

struct Touch;

// Turns each frame's touches into UI events: it finds what lies under each finger over every canvas
// (raycast targets, canvas groups, masks and raycast filters), presses it, clicks it when the finger lifts
// over the object that took the press, and drags what answers drags once the finger moved `dragThreshold`
// pixels from where it went down (a drag means no click). Pointer enter and exit follow the finger; the
// mouse wheel scrolls what lies under the mouse, which follows the primary touch.
//
// One event system runs per engine: the first enabled one.
class EventSystem : public Component {
  public:
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void setPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Everything under a screen point, nearest first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The object under a finger that is down now (null when none, or not down).
    SceneObject* PointerObject(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId) const { return PointerObject(pointerId) != nullptr; }

  protected:
    void OnFrame() override;

  private:
    friend void RegisterEventSystemType();

    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessScroll(Vector2 delta, Vector2 position);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* entered);

    int pixelDragThreshold_ = 10;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
