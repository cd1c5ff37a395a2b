/*
 * Turns table rows into Java calls through the inherited Call, while getConfigValue sits outside
 * the table and screens its key first.
 */
#include "sdk/orvane_support_android.h"

namespace orvanesdk {

OrvaneSupportAndroid& OrvaneSupportAndroid::getInstance() {
    if (instance == nullptr) instance = new OrvaneSupportAndroid();
    return *instance;
}

void OrvaneSupportAndroid::setListener(OrvaneSDKListener* listener) {
    RegisterListener(listener);
}

std::optional<std::string> OrvaneSupportAndroid::getConfigValue(const std::optional<std::string>& key) {
    if (!key || key->empty()) return std::nullopt;
    return Call<std::optional<std::string>>("getConfigValue", *key);
}

// FORWARD rows expand to nothing here, so setListener and setDebug need handwritten bodies. A row
// without arguments, such as deleteAccount, passes only its method name, because __VA_OPT__ drops
// the comma.
#define ORVANE_SDK_ROW(kind, ...) \
    ORVANE_SDK_IN_BRIDGE_##kind(ORVANE_SDK_CALL_JAVA, OrvaneSupportAndroid, __VA_ARGS__)
#include "sdk/orvane_sdk_calls.h"

void OrvaneSupportAndroid::setDebug(bool isDebug) {
    // The SDK takes its flags as "1" (on) and "2" (off).
    Call("requestDebug", isDebug ? "1" : "2");
}

}  // namespace orvanesdk
