#pragma once

#include <memory>
#include <typeinfo>

#include "framework/handler.h"
#include "framework/handler_group.h"
#include "framework/map.h"

namespace orvane {

// Synchronous publish/subscribe keyed by event class. Firing an event calls, before returning, every receiver
// registered for the exact run-time class of the event object (not for its bases), in ascending position.
// Receivers may register, unregister and fire further events while being called.
//
// Once Dispose has begun the manager is closed: RegEventHandler registers nothing and returns a null handle,
// FireEvent delivers nothing, UnregEventHandler does nothing. (Receivers of objects already disposed during
// the manager's own disposal are therefore never called.)
class CEventManager {
  public:
    CEventManager();
    CEventManager(const CEventManager&) = delete;
    CEventManager& operator=(const CEventManager&) = delete;
    virtual ~CEventManager();

    HandlerPtr RegEventHandler(OnEventRecv<> recv, ClassId t);

    template <class T>
    HandlerPtr RegEventHandler(OnEventRecv<T> recv) {
        HandlerGroup* group = GroupFor(ClassId::Of<T>(), true);
        return group == nullptr ? nullptr : group->Create<T>(std::move(recv));
    }

    void UnregEventHandler(const HandlerPtr& h);
    template <class T>
    void UnregEventHandler(const HandlerPtr& h) {
        UnregEventHandler(ClassId::Of<T>(), h);
    }
    void UnregEventHandler(ClassId type, const HandlerPtr& h);

    // Exceptions from a receiver propagate; the receivers after it are not called for this event.
    void FireEvent(CObject* sender, IEvent& e);
    // A null event fails with a null-argument error.
    void FireEvent(CObject* sender, IEvent* e);

    void Dispose();
    bool IsDisposed() const { return disposed; }

  protected:
    // Called once by Dispose, while the event table still exists.
    virtual void OnDispose() {}

  private:
    using EventTable = Map<ClassId, std::shared_ptr<HandlerGroup>>;

    // The group of an event class, made on first need when create is set; null once the manager is closed.
    HandlerGroup* GroupFor(ClassId t, bool create);

    bool disposed = false;
    std::unique_ptr<EventTable> event_handlers;
    // The group of the class fired last, found by the identity of its type_info without hashing the class
    // name. Groups live as long as the table, so the entry stays right until disposal.
    const std::type_info* lastFiredType_ = nullptr;
    HandlerGroup* lastFiredGroup_ = nullptr;
    // Dispatches under way. A receiver may dispose the manager: the table is then released when the
    // outermost dispatch returns, so that no running dispatch loses its group.
    int dispatching_ = 0;
    std::unique_ptr<EventTable> releasedTable_;
};

}  // namespace orvane
