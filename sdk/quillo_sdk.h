#pragma once

#include <cstdint>
#include <string>

#include "sdk/quillo_sdk_listener.h"

namespace orvanesdk {

// What the game calls to reach the second publisher's SDK: guest and account login, payment, role reports,
// the floating menu ball, customer service and event tracking. Answers come back to the listener registered
// with setListener. Main thread only.
class QuilloSDK {
  public:
    static QuilloSDK& getInstance();

    // setListener and the calls handed on unchanged to the implementation layer, one row each in the table.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_IN_FACADE_##kind(ORVANE_SDK_DECLARE, __VA_ARGS__)
#include "sdk/quillo_sdk_calls.h"

    // The facade's own methods.
    void DeleteAccount();

  private:
    QuilloSDK() = default;

    static inline QuilloSDK* _instance = nullptr;
};

}  // namespace orvanesdk
