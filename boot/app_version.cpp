/*
 * Trims white space from both ends of the application's version and keeps any inside it; text of
 * nothing but white space gives an empty string.
 */
#include "boot/app_version.h"

#include "engine/core/application.h"

namespace orvane {

std::string AppVersion::Current() {
    return Trim(engine::Application::version());
}

std::string AppVersion::Trim(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace orvane
