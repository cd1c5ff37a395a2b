#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/errors.h"
#include "engine/core/field_codec.h"
#include "engine/core/object.h"

namespace engine {

// One serialisable field of a registered type. The functions take a pointer to the registered type itself
// (see `TypeInfo::self`), so that plain records and engine objects are handled alike.
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<void(void* owner, const nlohmann::json& value, const ResourceContext& context)> read;
    std::function<void(const void* source, void* target, const ObjectRemap& remap)> copy;
    std::function<std::any(const void* owner)> get;
    std::function<void(void* owner, const std::any& value)> set;
};

// Everything the engine knows about one constructible class: its name, identity, factory and fields.
struct TypeInfo {
    struct Base {
        std::type_index type;
        void* (*upcast)(void*);
    };

    std::string name;
    std::type_index type = typeid(void);
    // Null for a class that cannot be created (abstract, or a description without a factory).
    std::function<void*()> construct;
    // Frees an instance made by `construct`, given as the class itself.
    void (*destroy)(void*) = nullptr;
    // Bases an instance may be created as, the class itself first.
    std::vector<Base> bases;
    std::vector<FieldInfo> fields;
    // For engine objects: the registered class inside an `Object`. Null for plain records.
    void* (*selfOfObject)(Object*) = nullptr;

    bool IsA(std::type_index base) const;
    const FieldInfo* FindField(std::string_view fieldName) const;

    // A new instance seen as `base`. Throws when the class has no factory or is not a `base`.
    void* Construct(std::type_index base, std::string_view baseName) const;
};

template <class T>
class TypeBuilder;

// The one registry of constructible classes: templates and settings assets find their component and asset
// types in it by name, the object system creates instances from a class identity through it, and a loaded
// module adds its classes to it. It is process-wide because classes are: a class registered once is known to
// every engine that runs afterwards.
class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // Registers `T` under `name` (or refreshes the same registration) and returns a builder for its fields.
    // `Bases` are further classes an instance may be created as; `Object`, `Component` and `SettingsAsset`
    // are found on their own. A name or a class registered differently before is an error.
    template <class T, class... Bases>
    TypeBuilder<T> Register(std::string name);

    // Adds a description unless its name or its class is already known; says whether it was added. A
    // description may have no C++ class (`type` left as void): it is then known by name only, and a later
    // registration of a class under that name takes its place.
    bool AddIfUnknown(TypeInfo info);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // Like Find, but an unknown name or class is a key-not-found error.
    const TypeInfo& Get(std::string_view name) const;
    const TypeInfo& Get(std::type_index type) const;

    // A new instance of the class named `name` (or with identity `type`), seen as `Base`.
    template <class Base>
    std::unique_ptr<Base> Create(std::string_view name) const {
        return Create<Base>(Get(name));
    }
    template <class Base>
    std::unique_ptr<Base> Create(std::type_index type) const {
        return Create<Base>(Get(type));
    }
    template <class Base>
    std::unique_ptr<Base> Create(const TypeInfo& info) const {
        return std::unique_ptr<Base>(static_cast<Base*>(info.Construct(typeid(Base), NameOf(typeid(Base)))));
    }

    // The registered name of a class, or its compiler name when it is not registered.
    std::string NameOf(std::type_index type) const;

    std::vector<std::string> Names() const;

  private:
    template <class T>
    friend class TypeBuilder;

    TypeRegistry() = default;
    TypeInfo& Put(TypeInfo info);
    static bool IsDescriptionOnly(const TypeInfo& info);
    void AddField(std::type_index type, FieldInfo field);

    mutable std::shared_mutex mutex_;
    std::deque<TypeInfo> types_;  // a deque keeps every TypeInfo where it is while others are added
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

class Component;
class SettingsAsset;

// Adds fields to a registration: `Register<Speedometer>("Speedometer").Field("limit", &Speedometer::limit)`.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeRegistry& registry) : registry_(registry) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = typeid(M);
        field.read = [member](void* owner, const nlohmann::json& value, const ResourceContext& context) {
            FieldCodec<M>::Read(value, static_cast<T*>(owner)->*member, context);
        };
        field.copy = [member](const void* source, void* target, const ObjectRemap& remap) {
            CopyField(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member, remap);
        };
        field.get = [member](const void* owner) -> std::any { return static_cast<const T*>(owner)->*member; };
        field.set = [member](void* owner, const std::any& value) {
            const M* typed = std::any_cast<M>(&value);
            if (!typed) throw InvalidCastError();
            static_cast<T*>(owner)->*member = *typed;
        };
        registry_.AddField(typeid(T), std::move(field));
        return *this;
    }

    // A value read and written through the class's accessors, for state whose setter keeps other state in
    // line (a layout rectangle's anchored position, say). Copies go through the accessors too.
    template <class V>
    TypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = typeid(V);
        field.read = [setter](void* owner, const nlohmann::json& value, const ResourceContext& context) {
            V read{};
            FieldCodec<V>::Read(value, read, context);
            (static_cast<T*>(owner)->*setter)(read);
        };
        field.copy = [getter, setter](const void* source, void* target, const ObjectRemap&) {
            (static_cast<T*>(target)->*setter)((static_cast<const T*>(source)->*getter)());
        };
        field.get = [getter](const void* owner) -> std::any {
            return (static_cast<const T*>(owner)->*getter)();
        };
        field.set = [setter](void* owner, const std::any& value) {
            const V* typed = std::any_cast<V>(&value);
            if (!typed) throw InvalidCastError();
            (static_cast<T*>(owner)->*setter)(*typed);
        };
        registry_.AddField(typeid(T), std::move(field));
        return *this;
    }

  private:
    TypeRegistry& registry_;
};

namespace detail {

template <class T, class Base>
TypeInfo::Base BaseOf() {
    return {typeid(Base), [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); }};
}

}  // namespace detail

template <class T, class... Bases>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.construct = []() -> void* { return new T(); };
    }
    if constexpr (std::is_destructible_v<T>) {
        info.destroy = [](void* self) { delete static_cast<T*>(self); };
    }
    info.bases.push_back(detail::BaseOf<T, T>());
    (info.bases.push_back(detail::BaseOf<T, Bases>()), ...);
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
        info.bases.push_back(detail::BaseOf<T, Component>());
    }
    if constexpr (std::is_base_of_v<SettingsAsset, T> && !std::is_same_v<SettingsAsset, T>) {
        info.bases.push_back(detail::BaseOf<T, SettingsAsset>());
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        if constexpr (!std::is_same_v<Object, T>) info.bases.push_back(detail::BaseOf<T, Object>());
        info.selfOfObject = [](Object* object) -> void* { return static_cast<T*>(object); };
    }
    Put(std::move(info));
    return TypeBuilder<T>(*this);
}

}  // namespace engine
