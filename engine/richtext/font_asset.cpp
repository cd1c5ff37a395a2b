/*
 * Opens the font behind a font asset, finds its material presets by name and registers the font
 * asset types with their fields. The registered names are the keys used in asset files, so
 * renaming one breaks the files that use it.
 */
#include "engine/richtext/font_asset.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/font.h"

namespace engine {

Font& FontAsset::font() {
    // Once opened, the font is kept and later changes to fontFiles have no effect. The default
    // font is not stored, so files added after such a call are still picked up.
    if (font_) return *font_;
    if (fontFiles.empty()) return *Font::Default();
    std::vector<std::string> paths;
    for (const std::string& file : fontFiles) {
        // Inside the packaged resources: no absolute paths and no way out of the folder.
        const std::filesystem::path relative(file);
        // The test is on the text, so ".." is refused anywhere, even within a file name such as
        // "a..b.ttf".
        if (relative.is_absolute() || file.find("..") != std::string::npos)
            throw ArgumentError("The font file '" + file + "' is not a path inside the packaged resources.",
                                "fontFiles");
        paths.push_back(
            (std::filesystem::path(Engine::current().settings().resourcesFolder) / relative).string());
    }
    font_ = Font::FromFiles(paths, name());
    return *font_;
}

const MaterialPreset* FontAsset::FindPreset(const std::string& presetName) const {
    if (presetName.empty()) return nullptr;
    // With duplicate names the first preset wins. The result points into the vector, so changing
    // materialPresets can leave it dangling.
    for (const MaterialPreset& preset : materialPresets) {
        if (preset.name == presetName) return &preset;
    }
    return nullptr;
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<MaterialPreset>("MaterialPreset")
        .Field("name", &MaterialPreset::name)
        .Field("faceColor", &MaterialPreset::faceColor)
        .Field("outlineColor", &MaterialPreset::outlineColor)
        .Field("outlineWidth", &MaterialPreset::outlineWidth)
        .Field("underlayColor", &MaterialPreset::underlayColor)
        .Field("underlayOffset", &MaterialPreset::underlayOffset);
    registry.Register<FontAsset>("FontAsset")
        .Field("fontFiles", &FontAsset::fontFiles)
        .Field("materialPresets", &FontAsset::materialPresets);
    registry.Register<ColorGradient>("ColorGradient")
        .Field("topLeft", &ColorGradient::topLeft)
        .Field("topRight", &ColorGradient::topRight)
        .Field("bottomLeft", &ColorGradient::bottomLeft)
        .Field("bottomRight", &ColorGradient::bottomRight);
    return true;
}();
}  // namespace

}  // namespace engine
