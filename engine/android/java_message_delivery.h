#pragma once

#include "engine/android/java_messages.h"

namespace engine {
class Engine;
}

namespace engine::android {

// Routes the messages Java sends into an engine: each is queued, on the Java thread that sent it, for the
// engine's main thread, and delivered there to the method of that name on the scene object of that name.
// Messages keep the order they were sent in.
class JavaMessageDelivery {
  public:
    // Routes messages into `engine` from now on (replacing any earlier route). Messages posted after the
    // engine has gone are dropped.
    static void Install(Engine& engine);
    // Messages wait again, in order, until the next Install.
    static void Uninstall();

    // Delivers one message on the main thread. A missing object or an object without that method is logged
    // as a warning: nothing the SDK sends can fail the frame.
    static void Deliver(const JavaMessage& message);
};

}  // namespace engine::android
