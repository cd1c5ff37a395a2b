#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/android_sdk_bridge.h"
#include "sdk/orvane_sdk_listener.h"

namespace orvanesdk {

// The publisher SDK's methods on the current Android activity, one Java call each, made synchronously on the
// calling thread. Without an activity every call but setListener fails with engine::NullReferenceError.
class OrvaneSupportAndroid : public AndroidSdkBridge {
  public:
    static OrvaneSupportAndroid& getInstance();

    // One method per row of the table.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_DECLARE(__VA_ARGS__)
#include "sdk/orvane_sdk_calls.h"

    // Absent, without any call, for an absent or empty key.
    std::optional<std::string> getConfigValue(const std::optional<std::string>& key);

  private:
    OrvaneSupportAndroid() = default;

    static inline OrvaneSupportAndroid* instance = nullptr;
};

}  // namespace orvanesdk
