/*
 * Removes, calls and disposes the registrations of one event class, each stored at the array index
 * its key names. Handlers leaving the array pass through Retire, which holds them while a dispatch
 * runs. The outermost CallHandler then releases them.
 */
#include "framework/handler_group.h"

#include "engine/base/depth_guard.h"

namespace orvane {

namespace {

constexpr std::int32_t kInitialHandlers = 10;

}  // namespace

HandlerGroup::HandlerGroup() : index_pool_(kInitialHandlers), handlers_(kInitialHandlers) {}

void HandlerGroup::Remove(const HandlerPtr& handler) {
    if (handler == nullptr) {
        return;
    }
    const std::int32_t key = handler->Key();
    if (key < 0 || static_cast<std::size_t>(key) >= handlers_.size()) {
        return;
    }
    Retire(std::move(handlers_[static_cast<std::size_t>(key)]));
    handlers_[static_cast<std::size_t>(key)] = nullptr;
    index_pool_.Free(key);
    // Trailing gaps are trimmed too: with 0, 1 and 4 occupied, removing 4 lowers the extent from 5
    // to 2.
    while (extent_ > 0 && handlers_[extent_ - 1] == nullptr) {
        --extent_;
    }
}

void HandlerGroup::CallHandler(CObject* sender, IEvent& event) {
    if (disposed_) {
        return;
    }
    // Declared first so that it runs last: once the outermost dispatch is over, however it ends.
    struct ReleaseRetired {
        HandlerGroup& group;
        ~ReleaseRetired() {
            if (group.dispatchDepth_ == 0) group.retired_.clear();
        }
    } releaseRetired{*this};
    const engine::DepthGuard dispatching(dispatchDepth_);
    for (std::size_t i = 0; !disposed_ && i < extent_; ++i) {
        if (Handler* handler = handlers_[i].get()) {
            handler->Call(sender, event);
        }
    }
}

void HandlerGroup::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before any receiver is released, so a nested Dispose returns at once and a running
    // dispatch stops after its current call.
    disposed_ = true;
    for (HandlerPtr& handler : handlers_) {
        if (handler != nullptr) {
            handler->Dispose();
            Retire(std::move(handler));
        }
    }
    handlers_.clear();
    handlers_.shrink_to_fit();
    extent_ = 0;
}

void HandlerGroup::Retire(HandlerPtr handler) {
    // Outside a dispatch, the by-value parameter simply drops its reference on return.
    if (dispatchDepth_ > 0 && handler != nullptr) {
        retired_.push_back(std::move(handler));
    }
}

}  // namespace orvane
