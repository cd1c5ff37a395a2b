/*
 * Connects the Java message receiver to an engine's main-thread queue, then finds the target
 * object by name when the queued task runs.
 */
#include "engine/android/java_message_delivery.h"

#include <any>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine::android {

void JavaMessageDelivery::Install(Engine& engine) {
    // Held weakly so that the installed receiver does not keep the queue alive once its owner has
    // released it.
    std::weak_ptr<MainThreadQueue> queue = engine.mainThreadQueue();
    JavaMessages::SetReceiver([queue](JavaMessage message) {
        if (std::shared_ptr<MainThreadQueue> target = queue.lock()) {
            // The task owns the message, because the sending call may have returned before it
            // runs.
            target->Post([message = std::move(message)] { Deliver(message); });
        }
    });
}

void JavaMessageDelivery::Uninstall() {
    JavaMessages::SetReceiver(nullptr);
}

void JavaMessageDelivery::Deliver(const JavaMessage& message) {
    // Looked up at delivery, so an object created after the message was sent can still receive it.
    SceneObject* target = SceneObject::Find(message.objectName);
    if (target == nullptr) {
        Log::Warning("Java message " + message.methodName + " to a missing scene object " +
                     message.objectName);
        return;
    }
    if (!target->DeliverMessage(message.methodName, std::any(message.argument), false)) {
        Log::Warning("Java message " + message.methodName + " has no receiver on " + message.objectName);
    }
}

}  // namespace engine::android
