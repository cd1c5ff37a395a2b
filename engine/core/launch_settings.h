#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/platform.h"

namespace engine {

// The graphics device's format names belong to the render layer; the launch settings only carry sets of them.
enum class RenderTextureFormat : int;
enum class TextureFormat : int;

// Everything the host decides about a run of the engine: the shell sets it from its command line, tests from
// their fixture. Empty folders are not configured (the engine then keeps no preferences and loads no
// packaged resources).
struct LaunchSettings {
    Platform platform = Platform::LinuxPlayer;
    std::string version = "1.0.0";
    bool playing = true;

    std::string dataFolder;
    std::string persistentDataFolder;
    // Files shipped with the application that are read as plain files.
    std::string packagedAssetsFolder;
    // Where `Package::Load` finds text assets, templates and settings assets.
    std::string resourcesFolder;

    int screenWidth = 1280;
    int screenHeight = 720;

    // Frames advance time by exactly 1/fixedFrameRate seconds when set (deterministic runs and tests);
    // otherwise by the real time that passed.
    std::optional<int> fixedFrameRate;
    // Frames per second the real-time loop paces itself to; -1 runs as fast as it can.
    int targetFrameRate = -1;

    // Overrides of what the graphics device reports (see GraphicsCapabilities).
    std::optional<std::set<RenderTextureFormat>> renderTargetFormats;
    std::optional<std::set<TextureFormat>> compressedTextureFormats;

    // A package folder as the shell ships it: resources in "resources", plain packaged files in "streaming".
    void UsePackageFolder(const std::string& packageFolder);
};

}  // namespace engine
