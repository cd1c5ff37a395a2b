/*
 * Relays the second SDK's table calls to its Android bridge.
 */
#include "sdk/quillo_sdk_imp.h"

#include "sdk/quillo_support_android.h"

namespace orvanesdk {

QuilloSDKImp& QuilloSDKImp::getInstance() {
    if (_instance == nullptr) _instance = new QuilloSDKImp();
    return *_instance;
}

// The expanded return also suits void rows, since a void function may return a void call.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_HAND_ON(QuilloSDKImp, QuilloSupportAndroid, __VA_ARGS__)
#include "sdk/quillo_sdk_calls.h"

void QuilloSDKImp::setSuitablAge(std::int32_t /*age*/) {}

void QuilloSDKImp::realName() {}

}  // namespace orvanesdk
