#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/c_event_manager.h"
#include "framework/class_id.h"
#include "framework/handler.h"
#include "framework/map.h"

namespace orvane {

class CObjectManager;

// Where an object finds its manager. It outlives the manager, which clears it when it is destroyed, so an
// object kept longer than its manager sees no manager instead of a dangling one.
struct ObjectManagerLink {
    CObjectManager* manager = nullptr;
};

// Base of the game's logic objects. A manager creates, numbers, finds and disposes them (singletons, and
// named objects in one group per class), and is the event hub they register receivers with and fire events
// through. An object made without a manager keeps number 0 and cannot register receivers.
//
// Objects are held by std::shared_ptr. The templates forwarding to the manager are defined in
// "framework/c_object_manager.h", which this header includes.
class CObject : public std::enable_shared_from_this<CObject> {
  public:
    CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject();

    std::int32_t obj_id = 0;
    // The name within its group; none for singletons.
    std::optional<std::string> obj_name;
    // Creation arguments, set before Awake runs.
    std::vector<std::any> Args;

    // The owning manager, or nullptr (made without one, or its manager is gone). Kept after disposal.
    CObjectManager* obj_mgr() const { return mgr_link_ == nullptr ? nullptr : mgr_link_->manager; }
    bool disposed() const { return disposed_; }

    // True for a live object: not null and not disposed.
    static bool ToBool(const CObject* object) { return object != nullptr && !object->disposed_; }
    static bool ToBool(const std::shared_ptr<CObject>& object) { return ToBool(object.get()); }
    explicit operator bool() const { return !disposed_; }

    virtual void Awake() {}
    virtual void Initialize() {}

    // Once: leaves the manager's tables, unregisters this object's receivers, then Dispose(true).
    void Dispose();

    // ---- forwarded to the manager; nothing without one ----

    std::shared_ptr<CObject> CreateSingleT(ClassId type, std::vector<std::any> args = {});
    template <class T>
    std::shared_ptr<T> CreateSingleT(std::vector<std::any> args = {});
    std::shared_ptr<CObject> GetSingleT(ClassId type);
    template <class T>
    std::shared_ptr<T> GetSingleT();
    template <class T>
    std::shared_ptr<T> CreateObjectT(std::optional<std::string> name, std::vector<std::any> args = {});
    template <class T>
    std::shared_ptr<T> CreateObjectT(std::shared_ptr<T> inst, std::optional<std::string> name,
                                     std::vector<std::any> args = {});
    std::shared_ptr<CObject> FindObjectT(ClassId type, const std::optional<std::string>& name);
    template <class T>
    std::shared_ptr<T> FindObjectT(const std::optional<std::string>& name);
    template <class T>
    std::shared_ptr<T> FindObjectT(ClassId ignored, const std::optional<std::string>& name);
    template <class T>
    void DestroySingleT();
    template <class T>
    void DestroyObjectT(const std::optional<std::string>& name);

    // Fires e through the manager with this object as sender; a null event or no manager does nothing.
    void FireEvent(IEvent* e);
    void FireEvent(IEvent& e) { FireEvent(&e); }

  protected:
    // The subclass's own clean-up, called once at the end of Dispose(). An override hides Dispose() in the
    // subclass unless it also says `using CObject::Dispose;`.
    virtual void Dispose(bool /*disposing*/) {}

    // One receiver per event class: registering again for a class returns the first handle and registers
    // nothing. A null receiver gives a null handle.
    HandlerPtr RegEventHandler(OnEventRecv<> recv, ClassId t);
    template <class T>
    HandlerPtr RegEventHandler(OnEventRecv<T> recv);
    void UnRegEventHandler(const HandlerPtr& handler);

  private:
    friend class CObjectManager;

    CObjectManager& RequireManager() const;
    // The handle remembered for t, or null; registers through make when there is none.
    template <class Make>
    HandlerPtr RememberHandler(ClassId t, Make make);

    std::shared_ptr<ObjectManagerLink> mgr_link_;
    // The class of the group this object was registered in as a named object.
    ClassId group_class_;
    bool disposed_ = false;
    bool disposing_ = false;
    std::unique_ptr<Map<ClassId, HandlerPtr>> event_handlers;
    std::unique_ptr<std::vector<std::string>> EventTags;
};

}  // namespace orvane

#include "framework/c_object_manager.h"
