#pragma once

#include <any>
#include <memory>
#include <optional>
#include <type_traits>

namespace orvane {

// Which types can hold "no object": pointers, smart pointers, optionals and std::any. Containers reject such
// a null as a key and accept it as a value of those types only.
template <class T>
struct Nullable : std::false_type {
    static bool IsNull(const T&) { return false; }
};

template <class T>
struct Nullable<T*> : std::true_type {
    static bool IsNull(const T* value) { return value == nullptr; }
};

template <class T>
struct Nullable<std::shared_ptr<T>> : std::true_type {
    static bool IsNull(const std::shared_ptr<T>& value) { return value == nullptr; }
};

template <class T>
struct Nullable<std::unique_ptr<T>> : std::true_type {
    static bool IsNull(const std::unique_ptr<T>& value) { return value == nullptr; }
};

template <class T>
struct Nullable<std::optional<T>> : std::true_type {
    static bool IsNull(const std::optional<T>& value) { return !value.has_value(); }
};

template <>
struct Nullable<std::any> : std::true_type {
    static bool IsNull(const std::any& value) { return !value.has_value(); }
};

template <class T>
inline constexpr bool kIsNullable = Nullable<T>::value;

template <class T>
bool IsNullValue(const T& value) {
    return Nullable<T>::IsNull(value);
}

}  // namespace orvane
