#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace orvane {

// Readable name of a C++ type for error messages ("int", "std::string", "orvane::CObject").
inline std::string TypeName(const std::type_info& type) {
    if (type == typeid(std::string)) {
        return "std::string";
    }
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace orvane
