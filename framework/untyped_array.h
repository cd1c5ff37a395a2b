#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <type_traits>
#include <typeindex>

#include "engine/base/errors.h"

namespace orvane {

// A caller's array seen without its element type, the destination of copies through the untyped collection
// interfaces. An array of std::any takes elements of any type; any other array takes exactly its own type.
class UntypedArray {
  public:
    template <class T>
    explicit UntypedArray(std::span<T> elements)
        : data_(elements.data()),
          length_(static_cast<std::int32_t>(elements.size())),
          elementType_(typeid(T)),
          elementIsPrimitive_(std::is_arithmetic_v<T> || std::is_enum_v<T>),
          store_(&Store<T>) {}

    std::int32_t Length() const { return length_; }
    std::type_index ElementType() const { return elementType_; }
    bool ElementIsPrimitive() const { return elementIsPrimitive_; }

    // Whether an element of the given type can be stored without conversion.
    bool CanTake(std::type_index type) const {
        return elementType_ == typeid(std::any) || elementType_ == type;
    }

    // The typed elements when the array holds exactly T, else an empty span.
    template <class T>
    std::span<T> As() const {
        if (elementType_ != typeid(T)) {
            return {};
        }
        return std::span<T>(static_cast<T*>(data_), static_cast<std::size_t>(length_));
    }

    // Stores value at index; a value the array cannot hold fails with an invalid-cast error.
    void SetValue(const std::any& value, std::int32_t index) const {
        if (index < 0 || index >= length_) {
            throw engine::IndexOutOfRangeError();
        }
        store_(data_, value, index);
    }

  private:
    template <class T>
    static void Store(void* data, const std::any& value, std::int32_t index) {
        T* elements = static_cast<T*>(data);
        if constexpr (std::is_same_v<T, std::any>) {
            elements[index] = value;
        } else {
            const T* typed = std::any_cast<T>(&value);
            if (typed == nullptr) {
                throw engine::InvalidCastError();
            }
            elements[index] = *typed;
        }
    }

    void* data_;
    std::int32_t length_;
    std::type_index elementType_;
    bool elementIsPrimitive_;
    void (*store_)(void*, const std::any&, std::int32_t);
};

}  // namespace orvane
