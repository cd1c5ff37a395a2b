/*
 * Keeps the descriptions of types, found by name or by C++ type, and builds objects from them. The
 * entries live in `types_`, and both maps point into it, so an entry must keep its address while
 * others are added. A type may first be known by a description alone, under its name, until `Put`
 * supplies the class. Writers take the mutex exclusively and lookups share it.
 */
#include "engine/core/type_registry.h"

#include <algorithm>
#include <mutex>

namespace engine {

// Looks just at the listed bases, so the class itself counts only if it is listed.
bool TypeInfo::IsA(std::type_index base) const {
    return std::any_of(bases.begin(), bases.end(), [&](const Base& b) { return b.type == base; });
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

// The base is checked before anything is built, so a wrong cast creates no object. The upcast
// matters because a base may lie at a different address within the object, and a `void*` cannot be
// adjusted later.
void* TypeInfo::Construct(std::type_index base, std::string_view baseName) const {
    const auto found =
        std::find_if(bases.begin(), bases.end(), [&](const Base& b) { return b.type == base; });
    if (found == bases.end()) {
        throw InvalidCastError("Type '" + name + "' is not a '" + std::string(baseName) + "'.");
    }
    if (!construct) throw InvalidOperationError("Type '" + name + "' cannot be created.");
    return found->upcast(construct());
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so static initialisers elsewhere can register types in whatever
    // order they run.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Put(TypeInfo info) {
    std::unique_lock lock(mutex_);
    const auto byName = byName_.find(info.name);
    const auto byType = byType_.find(info.type);
    if (byName != byName_.end() && IsDescriptionOnly(*byName->second) && byType == byType_.end()) {
        // The class's code arrives after its description: the registration takes the description's place.
        TypeInfo& existing = *byName->second;
        // Assigning in place keeps the entry's address, so the name map needs no change. The type
        // is indexed afterwards, when the entry holds the real one.
        existing = std::move(info);
        byType_.emplace(existing.type, &existing);
        return existing;
    }
    // This also rejects a class already registered under another name that tries to take over a
    // description.
    if (byName != byName_.end() && byName->second->type != info.type) {
        throw InvalidOperationError("A different type is already registered as '" + info.name + "'.");
    }
    if (byType != byType_.end() && byType->second->name != info.name) {
        throw InvalidOperationError("Type '" + info.name + "' is already registered as '" +
                                    byType->second->name + "'.");
    }
    if (byType != byType_.end()) {
        // Registering again refreshes the description; fields follow from the new builder.
        TypeInfo& existing = *byType->second;
        // Name and type both match here, so the map keys stay right; fields added earlier through
        // `AddField` are replaced.
        existing = std::move(info);
        return existing;
    }
    TypeInfo& stored = types_.emplace_back(std::move(info));
    // The keys are read from the stored entry, as `info` has been moved from.
    byName_.emplace(stored.name, &stored);
    byType_.emplace(stored.type, &stored);
    return stored;
}

bool TypeRegistry::AddIfUnknown(TypeInfo info) {
    std::unique_lock lock(mutex_);
    const bool described = IsDescriptionOnly(info);
    // Descriptions share the `void` type, so comparing them by type would make unrelated ones
    // clash.
    if (byName_.count(info.name) || (!described && byType_.count(info.type))) return false;
    TypeInfo& stored = types_.emplace_back(std::move(info));
    byName_.emplace(stored.name, &stored);
    // A description without a C++ class is known by its name alone.
    if (!described) byType_.emplace(stored.type, &stored);
    return true;
}

bool TypeRegistry::IsDescriptionOnly(const TypeInfo& info) {
    return info.type == std::type_index(typeid(void));
}

// An unregistered type makes `at` throw. A field of the same name is replaced where it stands,
// which keeps the field order.
void TypeRegistry::AddField(std::type_index type, FieldInfo field) {
    std::unique_lock lock(mutex_);
    TypeInfo& info = *byType_.at(type);
    for (FieldInfo& existing : info.fields) {
        if (existing.name == field.name) {
            existing = std::move(field);
            return;
        }
    }
    info.fields.push_back(std::move(field));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    std::shared_lock lock(mutex_);
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::shared_lock lock(mutex_);
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

// Takes no lock itself, because `Find` already does and the same thread must not lock twice.
const TypeInfo& TypeRegistry::Get(std::string_view name) const {
    const TypeInfo* info = Find(name);
    if (!info) throw KeyNotFoundError("No type named '" + std::string(name) + "' is registered.");
    return *info;
}

const TypeInfo& TypeRegistry::Get(std::type_index type) const {
    const TypeInfo* info = Find(type);
    if (!info) throw KeyNotFoundError("Type '" + std::string(type.name()) + "' is not registered.");
    return *info;
}

// The fallback is the compiler's own name for the type, which differs between platforms.
std::string TypeRegistry::NameOf(std::type_index type) const {
    const TypeInfo* info = Find(type);
    return info ? info->name : std::string(type.name());
}

std::vector<std::string> TypeRegistry::Names() const {
    std::shared_lock lock(mutex_);
    std::vector<std::string> names;
    names.reserve(byName_.size());
    for (const auto& entry : byName_)
        names.push_back(entry.first);
    // Sorted so that the result does not depend on the map's order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
