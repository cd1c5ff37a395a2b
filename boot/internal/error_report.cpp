/*
 * Builds log text from a caught exception: FullText puts the message between the results of KindOf
 * and StackTrace.
 */
#include "boot/internal/error_report.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvane {

std::string ErrorReport::KindOf(const std::exception& error) {
    // std::exception is polymorphic, so this names the thrown type, not the base.
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates with malloc, hence the free deleter.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string ErrorReport::StackTrace(const std::exception& error, std::string_view where) {
    return "  at " + std::string(where) + " (" + KindOf(error) + ")";
}

std::string ErrorReport::FullText(const std::exception& error, std::string_view where) {
    return KindOf(error) + ": " + error.what() + "\n" + StackTrace(error, where);
}

}  // namespace orvane
