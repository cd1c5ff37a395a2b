/*
 * Stores methods by name in one common shape that takes a boxed argument.
 */
#include "engine/core/method_table.h"

#include "engine/base/errors.h"

namespace engine {

void MethodTable::Add(std::string name, std::function<void()> method) {
    // The wrapper ignores whatever argument is passed. Adding a name again replaces its earlier
    // method.
    methods_[std::move(name)] = [method = std::move(method)](const std::any&) { method(); };
}

void MethodTable::Add(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
}

const MethodTable::Method* MethodTable::Find(std::string_view name) const {
    const auto found = methods_.find(std::string(name));
    // The pointer leads into the table; null means the name is unknown.
    return found == methods_.end() ? nullptr : &found->second;
}

void ThrowArgumentTypeMismatch(std::string_view method) {
    throw InvalidCastError("The argument given to method '" + std::string(method) +
                           "' is not of the type it takes.");
}

}  // namespace engine
