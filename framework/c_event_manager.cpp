/*
 * Routes a fired event to the handler group stored for its exact run-time class. Registration
 * creates a missing group through GroupFor, while firing and unregistering only look for one.
 * Firing remembers the last class and its group, and counts running dispatches so that Dispose
 * knows whether it may free the table itself.
 */
#include "framework/c_event_manager.h"

#include "engine/base/errors.h"

namespace orvane {

CEventManager::CEventManager() : event_handlers(std::make_unique<EventTable>()) {}

CEventManager::~CEventManager() = default;

HandlerGroup* CEventManager::GroupFor(ClassId t, bool create) {
    if (disposed || event_handlers == nullptr) {
        return nullptr;
    }
    if (const std::shared_ptr<HandlerGroup>* found = event_handlers->Find(t)) {
        return found->get();
    }
    if (!create) {
        return nullptr;
    }
    auto group = std::make_shared<HandlerGroup>();
    HandlerGroup* raw = group.get();
    event_handlers->Add(t, std::move(group));
    return raw;
}

HandlerPtr CEventManager::RegEventHandler(OnEventRecv<> recv, ClassId t) {
    HandlerGroup* group = GroupFor(t, true);
    return group == nullptr ? nullptr : group->Create(std::move(recv), t);
}

void CEventManager::UnregEventHandler(const HandlerPtr& h) {
    if (h != nullptr) {
        UnregEventHandler(h->EventType(), h);
    }
}

void CEventManager::UnregEventHandler(ClassId type, const HandlerPtr& h) {
    if (HandlerGroup* group = type.IsNull() ? nullptr : GroupFor(type, false)) {
        group->Remove(h);
    }
}

void CEventManager::FireEvent(CObject* sender, IEvent* e) {
    if (e == nullptr) {
        throw engine::ArgumentNullError("e");
    }
    FireEvent(sender, *e);
}

void CEventManager::FireEvent(CObject* sender, IEvent& e) {
    if (disposed || event_handlers == nullptr) {
        return;
    }
    const std::type_info& type = typeid(e);
    HandlerGroup* group = nullptr;
    if (&type == lastFiredType_) {
        group = lastFiredGroup_;
    } else {
        const std::shared_ptr<HandlerGroup>* found = event_handlers->Find(ClassId(type));
        // A miss is not cached, so a group registered later for this class is found by the next
        // fire.
        if (found == nullptr) {
            return;
        }
        group = found->get();
        lastFiredType_ = &type;
        lastFiredGroup_ = group;
    }
    // Counts in a destructor so that a throwing receiver still restores the count. A fire nested
    // in a receiver goes 1, 2, 1, 0, and only the last step frees a table parked by Dispose.
    struct Dispatching {
        CEventManager& manager;
        explicit Dispatching(CEventManager& m) : manager(m) { ++manager.dispatching_; }
        ~Dispatching() {
            if (--manager.dispatching_ == 0) {
                manager.releasedTable_.reset();
            }
        }
    } dispatching(*this);
    group->CallHandler(sender, e);
}

void CEventManager::Dispose() {
    if (disposed) {
        return;
    }
    // Set before any clean-up runs, so a nested Dispose returns at once and objects being disposed
    // cannot add groups to the table walked below.
    disposed = true;
    OnDispose();
    event_handlers->Begin();
    while (event_handlers->Next()) {
        const std::shared_ptr<HandlerGroup> group = event_handlers->Value();
        group->Dispose();
    }
    lastFiredType_ = nullptr;
    lastFiredGroup_ = nullptr;
    // Reached when a receiver disposes the manager: CallHandler is still running on a group owned
    // by this table.
    if (dispatching_ > 0) {
        releasedTable_ = std::move(event_handlers);
        return;
    }
    event_handlers->Clear();
    event_handlers.reset();
}

}  // namespace orvane
