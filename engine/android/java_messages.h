#pragma once

#include <jni.h>

#include <functional>
#include <string>

namespace engine::android {

// One message from Java to a scene object: call the method methodName of the object named objectName with
// argument.
struct JavaMessage {
    std::string objectName;
    std::string methodName;
    std::string argument;
};

// The way in for messages Java sends through the player class's native method. They arrive on whatever Java
// thread sent them and go to the receiver the engine installs, which queues them for its main thread.
// Messages sent before a receiver is installed wait, in order, and go to the first one installed.
class JavaMessages {
  public:
    using Receiver = std::function<void(JavaMessage)>;

    // Installs the receiver (an empty one uninstalls it: later messages wait again).
    static void SetReceiver(Receiver receiver);
    // Hands one message to the receiver; safe from any thread.
    static void Send(JavaMessage message);

    // Binds the player class's native method "sendMessage(String, String, String)" to Send.
    static void RegisterNatives(JNIEnv* env, jclass playerClass);
};

}  // namespace engine::android
