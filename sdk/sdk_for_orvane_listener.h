#pragma once

#include <string>

#include "sdk/orvane_sdk_listener.h"
#include "sdk/sdk_call_back_event.h"

namespace orvanesdk {

// Receives the publisher SDK's answers and passes each, logged, to the callbacks the game registered.
class SDKForOrvaneListener : public OrvaneSDKListener {
  public:
    SDKCallBackEvent callBack;

    void OrvaneNativeBack(const std::string& result) override;
};

}  // namespace orvanesdk
