#pragma once

#include "sdk/sdk_answer_receiver.h"

namespace orvanesdk {

// The component the second publisher's SDK sends its answers to, through OrvaneNativeBack.
class QuilloSDKListener : public SDKAnswerReceiver {};

}  // namespace orvanesdk
