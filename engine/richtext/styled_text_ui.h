#pragma once

#include <memory>
#include <string>

#include "engine/richtext/font_asset.h"
#include "engine/richtext/font_styles.h"
#include "engine/ui/text.h"

namespace engine {

// UI text with a font asset: style flags (bold, italic, underline, strikethrough, upper, lower and small
// capitals), a material preset chosen by name (face colour, outline, underlay) and an optional colour
// gradient over each character. It lays out like Text, so the first four vertices per character of its
// mesh are the characters in text order; the preset's outline and underlay copies come first in the
// mesh's draw order, lines for underline and strikethrough after the characters.
class StyledTextUI : public Text {
  public:
    const std::shared_ptr<FontAsset>& fontAsset() const { return fontAsset_; }
    void setFontAsset(std::shared_ptr<FontAsset> asset);
    FontStyles fontStyles() const { return fontStyles_; }
    void setFontStyles(FontStyles styles);
    const std::string& materialPresetName() const { return materialPresetName_; }
    void setMaterialPresetName(std::string name);
    const std::shared_ptr<ColorGradient>& colorGradientPreset() const { return colorGradientPreset_; }
    void setColorGradientPreset(std::shared_ptr<ColorGradient> gradient);

    // The preset named by `materialPresetName` in the font asset, or null.
    const MaterialPreset* materialPreset() const;
    // Marks the layout for measuring again (preferred sizes read the text afresh anyway).
    void SetLayoutDirty() { SetVerticesDirty(); }

    Font& activeFont() const override;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const override;

  protected:
    const std::string& textForLayout() const override;
    void FillMesh(VertexStream& stream) override;
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    friend void RegisterStyledTextTypes();

    void AddLines(VertexStream& stream);

    std::shared_ptr<FontAsset> fontAsset_;
    FontStyles fontStyles_ = FontStyles::Normal;
    std::string materialPresetName_;
    std::shared_ptr<ColorGradient> colorGradientPreset_;
    mutable std::string caseMapped_;
};

}  // namespace engine
