/*
 * Takes the current Android activity at construction and later tells it which scene object
 * receives the SDK's answers. A missing listener or activity is logged and ends the registration
 * before anything is installed or called.
 */
#include "sdk/android_sdk_bridge.h"

#include <string>

#include "engine/android/java_environment.h"
#include "engine/android/java_message_delivery.h"
#include "engine/android/java_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace orvanesdk {

AndroidSdkBridge::AndroidSdkBridge() {
    if (engine::android::JavaEnvironment::isInitialized())
        ao = engine::android::JavaPlayer::CurrentActivity();
}

void AndroidSdkBridge::RegisterListener(const SDKAnswerReceiver* listener) const {
    if (listener == nullptr) {
        engine::Log::Error("set OrvaneSDKListener error, listener is null");
        return;
    }
    const std::string& objectName = listener->sceneObject().name();
    engine::Log::Info("gameObject is " + objectName);
    if (ao.isNull()) {
        engine::Log::Error("setListener error, current activity is null");
        return;
    }
    // From here on the SDK answers; its answers reach the running engine's scene objects.
    if (engine::Engine* running = engine::Engine::currentOrNull()) {
        // Installed before the activity learns the name, so an early answer already has its route.
        // Without a running engine the name is still sent.
        engine::android::JavaMessageDelivery::Install(*running);
    }
    Call(kRegisterReceiverMethod, objectName);
}

}  // namespace orvanesdk
