#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/resources/settings_asset.h"

namespace engine {

class Font;

// A look for styled text, chosen by name: the glyphs' face colour, an outline round them and an underlay
// (a soft copy behind them, offset), in text units.
struct MaterialPreset {
    std::string name;
    Color faceColor = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;
    Color underlayColor = {0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 underlayOffset;
};

// A font for styled text ("<path>.asset.json" of type "FontAsset"): the font files, main one first and
// fallbacks after (paths inside the packaged resources folder), and the material presets that texts
// name. Without files it is the default font.
class FontAsset : public SettingsAsset {
  public:
    std::vector<std::string> fontFiles;
    std::vector<MaterialPreset> materialPresets;

    // The font of the files, opened on first use; an error names a file that cannot be read.
    Font& font();
    // The preset of that name; null for none (and for an empty name).
    const MaterialPreset* FindPreset(const std::string& name) const;

  private:
    std::shared_ptr<Font> font_;
};

// Four corner colours laid over each character of styled text ("<path>.asset.json" of type
// "ColorGradient").
class ColorGradient : public SettingsAsset {
  public:
    Color topLeft = Color::white();
    Color topRight = Color::white();
    Color bottomLeft = Color::white();
    Color bottomRight = Color::white();
};

}  // namespace engine
