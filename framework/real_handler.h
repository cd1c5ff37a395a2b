#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/base/errors.h"
#include "framework/handler.h"
#include "framework/receiver_slot.h"

namespace orvane {

// A registration of a receiver of events of class T.
template <class T>
class RealHandler final : public Handler {
  public:
    RealHandler(std::int32_t key, OnEventRecv<T> recv) : key_(key), recv_(std::move(recv)) {}
    RealHandler(const RealHandler&) = default;

    std::int32_t Key() const override { return key_; }
    ClassId EventType() const override { return ClassId::Of<T>(); }

    // An event that is not a T fails with an invalid-cast error (dispatch only ever passes a T).
    void Call(CObject* sender, IEvent& event) override { recv_.Invoke(sender, Convert(event)); }
    void Dispose() override { recv_.Release(); }
    HandlerPtr Copy() const override { return std::make_shared<RealHandler>(*this); }

  private:
    static T& Convert(IEvent& event) {
        if (typeid(event) == typeid(T)) {
            return static_cast<T&>(event);
        }
        if (T* derived = dynamic_cast<T*>(&event)) {
            return *derived;
        }
        throw engine::InvalidCastError();
    }

    std::int32_t key_;
    ReceiverSlot<OnEventRecv<T>> recv_;
};

}  // namespace orvane
