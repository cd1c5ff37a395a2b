/*
 * Registers the answer method by name; the lambda defers the pure virtual call until delivery.
 */
#include "sdk/sdk_answer_receiver.h"

namespace orvanesdk {

SDKAnswerReceiver::SDKAnswerReceiver() {
    RegisterTypedMethod<std::string>(kReceiverMethod,
                                     [this](const std::string& result) { OrvaneNativeBack(result); });
}

}  // namespace orvanesdk
