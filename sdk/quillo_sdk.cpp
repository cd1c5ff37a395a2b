#include "sdk/quillo_sdk.h"

#include "sdk/quillo_sdk_imp.h"

namespace orvanesdk {

QuilloSDK& QuilloSDK::getInstance() {
    if (_instance == nullptr) _instance = new QuilloSDK();
    return *_instance;
}

#define ORVANE_SDK_ROW(kind, ...) \
    ORVANE_SDK_IN_FACADE_##kind(ORVANE_SDK_HAND_ON, QuilloSDK, QuilloSDKImp, __VA_ARGS__)
// The calls the facade hands on unchanged.
#include "sdk/quillo_sdk_calls.h"

// The facade's own methods.

void QuilloSDK::DeleteAccount() {}

}  // namespace orvanesdk
