#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/atomic_multicast_callback.h"

namespace orvanesdk {

// What the game registers to hear the SDK's answers: one answer string, passed on unchanged.
using SDKCallBack = std::function<void(const std::string&)>;

// The callBack event of the SDK listeners: callbacks are called in the order they were added. Adding and
// removing replace the list atomically, so they are safe from any thread, even while an answer is delivered.
class SDKCallBackEvent {
  public:
    using Token = engine::CallbackToken;

    // An empty callback adds nothing and gives token 0.
    Token Add(SDKCallBack callBack);
    // True when the token's callback was registered.
    bool Remove(Token token);

    // Logs the answer (optional output, behind logPrefix; braces in it are text) and calls every callback
    // with it.
    void Deliver(std::string_view logPrefix, const std::string& result) const;

  private:
    engine::AtomicMulticastCallback<const std::string&> callBacks_;
};

}  // namespace orvanesdk
