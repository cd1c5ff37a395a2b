#pragma once

#include <string>

#include "engine/richtext/styled_text.h"

namespace orvane {

// Styled text in the world that carries the font, language, colour and preset settings game code styles it
// by. `TextType` says which kind of text component a label uses (see TextType in text_style_presets.h).
class CStyledText : public engine::StyledText {
  public:
    CStyledText();

    std::string FontPath;
    std::string FontName;
    std::string Language;
    int colorIdx = 0;
    std::string MaterialPresetName;
    int TextType = 0;
};

}  // namespace orvane
