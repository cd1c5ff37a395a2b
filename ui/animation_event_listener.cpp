/*
 * Lets SendAniEvent be called by its name with a string, through a method registered on
 * construction.
 */
#include "ui/animation_event_listener.h"

#include "ui/ui_types.h"

namespace orvane {

AnimationEventListener::AnimationEventListener() {
    RegisterUITypes();
    RegisterTypedMethod<std::string>("SendAniEvent", [this](const std::string& id) { SendAniEvent(id); });
}

}  // namespace orvane
