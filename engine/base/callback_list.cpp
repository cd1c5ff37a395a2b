/*
 * Draws callback tokens from one process-wide atomic counter, starting at 1.
 */
#include "engine/base/callback_list.h"

namespace engine {

CallbackToken NextCallbackToken() noexcept {
    static std::atomic<CallbackToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
