#pragma once

#include <string>

#include "engine/richtext/styled_text_ui.h"

namespace orvane {

// Styled UI text that carries the font, language, colour and preset settings game code styles it by.
class CStyledTextUI : public engine::StyledTextUI {
  public:
    CStyledTextUI();

    std::string FontPath;
    std::string FontName;
    std::string Language;
    int colorIdx = 0;
    std::string MaterialPresetName;
    std::string TypeName;

    // The width the text would like, measured afresh, and marked for measuring again so that a later
    // change of text is measured too.
    float GetPreferredWidthOnly();
};

}  // namespace orvane
