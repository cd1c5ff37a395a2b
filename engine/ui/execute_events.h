#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

// Delivery of UI events to the components that answer them.
namespace execute_events {

// Calls `call` on every enabled component of `target` that answers `Handler`; whether there was one.
template <class Handler, class Call>
bool Execute(SceneObject* target, Call call) {
    if (!target || !target->activeInHierarchy()) return false;
    bool handled = false;
    for (Component* component : target->components()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler || !component->isActiveAndEnabled()) continue;
        call(*handler);
        handled = true;
    }
    return handled;
}

// The nearest object from `start` up through its ancestors that answers `Handler`; null when none does.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        for (Component* component : t->sceneObject().components()) {
            if (dynamic_cast<Handler*>(component) && component->isActiveAndEnabled())
                return &t->sceneObject();
        }
    }
    return nullptr;
}

// Sends the event to the nearest answering object (see GetEventHandler) and returns it.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* start, Call call) {
    SceneObject* target = GetEventHandler<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

}  // namespace execute_events
}  // namespace engine
