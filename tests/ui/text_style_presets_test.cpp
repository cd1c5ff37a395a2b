/*
 * Checks the table of text style presets in two states: as a newly constructed StyledTextType
 * fills it, and as a stored asset replaces it. The tests of the defaults build the table directly
 * and need no engine. The last test goes through engine::Package::Load, so it first creates an
 * engine whose resources folder is a temporary one and then writes the asset files it loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/resources/package.h"
#include "engine/resources/resource_error.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"
#include "ui/text_style_presets.h"
#include "ui/ui_types.h"

namespace orvane {
namespace {

constexpr const char* kFont = "uifont_chinese";
constexpr const char* kFontPath = "Assets/Plugins/Resources/UI/Font/uifont_chinese.asset";

TEST(TextStylePresetsTest, TextTypeValues) {
    EXPECT_EQ(TextType::Text, 0);
    EXPECT_EQ(TextType::StyledText, 1);
}

TEST(TextStylePresetsTest, NewTableHoldsTwoLanguagesOfSixteenPresets) {
    const StyledTextType table;
    // The counts are asserted, not just expected, because the lines after them index into the
    // lists and must not run when an entry is absent.
    ASSERT_EQ(table.TextTypes.size(), 2u);
    EXPECT_EQ(table.TextTypes[0].LanguageName, "Chinese");
    EXPECT_EQ(table.TextTypes[1].LanguageName, "English");
    for (const LanguageTextType& language : table.TextTypes) {
        ASSERT_EQ(language.TextTemplateTypes.size(), 16u) << language.LanguageName;
        // Entry 0 stands apart from the other fifteen: its font name is "test" instead of kFont
        // and its size is 0. That is why the loops over real presets start at 1.
        const TextTemplateType& placeholder = language.TextTemplateTypes[0];
        EXPECT_EQ(placeholder.Name, "null");
        EXPECT_EQ(placeholder.FontName, "test");
        EXPECT_EQ(placeholder.FontPath, "");
        EXPECT_EQ(placeholder.Color, "");
        EXPECT_EQ(placeholder.Size, 0.0f);
        for (int i = 1; i < 16; ++i) {
            const TextTemplateType& preset = language.TextTemplateTypes[i];
            EXPECT_EQ(preset.FontName, kFont) << i;
            EXPECT_EQ(preset.FontPath, kFontPath) << i;
            EXPECT_EQ(preset.FontStyle, engine::FontStyles::Normal) << i;
            EXPECT_EQ(preset.MaterialPresetName, "") << i;
            EXPECT_EQ(preset.colorGradientPreset, nullptr) << i;
        }
    }
}

TEST(TextStylePresetsTest, DefaultPresetNamesColoursAndSizes) {
    struct Row {
        const char* name;
        const char* chineseColor;
        float chineseSize;
        const char* englishColor;
        float englishSize;
    };
    // Fifteen rows for presets 1 to 15, so preset i is described by rows[i - 1]; preset 15, for
    // instance, is compared with rows[14]. The languages share their names and differ in three
    // places: the sizes of the first two presets and the colour of the last.
    const Row rows[] = {
        {"二级界面标题", "ffffff", 54, "ffffff", 0}, {"弹窗标题", "fffddd", 46, "fffddd", 0},
        {"页签选中", "00281a", 0, "00281a", 0},      {"页签未选中", "b7e289", 0, "b7e289", 0},
        {"系统文本", "352609", 0, "352609", 0},      {"副标题和完成状态", "189400", 0, "189400", 0},
        {"普通抬头", "fffddd", 0, "fffddd", 0},      {"特殊抬头", "fcfe16", 0, "fcfe16", 0},
        {"警示类", "ce0e0f", 0, "ce0e0f", 0},        {"绿色", "009d00", 0, "009d00", 0},
        {"黄按钮文字", "ffffff", 0, "ffffff", 0},    {"蓝按钮文字", "ffffff", 0, "ffffff", 0},
        {"绿按钮文字", "ffffff", 0, "ffffff", 0},    {"红按钮文字", "ffffff", 0, "ffffff", 0},
        {"灰按钮文字", "ffffff", 0, "454545", 0},
    };
    const StyledTextType table;
    const auto& chinese = table.TextTypes[0].TextTemplateTypes;
    const auto& english = table.TextTypes[1].TextTemplateTypes;
    for (int i = 1; i < 16; ++i) {
        const Row& row = rows[i - 1];
        EXPECT_EQ(chinese[i].Name, row.name) << i;
        EXPECT_EQ(english[i].Name, row.name) << i;
        EXPECT_EQ(chinese[i].Color, row.chineseColor) << i;
        EXPECT_EQ(english[i].Color, row.englishColor) << i;
        EXPECT_EQ(chinese[i].Size, row.chineseSize) << i;
        EXPECT_EQ(english[i].Size, row.englishSize) << i;
    }
}

TEST(TextStylePresetsTest, StoredTableReplacesTheDefaults) {
    testing::TempFolder folder;
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
    // Set before the engine is constructed from these settings, so that "ui/styles" below resolves
    // to ui/styles.asset.json in the temporary folder.
    settings.resourcesFolder = folder.path().string();
    engine::Engine engine(settings);
    folder.Write("ui/styles.asset.json", R"({"type": "StyledTextType", "fields": {"TextTypes": [
        {"LanguageName": "French", "TextTemplateTypes": [
            {"Name": "titre", "Color": "102030", "Size": 40, "FontStyle": 3}, {}]}]}})");
    auto table = engine::Package::Load<StyledTextType>("ui/styles");
    ASSERT_TRUE(table);
    // The stored list takes the place of the two default languages and is not appended to them;
    // appending would give three.
    ASSERT_EQ(table->TextTypes.size(), 1u);
    EXPECT_EQ(table->TextTypes[0].LanguageName, "French");
    const auto& presets = table->TextTypes[0].TextTemplateTypes;
    // The empty record {} still counts as an entry.
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].Name, "titre");
    EXPECT_EQ(presets[0].Color, "102030");
    EXPECT_EQ(presets[0].Size, 40.0f);
    // The stored number is a set of flags: 3 is Bold and Italic together.
    EXPECT_EQ(presets[0].FontStyle, engine::FontStyles::Bold | engine::FontStyles::Italic);
    EXPECT_EQ(presets[0].FontName, "test");  // what a stored record leaves out keeps its new value
    EXPECT_EQ(presets[1].Name, "");

    folder.Write("ui/bad.asset.json",
                 R"({"type": "StyledTextType", "fields": {"TextTypes": [{"LanguageName": 7}]}})");
    // A number where a string belongs makes the whole load throw; the field does not quietly keep
    // its default.
    EXPECT_THROW(engine::Package::Load<StyledTextType>("ui/bad"), engine::ResourceError);
}

}  // namespace
}  // namespace orvane
