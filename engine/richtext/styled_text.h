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

class Material;
class Mesh;

// Styled text in the world: the same layout, presets, gradients and style flags as StyledTextUI, built
// into a mesh in the object's local space (`pixelsPerUnit` text pixels to a world unit, centred on the
// object unless its alignment says otherwise), four vertices per character in text order. A MeshRenderer
// on the object is given the mesh and, when it has no material of its own, the text's material
// ("Orvane/Text"), which draws the glyphs from the font's atlas texture.
class StyledText : public Component {
  public:
    ~StyledText() override;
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
    // The material the text made for its renderer (null until it drew, or when the renderer has its own,
    // or no text shader is loaded). It samples the font's atlas as "_MainTex".
    const std::shared_ptr<Material>& material() const { return material_; }

  protected:
    void OnLateFrame() override;

  private:
    friend void RegisterStyledTextType();

    TextGenerationSettings Settings(Vector2 extents) const;
    void Changed() { dirty_ = true; }
    // Glyphs move when the font's atlas is rebuilt, so the mesh is rebuilt after it.
    void Listen(Font& font);
    void StopListening();
    void UpdateMaterial();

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
    std::shared_ptr<Material> material_;
    Font* listenedFont_ = nullptr;
    CallbackToken rebuiltToken_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
