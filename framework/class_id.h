#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/nullable.h"

namespace orvane {

// The identity of a class at run time, usable as a map key. The default value is the null class.
class ClassId {
  public:
    ClassId() = default;
    ClassId(std::type_index type) : type_(type) {}        // NOLINT: a type identity is a class identity
    ClassId(const std::type_info& type) : type_(type) {}  // NOLINT

    template <class T>
    static ClassId Of() {
        return ClassId(typeid(T));
    }

    // The exact run-time class of a polymorphic object.
    template <class T>
    static ClassId OfObject(const T& object) {
        return ClassId(typeid(object));
    }

    bool IsNull() const { return type_ == typeid(void); }
    std::type_index Index() const { return type_; }
    const char* Name() const { return type_.name(); }

    bool operator==(const ClassId&) const = default;

  private:
    std::type_index type_ = typeid(void);
};

template <>
struct Nullable<ClassId> : std::true_type {
    static bool IsNull(const ClassId& value) { return value.IsNull(); }
};

}  // namespace orvane

template <>
struct std::hash<orvane::ClassId> {
    std::size_t operator()(const orvane::ClassId& id) const noexcept {
        return std::hash<std::type_index>()(id.Index());
    }
};
