#include "sdk/sdk_call_back_event.h"

#include "boot/log.h"

namespace orvanesdk {

SDKCallBackEvent::Token SDKCallBackEvent::Add(SDKCallBack callBack) {
    return callBacks_.Add(std::move(callBack));
}

bool SDKCallBackEvent::Remove(Token token) {
    return callBacks_.Remove(token);
}

void SDKCallBackEvent::Deliver(std::string_view logPrefix, const std::string& result) const {
    // No format arguments: the answer is written as it stands.
    orvane::LOG::Debug(std::string(logPrefix) + result);
    callBacks_.Invoke(result);
}

}  // namespace orvanesdk
