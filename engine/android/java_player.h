#pragma once

#include <string_view>

#include "engine/android/java_object.h"

namespace engine::android {

// The engine's player class on the Java side: it holds the activity the game runs in and carries the native
// method through which Java sends messages to scene objects.
struct JavaPlayer {
    static constexpr std::string_view className = "com.orvane.engine.OrvanePlayer";
    static constexpr std::string_view activityField = "currentActivity";

    // The current activity, read from the player class's static field; null when none is set.
    static JavaObject CurrentActivity();
};

}  // namespace engine::android
