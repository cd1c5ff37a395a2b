#pragma once

#include <utility>

namespace orvane {

// The receiver held by a handler. Disposing the handler while its receiver runs (a receiver that disposes its
// own registration or the whole manager) must not destroy the running callable: the receiver is then dropped
// when the outermost call returns, and no further call reaches it.
template <class Recv>
class ReceiverSlot {
  public:
    explicit ReceiverSlot(Recv recv) : recv_(std::move(recv)) {}
    ReceiverSlot(const ReceiverSlot& other) : recv_(other.released_ ? Recv() : other.recv_) {}
    ReceiverSlot& operator=(const ReceiverSlot&) = delete;

    template <class... Args>
    void Invoke(Args&&... args) {
        if (!recv_ || released_) {
            return;
        }
        struct Running {
            ReceiverSlot& slot;
            explicit Running(ReceiverSlot& s) : slot(s) { ++slot.calls_; }
            ~Running() {
                if (--slot.calls_ == 0 && slot.released_) {
                    slot.recv_ = nullptr;
                }
            }
        } running(*this);
        recv_(std::forward<Args>(args)...);
    }

    void Release() {
        released_ = true;
        if (calls_ == 0) {
            recv_ = nullptr;
        }
    }

  private:
    Recv recv_;
    int calls_ = 0;
    bool released_ = false;
};

}  // namespace orvane
