/*
 * Passes table calls and their results between the facade and the Android bridge.
 */
#include "sdk/orvane_sdk_imp.h"

#include "sdk/orvane_support_android.h"

namespace orvanesdk {

OrvaneSDKImp& OrvaneSDKImp::getInstance() {
    if (_instance == nullptr) _instance = new OrvaneSDKImp();
    return *_instance;
}

// Ignores kind, because rows of every kind need a body in this layer.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_HAND_ON(OrvaneSDKImp, OrvaneSupportAndroid, __VA_ARGS__)
#include "sdk/orvane_sdk_calls.h"

}  // namespace orvanesdk
