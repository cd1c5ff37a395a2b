#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/c_event_manager.h"
#include "framework/c_object.h"
#include "framework/map.h"

namespace orvane {

// Creates, numbers, finds and disposes CObjects, and is the event hub of the objects it owns. Singletons are
// at most one per class; named objects live in one group per class, unique by name within it. Every object
// created takes its number from one counter, and numbers are never reused. Classes created from a run-time
// class identity are looked up in the engine's type registry: register them with CObject among their bases,
// engine::TypeRegistry::Instance().Register<MyObject, orvane::CObject>("MyObject").
//
// Disposing the manager disposes every singleton, then every named object, exactly once. Once disposed it
// creates nothing more (creation gives null). Destroying the manager disposes it.
class CObjectManager : public CEventManager {
  public:
    CObjectManager();
    ~CObjectManager() override;

    // The singleton of class type, made on first request (Awake runs again on every later request). Null
    // when the class is not a CObject; an unregistered class is a key-not-found error.
    std::shared_ptr<CObject> CreateSingleT(ClassId type, std::vector<std::any> args = {});
    template <class T>
    std::shared_ptr<T> CreateSingleT(std::vector<std::any> args = {});
    // The same as CreateSingleT: it registers a singleton, not a group member.
    std::shared_ptr<CObject> CreateGroupSingleT(ClassId type, std::vector<std::any> args = {});

    std::shared_ptr<CObject> GetSingleT(ClassId type);
    template <class T>
    std::shared_ptr<T> GetSingleT() {
        return std::dynamic_pointer_cast<T>(GetSingleT(ClassId::Of<T>()));
    }

    // A new named object of group T. Null when T has a singleton (no number used) or the name is taken (the
    // number is used up). A null name is a null-argument error "key".
    template <class T>
    std::shared_ptr<T> CreateObjectT(std::optional<std::string> name, std::vector<std::any> args = {}) {
        static_assert(std::is_base_of_v<CObject, T>, "named objects are CObjects");
        return CreateNamed<T>(nullptr, std::move(name), std::move(args));
    }

    // The same with the caller's instance, which may be of a class derived from T; it joins T's group.
    template <class T>
    std::shared_ptr<T> CreateObjectT(std::shared_ptr<T> inst, std::optional<std::string> name,
                                     std::vector<std::any> args = {}) {
        if (inst == nullptr) {
            throw engine::ArgumentNullError("inst");
        }
        return CreateNamed<T>(std::move(inst), std::move(name), std::move(args));
    }

    std::shared_ptr<CObject> FindObjectT(ClassId type, const std::optional<std::string>& name);
    template <class T>
    std::shared_ptr<T> FindObjectT(const std::optional<std::string>& name) {
        return std::dynamic_pointer_cast<T>(FindObjectT(ClassId::Of<T>(), name));
    }
    template <class T>
    std::shared_ptr<T> FindObjectT(ClassId /*ignored*/, const std::optional<std::string>& name) {
        return FindObjectT<T>(name);
    }

    // Takes obj out of the singletons (under its exact class) and out of the group it was registered in.
    void RemoveObject(CObject* obj);

  protected:
    void OnDispose() override;

  private:
    using Factory = std::function<std::shared_ptr<CObject>()>;

    // The named objects of one class.
    class CObjectGroup {
      public:
        CObjectGroup(ClassId type, CObjectManager* manager);
        // Null when the name is taken; otherwise registers obj (made by make when null) and wakes it.
        std::shared_ptr<CObject> CreateObjectT(std::int32_t id, const std::optional<std::string>& name,
                                               std::vector<std::any> args, std::shared_ptr<CObject> obj,
                                               const Factory& make);
        std::shared_ptr<CObject> FindObjectT(const std::string& name) const;
        void RemoveObject(const std::string& name);
        void Dispose();

      private:
        bool disposed = false;
        ClassId type_;
        CObjectManager* obj_mgr;
        std::unique_ptr<Map<std::string, std::shared_ptr<CObject>>> objs;
    };

