#pragma once

namespace orvane {

// Marker of event objects. An event is dispatched by the exact run-time class of the object.
class IEvent {
  public:
    virtual ~IEvent() = default;
};

}  // namespace orvane
