#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/settings_asset.h"
#include "engine/richtext/font_asset.h"
#include "engine/richtext/font_styles.h"

namespace orvane {

// Which kind of text component a label uses; the values of the text components' `TextType` fields.
struct TextType {
    static constexpr int Text = 0;        // the engine's plain UI text
    static constexpr int StyledText = 1;  // the rich-text library's text
};

// One named text style. A new record is the placeholder style: no name, the "test" font, nothing else set.
// `MaterialPresetName` and `Color` are empty where the style sets none.
struct TextTemplateType {
    std::string Name;
    std::string FontName = "test";
    std::string FontPath;
    std::string MaterialPresetName;
    std::string Color;  // six lower-case hexadecimal digits, red, green, blue, without a leading mark
    float Size = 0.0f;  // 0 where the style sets none
    engine::FontStyles FontStyle = engine::FontStyles::Normal;
    std::shared_ptr<engine::ColorGradient> colorGradientPreset;
};

// The styles of one language, indexed by style number.
struct LanguageTextType {
    std::string LanguageName;
    std::vector<TextTemplateType> TextTemplateTypes;
};

// The style tables of every language ("<path>.asset.json" of type "StyledTextType"). A new one holds the
// default tables; stored values replace them field by field.
class StyledTextType : public engine::SettingsAsset {
  public:
    StyledTextType();

    std::vector<LanguageTextType> TextTypes;
};

}  // namespace orvane
