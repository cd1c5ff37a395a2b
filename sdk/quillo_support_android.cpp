/*
 * Makes the second SDK's Java calls, mostly generated from the table, with setListener and
 * trackEvent written by hand.
 */
#include "sdk/quillo_support_android.h"

namespace orvanesdk {

QuilloSupportAndroid& QuilloSupportAndroid::getInstance() {
    if (instance == nullptr) instance = new QuilloSupportAndroid();
    return *instance;
}

void QuilloSupportAndroid::setListener(QuilloSDKListener* listener) {
    RegisterListener(listener);
}

// Skips the FORWARD rows; a generated body for trackEvent would clash with the one below, which
// changes the argument order.
#define ORVANE_SDK_ROW(kind, ...) \
    ORVANE_SDK_IN_BRIDGE_##kind(ORVANE_SDK_CALL_JAVA, QuilloSupportAndroid, __VA_ARGS__)
#include "sdk/quillo_sdk_calls.h"

void QuilloSupportAndroid::trackEvent(const std::string& event_name, const std::string& role_id,
                                      const std::string& server_id) {
    // This SDK takes the event name last.
    Call("trackEvent", role_id, server_id, event_name);
}

}  // namespace orvanesdk
