#pragma once

#include <cstdint>
#include <string>

#include "sdk/quillo_sdk_listener.h"

namespace orvanesdk {

// The Android implementation of QuilloSDK, handing each operation to the Android bridge.
class QuilloSDKImp {
  public:
    static QuilloSDKImp& getInstance();

    // One method per row of the table.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_DECLARE(__VA_ARGS__)
#include "sdk/quillo_sdk_calls.h"

    void setSuitablAge(std::int32_t age);
    void realName();

  private:
    QuilloSDKImp() = default;

    static inline QuilloSDKImp* _instance = nullptr;
};

}  // namespace orvanesdk
