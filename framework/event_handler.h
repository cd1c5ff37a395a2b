/*
 * Binds a position and an event class to an untyped receiver, and forwards calls and disposal to
 * the slot that holds it.
 */
#pragma once

#include <memory>
#include <utility>

#include "framework/handler.h"
#include "framework/receiver_slot.h"

namespace orvane {

// A registration of an untyped receiver for one event class.
class EventHandler final : public Handler {
  public:
    EventHandler(std::int32_t key, ClassId eventType, OnEventRecv<> recv)
        : key_(key), eventType_(eventType), recv_(std::move(recv)) {}
    EventHandler(const EventHandler&) = default;

    std::int32_t Key() const override { return key_; }
    ClassId EventType() const override { return eventType_; }
    void Call(CObject* sender, IEvent& event) override { recv_.Invoke(sender, event); }
    void Dispose() override { recv_.Release(); }
    // The copy carries the same key, by which HandlerGroup::Remove finds the group's own
    // registration from a handle.
    HandlerPtr Copy() const override { return std::make_shared<EventHandler>(*this); }

  private:
    std::int32_t key_;
    ClassId eventType_;
    ReceiverSlot<OnEventRecv<>> recv_;
};

}  // namespace orvane
