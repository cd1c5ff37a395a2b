#pragma once

#include <string_view>

#include "engine/android/java_object.h"
#include "sdk/sdk_answer_receiver.h"

namespace orvanesdk {

// What both publisher SDK bridges share: the current Android activity, taken once from the engine's player
// class when the bridge is created (absent where no JVM runs), the calls of its methods by name, and the
// registration of the scene object that receives the SDK's answers.
class AndroidSdkBridge {
  public:
    // The activity method that names the receiver object to the SDK.
    static constexpr std::string_view kRegisterReceiverMethod = "setAnswerReceiver";

  protected:
    AndroidSdkBridge();

    // Logs and stops on an absent listener or activity; otherwise hands the listener's scene-object name to
    // the activity, after which the SDK sends its answers to that object's method OrvaneNativeBack.
    void RegisterListener(const SDKAnswerReceiver* listener) const;

    // Calls a method of the activity (engine::NullReferenceError without one).
    template <typename R = void, typename... Args>
    R Call(std::string_view method, const Args&... args) const {
        return ao.Call<R>(method, args...);
    }

    engine::android::JavaObject ao;
};

}  // namespace orvanesdk
