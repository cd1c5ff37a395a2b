/*
 * Turns a text and its style into mesh quads and keeps them current when the font's atlas is
 * rebuilt. Setters mark the graphic dirty; a later FillMesh gathers the settings, runs the
 * generator in text pixels and scales the vertices back to canvas units. Measuring uses the same
 * settings with a second generator. While enabled, the text holds one registration on the font in
 * use, and a rebuild of that font's atlas marks the vertices dirty.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

Text::Text() = default;
// The registered callback captures this, so it must be removed before the object goes away.
Text::~Text() {
    StopListening();
}

void Text::setText(std::string value) {
    SetMeshProperty(text_, std::move(value));
}
void Text::setFontStyle(FontStyle value) {
    SetMeshProperty(fontStyle_, std::move(value));
}
void Text::setSupportRichText(bool value) {
    SetMeshProperty(richText_, std::move(value));
}
void Text::setAlignment(TextAnchor value) {
    SetMeshProperty(alignment_, std::move(value));
}
void Text::setHorizontalOverflow(HorizontalWrapMode value) {
    SetMeshProperty(horizontalOverflow_, std::move(value));
}
void Text::setVerticalOverflow(VerticalWrapMode value) {
    SetMeshProperty(verticalOverflow_, std::move(value));
}

// Clamps before comparing, so a request above the maximum changes nothing when the size is already
// at the maximum.
void Text::setFontSize(int size) {
    size = std::clamp(size, 0, Font::kMaxPixelSize);
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}

// NaN differs from itself, so without the replacement it would count as a change on every call.
void Text::setLineSpacing(float spacing) {
    if (!std::isfinite(spacing)) spacing = 1.0f;
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    SetVerticesDirty();
}

void Text::setFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    if (isActiveAndEnabled()) Listen(&activeFont());
    SetAllDirty();
}

Font& Text::activeFont() const {
    return font_ ? *font_ : *Font::Default();
}

// One token is stored, so the old registration is removed before a new one is added. The callback
// reads the flag when it runs, so switching the flag needs no new registration.
void Text::Listen(Font* font) {
    if (font == listenedFont_) return;
    StopListening();
    listenedFont_ = font;
    rebuiltToken_ = font->textureRebuilt().Add([this] {
        if (rebuiltCallbackEnabled_) SetVerticesDirty();
    });
}

// Uses the font that was registered with, not activeFont(), which may have changed since. Clearing
// the pointer makes a second call do nothing, as when the destructor follows OnDisabled.
void Text::StopListening() {
    if (listenedFont_) listenedFont_->textureRebuilt().Remove(rebuiltToken_);
    listenedFont_ = nullptr;
    rebuiltToken_ = 0;
}

void Text::RefreshFontListener() {
    if (isActiveAndEnabled()) Listen(&activeFont());
}

void Text::OnEnabled() {
    Listen(&activeFont());
    Graphic::OnEnabled();
}

void Text::OnDisabled() {
    StopListening();
    Graphic::OnDisabled();
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// The font is passed as a plain pointer, so the settings must not outlive it. The pivot makes the
// generated positions relative to the rectangle's own pivot.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings;
    settings.font = &activeFont();
    settings.fontSize = fontSize_;
    settings.fontStyle = fontStyle_;
    settings.lineSpacing = lineSpacing_;
    settings.richText = richText_;
    settings.textAnchor = alignment_;
    settings.horizontalOverflow = horizontalOverflow_;
    settings.verticalOverflow = verticalOverflow_;
    settings.generationExtents = extents;
    settings.pivot = rectTransform().pivot();
    settings.scaleFactor = pixelsPerUnit();
    settings.color = color();
    return settings;
}

float Text::preferredWidth() const {
    auto& generator = const_cast<Text*>(this)->layoutGenerator_;
    return generator.GetPreferredWidth(textForLayout(), GetGenerationSettings(Vector2::zero()));
}

float Text::preferredHeight() const {
    auto& generator = const_cast<Text*>(this)->layoutGenerator_;
    return generator.GetPreferredHeight(textForLayout(),
                                        GetGenerationSettings({GetPixelAdjustedRect().width, 0.0f}));
}

void Text::FillMesh(VertexStream& stream) {
    // Restores the earlier value rather than true, so a caller that had switched the callback off
    // keeps it off.
    const bool callbackWas = rebuiltCallbackEnabled_;
    rebuiltCallbackEnabled_ = false;  // our own layout copes with an atlas that grows under it
    generator_.Populate(textForLayout(), GetGenerationSettings(rectTransform().rect().size()));
    rebuiltCallbackEnabled_ = callbackWas;

    const auto verts = generator_.verts();
    if (verts.empty()) return;
    // With a scale factor of 2, a vertex at pixel 101 lands at 50.5 units.
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    // Whole pixels for the whole block: shift it so that its first vertex lands on one.
    const Vector2 first(verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel);
    // A single offset for all vertices leaves the spacing between characters as laid out.
    const Vector2 offset = PixelAdjustPoint(first) - first;
    UIVertex quad[4];
    for (std::size_t i = 0; i < verts.size(); ++i) {
        // Works on a copy, so the generator's own vertices stay in text pixels. The quad is sent
        // at its fourth vertex, which relies on the generator giving four per character.
        UIVertex& v = quad[i % 4] = verts[i];
        v.position.x = v.position.x * unitsPerPixel + offset.x;
        v.position.y = v.position.y * unitsPerPixel + offset.y;
        if (i % 4 == 3) stream.AddUIVertexQuad(quad);
    }
}

// The font is not among the registered fields, so it is taken over here and shared with the
// original, which must itself be a Text.
void Text::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Graphic::CopyFrom(original, remap);
    font_ = static_cast<const Text&>(original).font_;
}

// Size and line spacing go through their setters, so loaded values are clamped or replaced like
// any others.
void RegisterTextType() {
    TypeRegistry::Instance()
        .Register<Text, Graphic>("Text")
        .Field("text", &Text::text_)
        .Property("fontSize", &Text::fontSize, &Text::setFontSize)
        .Field("fontStyle", &Text::fontStyle_)
        .Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
        .Field("richText", &Text::richText_)
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_);
}

namespace {
// Templates find the component by name.
[[maybe_unused]] const bool kRegistered = (RegisterTextType(), true);
}  // namespace

}  // namespace engine
