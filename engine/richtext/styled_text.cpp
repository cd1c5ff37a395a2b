/*
 * Lays text out with a TextGenerator and turns the result into a coloured mesh for the object's
 * MeshRenderer. Setters only mark the text dirty; mesh() does the work when next asked, at the
 * latest in OnLateFrame, which then refreshes the material. The text also subscribes to its font's
 * atlas rebuilds, since a rebuild makes the stored texture coordinates stale. That subscription
 * has to end before the font or the text goes away.
 */
#include "engine/richtext/styled_text.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/font.h"

namespace engine {

// The callback held by the font captures this, so it must be removed before the text is gone.
StyledText::~StyledText() {
    StopListening();
}

void StyledText::setText(std::string text) {
    text_ = std::move(text);
    Changed();
}
void StyledText::setFontAsset(std::shared_ptr<FontAsset> asset) {
    StopListening();  // while the old font is still alive
    fontAsset_ = std::move(asset);
    Changed();
}
void StyledText::setFontSize(int size) {
    // Out-of-range sizes are clamped, not refused: -5 becomes 0.
    fontSize_ = std::clamp(size, 0, Font::kMaxPixelSize);
    Changed();
}
void StyledText::setFontStyles(FontStyles styles) {
    fontStyles_ = styles;
    Changed();
}
void StyledText::setColor(Color color) {
    color_ = color;
    Changed();
}
void StyledText::setMaterialPresetName(std::string name) {
    materialPresetName_ = std::move(name);
    Changed();
}
void StyledText::setColorGradientPreset(std::shared_ptr<ColorGradient> gradient) {
    colorGradientPreset_ = std::move(gradient);
    Changed();
}
void StyledText::setExtents(Vector2 extents) {
    // Negative, infinite and NaN sizes become 0, so (-2, 3) is stored as (0, 3).
    extents_ = Vector2(std::isfinite(extents.x) ? std::max(extents.x, 0.0f) : 0.0f,
                       std::isfinite(extents.y) ? std::max(extents.y, 0.0f) : 0.0f);
    Changed();
}
void StyledText::setPixelsPerUnit(float value) {
    // Positions and widths are divided by this value, so zero, negative and non-finite input falls
    // back to 100.
    pixelsPerUnit_ = std::isfinite(value) && value > 0.0f ? value : 100.0f;
    Changed();
}

void StyledText::Listen(Font& font) {
    // Staying with the same font keeps the one existing subscription instead of adding another at
    // each rebuild of the mesh.
    if (&font == listenedFont_) return;
    StopListening();
    listenedFont_ = &font;
    rebuiltToken_ = font.textureRebuilt().Add([this] { Changed(); });
}

void StyledText::StopListening() {
    // This calls into the old font, so it must run while that font still exists.
    if (listenedFont_) listenedFont_->textureRebuilt().Remove(rebuiltToken_);
    listenedFont_ = nullptr;
    rebuiltToken_ = 0;
}

void StyledText::OnLateFrame() {
    mesh();
    // After this text's glyphs were rendered, so the texture holds every one its mesh points at.
    UpdateMaterial();
}

void StyledText::UpdateMaterial() {
    auto* renderer = sceneObject().GetComponent<MeshRenderer>();
    if (!renderer) return;
    // A material the renderer already has is left alone. If the shader is not found nothing is
    // stored, so the next frame tries again.
    if (!material_ && !renderer->sharedMaterial()) {
        const std::shared_ptr<Shader> shader = Shader::Find("Orvane/Text");
        if (!shader) return;
        material_ = std::make_shared<Material>(shader);
        renderer->setSharedMaterial(material_);
    }
    // Set every frame, so a texture the font has replaced is picked up.
    if (material_) material_->SetTexture("_MainTex", activeFont().texture());
}

Font& StyledText::activeFont() const {
    return fontAsset_ ? fontAsset_->font() : *Font::Default();
}

TextGenerationSettings StyledText::Settings(Vector2 extents) const {
    TextGenerationSettings settings;
    settings.font = &activeFont();
    settings.fontSize = fontSize_;
    int style = 0;
    if (HasStyle(fontStyles_, FontStyles::Bold)) style |= static_cast<int>(FontStyle::Bold);
    if (HasStyle(fontStyles_, FontStyles::Italic)) style |= static_cast<int>(FontStyle::Italic);
    settings.fontStyle = static_cast<FontStyle>(style);
    // World units become text pixels here: a width of 2 at 100 pixels per unit gives 200.
    settings.generationExtents = extents * pixelsPerUnit_;
    settings.pivot = pivot_;
    settings.textAnchor = alignment_;
    settings.color = color_;
    return settings;
}

float StyledText::preferredWidth() {
    // Empty extents mean no wrapping, so the text is measured on one line; 250 pixels at 100 per
    // unit give 2.5.
    return generator_.GetPreferredWidth(text_, Settings({})) / pixelsPerUnit_;
}

const std::shared_ptr<Mesh>& StyledText::mesh() {
    // The same Mesh object is refilled at each rebuild, so pointers to it handed out earlier stay
    // valid.
    if (!mesh_) {
        mesh_ = Mesh::Create(name() + " text");
        mesh_->MarkDynamic();
    }
    if (!dirty_) return mesh_;
    // Subscribing comes before the layout, so a rebuild the layout itself sets off is noticed; the
    // flag is cleared only afterwards.
    Listen(activeFont());
    generator_.Populate(text_, Settings(extents_));
    dirty_ = false;  // a rebuild during the layout above is already in it
    const auto verts = generator_.verts();
    const MaterialPreset* preset = fontAsset_ ? fontAsset_->FindPreset(materialPresetName_) : nullptr;
    const Color face = preset ? preset->faceColor : Color::white();
    const ColorGradient* gradient = colorGradientPreset_.get();
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    positions.reserve(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const UIVertex& v = verts[i];
        positions.push_back(Vector3(v.position.x, v.position.y, 0.0f) / pixelsPerUnit_);
        Color c = v.color.toColor() * face;
        if (gradient) {
            // Listed in the vertex order of a quad, not the order the gradient declares them, so i
            // % 4 picks the matching corner: vertex 6 gives 2, bottom right.
            const Color corners[] = {gradient->topLeft, gradient->topRight, gradient->bottomRight,
                                     gradient->bottomLeft};
            c = c * corners[i % 4];
        }
        colors.push_back(c);
        uv.push_back(v.uv0);
    }
    // Quads are top-left, top-right, bottom-right, bottom-left: clockwise seen from the front (-Z).
    for (uint32_t q = 0; q + 3 < verts.size(); q += 4)
        triangles.insert(triangles.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
    // Old triangles go first, since they could refer to vertices that a shorter text no longer
    // has.
    mesh_->Clear();
    mesh_->SetVertices(positions);
    mesh_->SetColors(colors);
    mesh_->SetUV(uv);
    mesh_->SetTriangles(triangles);
    mesh_->RecalculateBounds();
    if (auto* renderer = sceneObject().GetComponent<MeshRenderer>()) renderer->setMesh(mesh_);
    return mesh_;
}

// Size, extents and pixels per unit are registered with their setters, so values from files pass
// the same limits as those set in code.
void RegisterStyledTextType() {
    TypeRegistry::Instance()
        .Register<StyledText>("StyledText")
        .Field("text", &StyledText::text_)
        .Field("fontAsset", &StyledText::fontAsset_)
        .Property("fontSize", &StyledText::fontSize, &StyledText::setFontSize)
        .Field("fontStyles", &StyledText::fontStyles_)
        .Field("color", &StyledText::color_)
        .Field("alignment", &StyledText::alignment_)
        .Field("materialPresetName", &StyledText::materialPresetName_)
        .Field("colorGradientPreset", &StyledText::colorGradientPreset_)
        .Property("extents", &StyledText::extents, &StyledText::setExtents)
        .Property("pixelsPerUnit", &StyledText::pixelsPerUnit, &StyledText::setPixelsPerUnit);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterStyledTextType(), true);
}  // namespace

}  // namespace engine
