/*
 * Implements an object's side of event registration and disposal, passing the rest to its manager.
 * Handles of registered receivers are remembered by event class, which lets Dispose unregister
 * them without help from the subclass. Registering and unregistering demand a manager and throw
 * without one, whereas firing, creating and finding quietly do nothing.
 */
#include "framework/c_object.h"

#include "engine/base/errors.h"

namespace orvane {

namespace {

constexpr const char* kNoManager = "[CObjectManager] RegEventHandler obj_mgr is null";

}  // namespace

CObject::CObject()
    : event_handlers(std::make_unique<Map<ClassId, HandlerPtr>>()),
      EventTags(std::make_unique<std::vector<std::string>>()) {}

CObject::~CObject() = default;

CObjectManager& CObject::RequireManager() const {
    CObjectManager* manager = obj_mgr();
    if (manager == nullptr) {
        throw engine::ArgumentNullError(kNoManager);
    }
    return *manager;
}

HandlerPtr CObject::RegEventHandler(OnEventRecv<> recv, ClassId t) {
    // Checked before the receiver, so a missing manager throws even when recv is null.
    CObjectManager& manager = RequireManager();
    if (!recv) {
        return nullptr;
    }
    // The lambda runs only when no handle is remembered for t; otherwise recv is left unmoved and
    // dropped.
    return RememberHandler(t, [&] { return manager.RegEventHandler(std::move(recv), t); });
}

void CObject::UnRegEventHandler(const HandlerPtr& handler) {
    CObjectManager& manager = RequireManager();
    if (handler == nullptr) {
        return;
    }
    if (event_handlers != nullptr) {
        // Forgetting the handle lets a later registration for this class reach the manager instead
        // of getting the old handle back.
        event_handlers->Remove(handler->EventType());
    }
    manager.UnregEventHandler(handler);
}

void CObject::FireEvent(IEvent* e) {
    if (e == nullptr) {
        return;
    }
    if (CObjectManager* manager = obj_mgr()) {
        manager->FireEvent(this, *e);
    }
}

void CObject::Dispose() {
    if (disposed_ || disposing_) {
        return;
    }
    // Stops a nested Dispose while the steps below run; disposed() still answers false until they
    // finish.
    disposing_ = true;
    // Leaving the manager's tables may drop the last other reference to this object.
    const std::shared_ptr<CObject> keepAlive = weak_from_this().lock();
    if (CObjectManager* manager = obj_mgr()) {
        manager->RemoveObject(this);
        event_handlers->Begin();
        while (event_handlers->Next()) {
            // When the manager is itself being disposed it is already closed, and this call has no
            // effect.
            manager->UnregEventHandler(event_handlers->Key(), event_handlers->Value());
        }
        event_handlers->Clear();
    }
    event_handlers.reset();
    EventTags->clear();
    EventTags.reset();
    disposed_ = true;
    // The subclass hook runs last: the object already counts as disposed and can register no
    // receivers, but obj_mgr() still works.
    Dispose(true);
}

std::shared_ptr<CObject> CObject::CreateSingleT(ClassId type, std::vector<std::any> args) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->CreateSingleT(type, std::move(args));
}

std::shared_ptr<CObject> CObject::GetSingleT(ClassId type) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->GetSingleT(type);
}

std::shared_ptr<CObject> CObject::FindObjectT(ClassId type, const std::optional<std::string>& name) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->FindObjectT(type, name);
}

}  // namespace orvane
