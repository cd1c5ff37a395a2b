/*
 * Fills instances of registered types from JSON objects. ReadFields looks up each key as a field
 * of the type or of one of its listed bases and hands the value to that field's read function.
 * ReadRecordInto and ReadRecord first find the TypeInfo and then go through ReadFields, one into
 * an existing record, the other into one it constructs. The remaining functions are small lookups
 * on scene objects.
 */
#include "engine/resources/internal/field_reader.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

// A field a registered base class declares (a graphic's colour, set on an image or a text) is read into the
// instance seen as that base; `owner` becomes that view of it.
const FieldInfo* FindOwnOrBaseField(const TypeInfo& type, std::string_view name, void*& owner) {
    if (const FieldInfo* field = type.FindField(name)) return field;
    for (const TypeInfo::Base& base : type.bases) {
        // The type's own fields were searched above, so an entry for the type itself is skipped.
        if (base.type == type.type) continue;
        const TypeInfo* baseInfo = TypeRegistry::Instance().Find(base.type);
        if (baseInfo == nullptr) continue;
        if (const FieldInfo* field = baseInfo->FindField(name)) {
            owner = base.upcast(owner);
            return field;
        }
    }
    return nullptr;
}

}  // namespace

void ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& fields,
                const ResourceContext& context) {
    if (!fields.is_object()) throw FieldValueError("expected an object of fields");
    // Fields are set one by one, so an error leaves the earlier ones already changed.
    for (const auto& [name, value] : fields.items()) {
        // Reset for each key, because the lookup may have moved it to a base's view of the
        // instance.
        void* owner = instance;
        const FieldInfo* field = FindOwnOrBaseField(type, name, owner);
        if (!field) throw FieldValueError(name, "type '" + type.name + "' has no such field");
        try {
            field->read(owner, value, context);
        } catch (const FieldValueError& e) {
            // The key is added as the error passes outwards, so the final path names this field.
            throw e.Within(name);
        }
    }
}

void ReadRecordInto(std::type_index type, void* record, const nlohmann::json& value,
                    const ResourceContext& context) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info) throw FieldValueError("the field's type is not registered");
    ReadFields(*info, record, value, context);
}

std::shared_ptr<void> ReadRecord(std::type_index type, const nlohmann::json& value,
                                 const ResourceContext& context) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info) throw FieldValueError("the field's type is not registered");
    if (!info->construct || !info->destroy)
        throw FieldValueError("type '" + info->name + "' cannot be created");
    // The registered destroy function is the deleter, since void has no destructor to call; it
    // also frees the record when ReadFields throws.
    std::shared_ptr<void> record(info->construct(), info->destroy);
    ReadFields(*info, record.get(), value, context);
    return record;
}

SceneObject* AsSceneObject(Object* object) {
    return dynamic_cast<SceneObject*>(object);
}

Component* FindComponentOf(SceneObject& object, bool (*matches)(Component*)) {
    for (Component* component : object.components()) {
        if (matches(component)) return component;
    }
    return nullptr;
}

Transform* TransformOf(SceneObject& object) {
    return &object.transform();
}

}  // namespace engine
