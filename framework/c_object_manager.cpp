/*
 * Keeps singletons in one table by class and named objects in a second table of groups. Creation
 * goes through CreateSingle or CreateInGroup, which number the object, tie it to the manager
 * through the shared link, store it, and only then run Awake and Initialize. Removal comes from
 * the objects themselves: CObject::Dispose calls RemoveObject, even while DisposeAll is walking
 * the same table. A null table pointer marks a disposed manager or group, so look-ups test it
 * first.
 */
#include "framework/c_object_manager.h"

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"

namespace orvane {

namespace {

// Disposes every entry of a table with the table's cursor (each disposal may remove its own entry while the
// walk goes on), then clears and releases the table.
template <class Table>
void DisposeAll(std::unique_ptr<Table>& table) {
    table->Begin();
    while (table->Next()) {
        const auto entry = table->Value();  // a copy: the disposal may remove the table's own
        if (entry != nullptr) {
            entry->Dispose();
        }
    }
    table->Clear();
    table.reset();
}

}  // namespace

CObjectManager::CObjectManager()
    : single_objs(std::make_unique<Map<ClassId, std::shared_ptr<CObject>>>()),
      group_objs(std::make_unique<Map<ClassId, std::shared_ptr<CObjectGroup>>>()),
      link_(std::make_shared<ObjectManagerLink>(ObjectManagerLink{this})) {}

CObjectManager::~CObjectManager() {
    // Must happen here and not in the base destructor, where the virtual call would no longer
    // reach this class's OnDispose and the tables would be gone.
    Dispose();
    // Cleared after Dispose, so objects can still reach the manager while they are being disposed;
    // those that outlive it then see null.
    link_->manager = nullptr;
}

std::int32_t CObjectManager::TakeNumber() {
    const std::int32_t id = id_gen;
    // Adding as unsigned makes the step after 2147483647 wrap to -2147483648 instead of
    // overflowing a signed value, which is undefined. The first number handed out is 0.
    id_gen = static_cast<std::int32_t>(static_cast<std::uint32_t>(id_gen) + 1u);
    return id;
}

void CObjectManager::Adopt(CObject& obj, std::int32_t id) {
    obj.obj_id = id;
    obj.mgr_link_ = link_;
}

std::shared_ptr<CObject> CObjectManager::CreateSingle(ClassId type, std::vector<std::any> args,
                                                      const Factory& make) {
    if (single_objs == nullptr) {
        return nullptr;  // disposed
    }
    if (const std::shared_ptr<CObject>* existing = single_objs->Find(type)) {
        // Holds its own reference because Awake may dispose the object and so remove the table
        // entry that existing points to. On this path args is ignored and Initialize does not run
        // again.
        const std::shared_ptr<CObject> single = *existing;
        single->Awake();
        return single;
    }
    std::shared_ptr<CObject> single = make();
    // A refused class leaves no trace: no number is taken and no entry is added.
    if (single == nullptr) {
        return nullptr;
    }
    Adopt(*single, TakeNumber());
    // Stored before Awake and Initialize, so a GetSingleT call made from either already finds the
    // object.
    single_objs->Add(type, single);
    single->Args = std::move(args);
    single->Awake();
    single->Initialize();
    return single;
}

std::shared_ptr<CObject> CObjectManager::CreateSingleT(ClassId type, std::vector<std::any> args) {
    // A null class fails in the table look-up as a null key.
    return CreateSingle(type, std::move(args), [type]() -> std::shared_ptr<CObject> {
        // Runs only when the class has no singleton yet, so repeated requests never consult the
        // registry.
        const engine::TypeInfo& info = engine::TypeRegistry::Instance().Get(type.Index());
        if (!info.IsA(typeid(CObject))) {
            return nullptr;
        }
        return std::shared_ptr<CObject>(engine::TypeRegistry::Instance().Create<CObject>(info));
    });
}

std::shared_ptr<CObject> CObjectManager::CreateGroupSingleT(ClassId type, std::vector<std::any> args) {
    return CreateSingleT(type, std::move(args));
}

std::shared_ptr<CObject> CObjectManager::GetSingleT(ClassId type) {
    if (single_objs == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<CObject>* found = single_objs->Find(type);
    return found == nullptr ? nullptr : *found;
}

std::shared_ptr<CObject> CObjectManager::CreateInGroup(ClassId type, std::optional<std::string> name,
                                                       std::vector<std::any> args,
                                                       std::shared_ptr<CObject> inst, const Factory& make) {
    if (single_objs == nullptr || group_objs == nullptr) {
        return nullptr;  // disposed
    }
    if (single_objs->ContainsKey(type)) {
        return nullptr;
    }
    // A shared copy keeps the group alive through CreateObjectT, even if Awake or Initialize
    // disposes the manager and its tables.
    std::shared_ptr<CObjectGroup> group;
    if (const std::shared_ptr<CObjectGroup>* found = group_objs->Find(type)) {
        group = *found;
    } else {
        group = std::make_shared<CObjectGroup>(type, this);
        group_objs->Add(type, group);
    }
    // Taken before the group checks the name. With the counter at 5, a duplicate name returns null
    // and the next object gets 6.
    const std::int32_t id = TakeNumber();
    return group->CreateObjectT(id, name, std::move(args), std::move(inst), make);
}

std::shared_ptr<CObject> CObjectManager::FindObjectT(ClassId type, const std::optional<std::string>& name) {
    if (group_objs == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<CObjectGroup>* group = group_objs->Find(type);
    if (group == nullptr) {
        return nullptr;
    }
    // Tested after the group look-up, so a null name throws only if the class has a group;
    // otherwise the result is null.
    if (!name) {
        throw engine::ArgumentNullError("key");
    }
    return (*group)->FindObjectT(*name);
}

void CObjectManager::RemoveObject(CObject* obj) {
    if (obj == nullptr) {
        return;
    }
    const ClassId exact = ClassId::OfObject(*obj);
    if (single_objs != nullptr) {
        single_objs->Remove(exact);
    }
    // A named object leaves the group it joined, which is not its exact class when it was given as an
    // instance of a derived class.
    const ClassId groupClass = obj->group_class_.IsNull() ? exact : obj->group_class_;
    // Singletons are created without a name and skip this step. A group that loses its last object
    // stays in the table for reuse.
    if (group_objs != nullptr && obj->obj_name) {
        if (const std::shared_ptr<CObjectGroup>* group = group_objs->Find(groupClass)) {
            (*group)->RemoveObject(*obj->obj_name);
        }
    }
}

void CObjectManager::OnDispose() {
    // Releasing the singleton table first also blocks creation of named objects, since
    // CreateInGroup tests both pointers. Named objects disposed next can therefore create nothing,
    // though FindObjectT still works for them.
    DisposeAll(single_objs);
    DisposeAll(group_objs);
}

// ---- CObjectGroup ----

CObjectManager::CObjectGroup::CObjectGroup(ClassId type, CObjectManager* manager)
    : type_(type), obj_mgr(manager), objs(std::make_unique<Map<std::string, std::shared_ptr<CObject>>>()) {
    if (type.IsNull()) {
        throw engine::ArgumentError("CObjectGroup param error,type is null.");
    }
}

std::shared_ptr<CObject> CObjectManager::CObjectGroup::CreateObjectT(std::int32_t id,
                                                                     const std::optional<std::string>& name,
                                                                     std::vector<std::any> args,
                                                                     std::shared_ptr<CObject> obj,
                                                                     const Factory& make) {
    if (!name) {
        throw engine::ArgumentNullError("key");
    }
    if (objs == nullptr || objs->ContainsKey(*name)) {
        return nullptr;
    }
    // Built only once the name is accepted, so a duplicate name never constructs an object.
    if (obj == nullptr) {
        obj = make();
    }
    // The link, name and group class must be set before Awake: an object that disposes itself
    // there needs all three for RemoveObject to find its entry. The local reference keeps it
    // alive, and it is still returned, already disposed.
    obj_mgr->Adopt(*obj, id);
    obj->obj_name = *name;
    obj->group_class_ = type_;
    objs->Add(*name, obj);
    obj->Args = std::move(args);
    obj->Awake();
    obj->Initialize();
    return obj;
}

std::shared_ptr<CObject> CObjectManager::CObjectGroup::FindObjectT(const std::string& name) const {
    if (objs == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<CObject>* found = objs->Find(name);
    return found == nullptr ? nullptr : *found;
}

void CObjectManager::CObjectGroup::RemoveObject(const std::string& name) {
    if (objs != nullptr) {
        objs->Remove(name);
    }
}

void CObjectManager::CObjectGroup::Dispose() {
    if (disposed) {
        return;
    }
    disposed = true;
    // Each object disposed here calls back through the manager into RemoveObject on this group,
    // which works because objs stays set until the walk ends.
    DisposeAll(objs);
}

}  // namespace orvane
