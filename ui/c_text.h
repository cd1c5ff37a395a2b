#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace orvane {

// UI text that carries the font, language and colour settings game code styles it by; it draws as plain
// text. `TextType` says which kind of text component a label uses (see TextType in text_style_presets.h).
class CText : public engine::Text {
  public:
    CText();

    std::string FontPath;
    std::string FontName;
    std::string Language;
    int colorIdx = 0;
    engine::Handle<engine::Outline> outlineEff;
    engine::Handle<engine::Shadow> shadowEff;
    int TextType = 0;
};

}  // namespace orvane
