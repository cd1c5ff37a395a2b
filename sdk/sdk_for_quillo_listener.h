#pragma once

#include <string>

#include "sdk/quillo_sdk_listener.h"
#include "sdk/sdk_call_back_event.h"

namespace orvanesdk {

// Receives the second SDK's answers and passes each, logged, to the callbacks the game registered.
class SDKForQuilloListener : public QuilloSDKListener {
  public:
    SDKCallBackEvent callBack;

    void OrvaneNativeBack(const std::string& result) override;
};

}  // namespace orvanesdk
