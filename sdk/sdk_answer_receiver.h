#pragma once

#include <string>

#include "engine/core/component.h"

namespace orvanesdk {

// Base of the components the publisher SDKs answer to. An SDK knows the receiver by its scene object's name;
// the engine delivers each answer, on its main thread, to the method "OrvaneNativeBack" of this component.
class SDKAnswerReceiver : public engine::Component {
  public:
    static constexpr const char* kReceiverMethod = "OrvaneNativeBack";

    SDKAnswerReceiver();

    virtual void OrvaneNativeBack(const std::string& result) = 0;
};

}  // namespace orvanesdk
