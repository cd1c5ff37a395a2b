#pragma once

#include <cstdint>
#include <string>

#include "sdk/android_sdk_bridge.h"
#include "sdk/quillo_sdk_listener.h"

namespace orvanesdk {

// The second SDK's methods on the current Android activity, one Java call each. Without an activity every
// call but setListener fails with engine::NullReferenceError.
class QuilloSupportAndroid : public AndroidSdkBridge {
  public:
    static QuilloSupportAndroid& getInstance();

    // One method per row of the table.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_DECLARE(__VA_ARGS__)
#include "sdk/quillo_sdk_calls.h"

  private:
    QuilloSupportAndroid() = default;

    static inline QuilloSupportAndroid* instance = nullptr;
};

}  // namespace orvanesdk
