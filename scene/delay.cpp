/*
 * Hides objects and shows them again through a scheduled call, either once at start or whenever a
 * DelayChildren is enabled and restarts its list.
 */
#include "scene/delay.h"

#include "engine/core/scene_object.h"
#include "scene/delay_children.h"
#include "scene/destory_by_time.h"
#include "scene/scene_types.h"

namespace Orvane::Tools {

Delay::Delay() {
    orvane::RegisterSceneTypes();
    // Scheduled calls run on inactive objects too, so the hidden object can show itself again.
    RegisterMethod("DelayFunc", [this] { sceneObject().SetActive(true); });
}

void Delay::OnStart() {
    // A wait already begun through DelayChildren is kept, not started over.
    if (!isReset_) ResetDelay();
}

void Delay::ResetDelay() {
    isReset_ = true;
    sceneObject().SetActive(false);
    Schedule("DelayFunc", delayTime);
}

DelayChildren::DelayChildren() {
    orvane::RegisterSceneTypes();
}

void DelayChildren::OnEnabled() {
    for (const engine::Handle<Delay>& delay : Children) {
        if (!delay) continue;
        // Drops the pending call first, so an earlier wait cannot show the object too soon.
        delay->CancelScheduled();
        delay->ResetDelay();
    }
}

void DelayChildren::OnDestroyed() {
    Children.clear();
}

DestoryByTime::DestoryByTime() {
    orvane::RegisterSceneTypes();
}

}  // namespace Orvane::Tools
