/*
 * Fetches the activity by class and field name on every call, storing nothing here.
 */
#include "engine/android/java_player.h"

#include "engine/android/java_class.h"

namespace engine::android {

JavaObject JavaPlayer::CurrentActivity() {
    return JavaClass::Find(className).GetStaticField(activityField);
}

}  // namespace engine::android
