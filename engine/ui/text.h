#pragma once

#include <memory>
#include <string>

#include "engine/base/callback_list.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_generator.h"

namespace engine {

// A graphic that shows text laid out in its rectangle: font (the default font when none is set), size,
// style, line spacing, alignment, wrapping and truncation, and rich-text tags when `richText` is on. Its mesh
// has four vertices per character of `text`, as the text generator lays them out, so vertex 4i belongs to
// character i (tags count as characters that draw nothing).
class Text : public Graphic {
  public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The font set on the text, or null for the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> font);
    // The font the text draws with.
    virtual Font& activeFont() const;
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool richText);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode mode);

    // Canvas units to text pixels: the canvas's scale factor (1 outside a canvas).
    float pixelsPerUnit() const;
    // The settings that lay the text out in a box of `extents` (rectangle units).
    virtual TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The generator of the last mesh build: its vertices, characters and lines.
    TextGenerator& cachedTextGenerator() { return generator_; }
    // A second generator for measuring, so that measuring does not disturb the drawn layout.
    TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }

    // While off, a rebuild of the font's atlas does not mark this text dirty (code that lays the text out
    // itself switches it off around its own layout).
    void setFontTextureRebuiltCallbackEnabled(bool enabled) { rebuiltCallbackEnabled_ = enabled; }

    const GlyphAtlas* coverageAtlas() const override { return &activeFont().atlas(); }
    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    // The text as laid out (styled texts change letter case, say); the text itself by default.
    virtual const std::string& textForLayout() const { return text_; }
    // Listens to the atlas of the font in use now, after the font changed.
    void RefreshFontListener();
    void FillMesh(VertexStream& stream) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    friend void RegisterTextType();

    void Listen(Font* font);
    void StopListening();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    TextGenerator generator_;
    TextGenerator layoutGenerator_;
    Font* listenedFont_ = nullptr;
    CallbackToken rebuiltToken_ = 0;
    bool rebuiltCallbackEnabled_ = true;
};

// Adds Text to the type registry (done once when the program starts; calling it again does nothing).
void RegisterTextType();

}  // namespace engine
