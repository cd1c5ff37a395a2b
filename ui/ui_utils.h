#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace orvane {

// Null-safe helpers for screens, whose optional objects are often not set.
struct UIUtils {
    // Activates or deactivates the object; does nothing for a missing or destroyed one.
    static void SetActive(engine::SceneObject* obj, bool isActive);
    static void SetActive(const engine::Handle<engine::SceneObject>& obj, bool isActive) {
        SetActive(obj.get(), isActive);
    }
};

}  // namespace orvane
