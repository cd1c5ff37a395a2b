#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/class_id.h"
#include "framework/i_event.h"
#include "framework/on_event_recv.h"

namespace orvane {

class CObject;

// A registration of a receiver in an event manager. The manager keeps a copy of its own and hands out
// another, so disposing the handle given out does not stop the manager's copy from being called; to stop the
// calls, unregister the handle.
class Handler {
  public:
    virtual ~Handler() = default;

    // Position of the registration within the handlers of its event class.
    virtual std::int32_t Key() const = 0;
    virtual ClassId EventType() const = 0;
    virtual void Call(CObject* sender, IEvent& event) = 0;
    // Drops the receiver of this copy.
    virtual void Dispose() = 0;
    // A separate copy of the registration.
    virtual std::shared_ptr<Handler> Copy() const = 0;
};

using HandlerPtr = std::shared_ptr<Handler>;

}  // namespace orvane
