#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/richtext/font_asset.h"
#include "engine/richtext/font_styles.h"
#include "engine/ui/text_generator.h"

namespace engine {

class Mesh;

// Styled text in the world: the same layout, presets, gradients and style flags as StyledTextUI, built
// into a mesh in the object's local space (`pixelsPerUnit` text pixels to a world unit, centred on the
// object unless its alignment says otherwise), four vertices per character in text order. A MeshRenderer
// on the object is given the mesh; its material draws the glyphs from the font's atlas.
class StyledText : public Component {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::shared_ptr<FontAsset>& fontAsset() const { return fontAsset_; }
    void setFontAsset(std::shared_ptr<FontAsset> asset);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyles fontStyles() const { return fontStyles_; }
    void setFontStyles(FontStyles styles);
    Color color() const { return color_; }
    void setColor(Color color);
    const std::string& materialPresetName() const { return materialPresetName_; }
    void setMaterialPresetName(std::string name);
    const std::shared_ptr<ColorGradient>& colorGradientPreset() const { return colorGradientPreset_; }
    void setColorGradientPreset(std::shared_ptr<ColorGradient> gradient);
    // The box the text wraps in, in world units; zero width never wraps.
    Vector2 extents() const { return extents_; }
    void setExtents(Vector2 extents);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment, Changed(); }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float value);

    Font& activeFont() const;
    // The mesh of the current text, rebuilt when something changed since the last call.
    const std::shared_ptr<Mesh>& mesh();
    // The width the text needs on one line, in world units.
    float preferredWidth();

  protected:
    void OnLateFrame() override { mesh(); }

  private:
    friend void RegisterStyledTextType();

    TextGenerationSettings Settings(Vector2 extents) const;
    void Changed() { dirty_ = true; }

    std::string text_;
    std::shared_ptr<FontAsset> fontAsset_;
    int fontSize_ = 36;
    FontStyles fontStyles_ = FontStyles::Normal;
    Color color_ = Color::white();
    std::string materialPresetName_;
    std::shared_ptr<ColorGradient> colorGradientPreset_;
    Vector2 extents_;
    Vector2 pivot_ = {0.5f, 0.5f};
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    float pixelsPerUnit_ = 100.0f;
    TextGenerator generator_;
    std::shared_ptr<Mesh> mesh_;
    bool dirty_ = true;
};

}  // namespace engine
