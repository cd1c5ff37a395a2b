#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/event_handler.h"
#include "framework/real_handler.h"
#include "framework/unique_index.h"

namespace orvane {

// The registrations of one event class. Positions come from a pool of indices: the first ten are handed out
// lowest first, each growth by five adds positions handed out highest first, and a freed position is reused
// before any other. Dispatch calls the positions in ascending order.
class HandlerGroup {
  public:
    HandlerGroup();
    HandlerGroup(const HandlerGroup&) = delete;
    HandlerGroup& operator=(const HandlerGroup&) = delete;

    HandlerPtr Create(OnEventRecv<> recv, ClassId eventType) {
        return Store([&](std::int32_t key) {
            return std::make_shared<EventHandler>(key, eventType, std::move(recv));
        });
    }

    template <class T>
    HandlerPtr Create(OnEventRecv<T> recv) {
        return Store(
            [&](std::int32_t key) { return std::make_shared<RealHandler<T>>(key, std::move(recv)); });
    }

    // Frees the handle's position; a null handle, or one whose position this group never had, is ignored.
    void Remove(const HandlerPtr& handler);

    // Calls every registration in ascending position. The array is read again after every call, so a
    // receiver registered meanwhile at a higher position is called too, one removed is not, and disposal of
    // the group stops the walk.
    void CallHandler(CObject* sender, IEvent& event);

    void Dispose();
    bool IsDisposed() const { return disposed_; }

  private:
    template <class Make>
    HandlerPtr Store(Make make) {
        if (!index_pool_.CanAlloc()) {
            index_pool_.Grow(5);
            handlers_.resize(handlers_.size() + 5);
        }
        const std::int32_t key = index_pool_.Alloc();
        HandlerPtr handler = make(key);
        HandlerPtr copy = handler->Copy();
        handlers_[static_cast<std::size_t>(key)] = std::move(handler);
        extent_ = std::max(extent_, static_cast<std::size_t>(key) + 1);
        return copy;
    }

    // Keeps a registration that leaves the array during a dispatch alive until the dispatch is over: it may
    // be the one running.
    void Retire(HandlerPtr handler);

    bool disposed_ = false;
    UniqueIndex index_pool_;
    std::vector<HandlerPtr> handlers_;
    // One past the highest occupied position: dispatch need not look further.
    std::size_t extent_ = 0;
    int dispatchDepth_ = 0;
    std::vector<HandlerPtr> retired_;
};

}  // namespace orvane
