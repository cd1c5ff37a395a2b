#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the shell runs: the two phones, the desktop players, and the authoring environments that the game's
// tools run it in.
enum class Platform {
    Android,
    IOS,
    WindowsPlayer,
    LinuxPlayer,
    WindowsAuthoring,
    MacAuthoring,
};

bool IsMobile(Platform platform);
bool IsAuthoringEnvironment(Platform platform);

// "android", "ios", "windows", "linux", "windows-authoring", "mac-authoring".
std::string_view PlatformName(Platform platform);
std::optional<Platform> ParsePlatform(std::string_view name);

}  // namespace engine
