/*
 * Translates platforms to names and back through one table, and sorts them into groups.
 */
#include "engine/core/platform.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// A new platform needs a row here and a larger array size; without a row it is named "unknown" and
// cannot be parsed.
constexpr std::array<std::pair<Platform, std::string_view>, 6> kNames{{
    {Platform::Android, "android"},
    {Platform::IOS, "ios"},
    {Platform::WindowsPlayer, "windows"},
    {Platform::LinuxPlayer, "linux"},
    {Platform::WindowsAuthoring, "windows-authoring"},
    {Platform::MacAuthoring, "mac-authoring"},
}};

}  // namespace

bool IsMobile(Platform platform) {
    return platform == Platform::Android || platform == Platform::IOS;
}

bool IsAuthoringEnvironment(Platform platform) {
    return platform == Platform::WindowsAuthoring || platform == Platform::MacAuthoring;
}

std::string_view PlatformName(Platform platform) {
    for (const auto& [value, name] : kNames) {
        if (value == platform) return name;
    }
    return "unknown";
}

// The match is exact and case-sensitive: "ios" gives IOS, while "iOS" and "unknown" give nullopt.
std::optional<Platform> ParsePlatform(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace engine
