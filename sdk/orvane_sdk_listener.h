#pragma once

#include "sdk/sdk_answer_receiver.h"

namespace orvanesdk {

// The component the publisher's SDK sends its answers to, through OrvaneNativeBack.
class OrvaneSDKListener : public SDKAnswerReceiver {};

}  // namespace orvanesdk
