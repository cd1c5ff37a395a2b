#pragma once

#include <cstdint>
#include <string>

#include "sdk/orvane_sdk_listener.h"

namespace orvanesdk {

// The Android implementation of OrvaneSDK: one operation per SDK method, handed to the Android bridge with
// the arguments the SDK takes.
class OrvaneSDKImp {
  public:
    static OrvaneSDKImp& getInstance();

    // One method per row of the table.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_DECLARE(__VA_ARGS__)
#include "sdk/orvane_sdk_calls.h"

  private:
    OrvaneSDKImp() = default;

    static inline OrvaneSDKImp* _instance = nullptr;
};

}  // namespace orvanesdk