    template <class T>
    static std::shared_ptr<CObject> Make() {
        return std::make_shared<T>();
    }

    template <class T>
    std::shared_ptr<T> CreateNamed(std::shared_ptr<T> inst, std::optional<std::string> name,
                                   std::vector<std::any> args) {
        std::shared_ptr<CObject> made =
            CreateInGroup(ClassId::Of<T>(), std::move(name), std::move(args), std::move(inst), &Make<T>);
        return std::static_pointer_cast<T>(std::move(made));
    }

    std::shared_ptr<CObject> CreateInGroup(ClassId type, std::optional<std::string> name,
                                           std::vector<std::any> args, std::shared_ptr<CObject> inst,
                                           const Factory& make);
    // The singleton of type, made by make (null: not a CObject) when there is none yet.
    std::shared_ptr<CObject> CreateSingle(ClassId type, std::vector<std::any> args, const Factory& make);
    // Numbers obj and ties it to this manager.
    void Adopt(CObject& obj, std::int32_t id);
    std::int32_t TakeNumber();

    std::unique_ptr<Map<ClassId, std::shared_ptr<CObject>>> single_objs;
    std::unique_ptr<Map<ClassId, std::shared_ptr<CObjectGroup>>> group_objs;
    std::int32_t id_gen = 0;
    std::shared_ptr<ObjectManagerLink> link_;
};

template <class T>
std::shared_ptr<T> CObjectManager::CreateSingleT(std::vector<std::any> args) {
    static_assert(std::is_base_of_v<CObject, T>, "singletons are CObjects");
    return std::static_pointer_cast<T>(CreateSingle(ClassId::Of<T>(), std::move(args), &Make<T>));
}

// ---- CObject's forwarding templates ----

template <class T>
std::shared_ptr<T> CObject::CreateSingleT(std::vector<std::any> args) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->CreateSingleT<T>(std::move(args));
}

template <class T>
std::shared_ptr<T> CObject::GetSingleT() {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->GetSingleT<T>();
}

template <class T>
std::shared_ptr<T> CObject::CreateObjectT(std::optional<std::string> name, std::vector<std::any> args) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->CreateObjectT<T>(std::move(name), std::move(args));
}

template <class T>
std::shared_ptr<T> CObject::CreateObjectT(std::shared_ptr<T> inst, std::optional<std::string> name,
                                          std::vector<std::any> args) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr
                              : manager->CreateObjectT<T>(std::move(inst), std::move(name), std::move(args));
}

template <class T>
std::shared_ptr<T> CObject::FindObjectT(const std::optional<std::string>& name) {
    CObjectManager* manager = obj_mgr();
    return manager == nullptr ? nullptr : manager->FindObjectT<T>(name);
}

template <class T>
std::shared_ptr<T> CObject::FindObjectT(ClassId /*ignored*/, const std::optional<std::string>& name) {
    return FindObjectT<T>(name);
}

template <class T>
void CObject::DestroySingleT() {
    if (std::shared_ptr<T> single = GetSingleT<T>()) {
        static_cast<CObject&>(*single).Dispose();
    }
}

template <class T>
void CObject::DestroyObjectT(const std::optional<std::string>& name) {
    if (std::shared_ptr<T> found = FindObjectT<T>(name)) {
        static_cast<CObject&>(*found).Dispose();
    }
}

template <class T>
HandlerPtr CObject::RegEventHandler(OnEventRecv<T> recv) {
    CObjectManager& manager = RequireManager();
    if (!recv) {
        return nullptr;
    }
    return RememberHandler(ClassId::Of<T>(), [&] { return manager.RegEventHandler<T>(std::move(recv)); });
}

template <class Make>
HandlerPtr CObject::RememberHandler(ClassId t, Make make) {
    if (event_handlers == nullptr) {
        return nullptr;  // disposed
    }
    if (const HandlerPtr* held = event_handlers->Find(t)) {
        return *held;
    }
    HandlerPtr handler = make();
    if (handler != nullptr) {
        event_handlers->Add(t, handler);
    }
    return handler;
}

}  // namespace orvane
