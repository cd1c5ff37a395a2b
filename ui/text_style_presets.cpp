/*
 * Fills a new style asset with its default tables, one for Chinese and one for English. Both are
 * built from the same constant list, with a flag choosing which language's colour and size are
 * copied. A style therefore has the same number and name in both tables.
 */
#include "ui/text_style_presets.h"

#include <array>
#include <string_view>

#include "ui/ui_types.h"

namespace orvane {

namespace {

// The views point at string literals, which live as long as the program; building a table copies
// them into strings.
struct DefaultStyle {
    std::string_view name;
    std::string_view chineseColor;
    float chineseSize;
    std::string_view englishColor;
    float englishSize;
};

// Styles 1 to 15; style 0 is the placeholder. Both languages use the Chinese names as keys.
constexpr std::array<DefaultStyle, 15> kDefaultStyles{{
    {"二级界面标题", "ffffff", 54, "ffffff", 0},
    {"弹窗标题", "fffddd", 46, "fffddd", 0},
    {"页签选中", "00281a", 0, "00281a", 0},
    {"页签未选中", "b7e289", 0, "b7e289", 0},
    {"系统文本", "352609", 0, "352609", 0},
    {"副标题和完成状态", "189400", 0, "189400", 0},
    {"普通抬头", "fffddd", 0, "fffddd", 0},
    {"特殊抬头", "fcfe16", 0, "fcfe16", 0},
    {"警示类", "ce0e0f", 0, "ce0e0f", 0},
    {"绿色", "009d00", 0, "009d00", 0},
    {"黄按钮文字", "ffffff", 0, "ffffff", 0},
    {"蓝按钮文字", "ffffff", 0, "ffffff", 0},
    {"绿按钮文字", "ffffff", 0, "ffffff", 0},
    {"红按钮文字", "ffffff", 0, "ffffff", 0},
    {"灰按钮文字", "ffffff", 0, "454545", 0},
}};

constexpr std::string_view kDefaultFontName = "uifont_chinese";
constexpr std::string_view kDefaultFontPath = "Assets/Plugins/Resources/UI/Font/uifont_chinese.asset";

LanguageTextType DefaultLanguage(std::string_view language, bool english) {
    LanguageTextType table;
    table.LanguageName = language;
    // Pushed first to take index 0, and keeps the record's defaults apart from its name.
    TextTemplateType placeholder;
    placeholder.Name = "null";
    table.TextTemplateTypes.push_back(placeholder);
    // List entry i becomes style i + 1, so inserting or reordering entries renumbers the styles
    // after them.
    for (const DefaultStyle& style : kDefaultStyles) {
        TextTemplateType preset;
        preset.Name = style.name;
        preset.FontName = kDefaultFontName;
        preset.FontPath = kDefaultFontPath;
        // The first entry gets size 54 in Chinese and 0 in English; the last one is ffffff in
        // Chinese and 454545 in English.
        preset.Color = english ? style.englishColor : style.chineseColor;
        preset.Size = english ? style.englishSize : style.chineseSize;
        table.TextTemplateTypes.push_back(std::move(preset));
    }
    return table;
}

}  // namespace

StyledTextType::StyledTextType() {
    RegisterUITypes();
    TextTypes.push_back(DefaultLanguage("Chinese", false));
    TextTypes.push_back(DefaultLanguage("English", true));
}

}  // namespace orvane
