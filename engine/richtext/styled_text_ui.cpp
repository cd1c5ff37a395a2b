/*
 * Restyles what Text lays out and draws by overriding the font, the generation settings, the
 * layout text and the mesh. The setters store a value and mark the mesh dirty, so a change shows
 * when FillMesh next runs. FillMesh lets Text write the character quads, tints them by preset and
 * gradient, has AddLines append the line quads, and last adds the shifted copies for underlay and
 * outline. That order matters: the tint loop counts on character quads alone, and the copies are
 * made once the lines are in the stream.
 */
#include "engine/richtext/styled_text_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rich_text_tag.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

// The asset is stored before the two calls, so anything they ask of activeFont() is answered from
// the new one. Null brings back the font of Text.
void StyledTextUI::setFontAsset(std::shared_ptr<FontAsset> asset) {
    fontAsset_ = std::move(asset);
    RefreshFontListener();
    SetAllDirty();
}

Font& StyledTextUI::activeFont() const {
    return fontAsset_ ? fontAsset_->font() : Text::activeFont();
}

void StyledTextUI::setFontStyles(FontStyles styles) {
    fontStyles_ = styles;
    SetVerticesDirty();
}

void StyledTextUI::setMaterialPresetName(std::string name) {
    materialPresetName_ = std::move(name);
    SetVerticesDirty();
}

void StyledTextUI::setColorGradientPreset(std::shared_ptr<ColorGradient> gradient) {
    colorGradientPreset_ = std::move(gradient);
    SetVerticesDirty();
}

const MaterialPreset* StyledTextUI::materialPreset() const {
    return fontAsset_ ? fontAsset_->FindPreset(materialPresetName_) : nullptr;
}

TextGenerationSettings StyledTextUI::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings = Text::GetGenerationSettings(extents);
    // Relies on FontStyle values combining as bits. Flags add to what Text set and never clear it:
    // an italic base with the Bold flag comes out bold and italic.
    int style = static_cast<int>(settings.fontStyle);
    if (HasStyle(fontStyles_, FontStyles::Bold)) style |= static_cast<int>(FontStyle::Bold);
    if (HasStyle(fontStyles_, FontStyles::Italic)) style |= static_cast<int>(FontStyle::Italic);
    settings.fontStyle = static_cast<FontStyle>(style);
    return settings;
}

// Returns a reference to the text itself or to caseMapped_, which the next call may overwrite.
// Capitals win when both cases are asked for, and SmallCaps gives plain full capitals.
const std::string& StyledTextUI::textForLayout() const {
    const bool upper =
        HasStyle(fontStyles_, FontStyles::UpperCase) || HasStyle(fontStyles_, FontStyles::SmallCaps);
    const bool lower = HasStyle(fontStyles_, FontStyles::LowerCase);
    if (!upper && !lower) return text();
    // Letters change case one byte for one byte, so character positions stay; tags keep theirs.
    caseMapped_ = text();
    for (std::size_t pos = 0; pos < caseMapped_.size();) {
        // Tags are stepped over whole, so their names and values keep their case. With rich text
        // off they are ordinary characters and change too.
        if (const std::size_t tag = supportRichText() ? rich_text::TagLengthAt(caseMapped_, pos) : 0) {
            pos += tag;
            continue;
        }
        // Only ASCII letters change; every byte of a multi-byte UTF-8 character lies outside these
        // ranges and passes through.
        char& c = caseMapped_[pos++];
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (lower && !upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return caseMapped_;
}

void StyledTextUI::FillMesh(VertexStream& stream) {
    Text::FillMesh(stream);
    // Taken before AddLines, so the tint loop reaches character vertices only.
    const int characters = stream.currentVertCount();
    const MaterialPreset* preset = materialPreset();
    const Color face = preset ? preset->faceColor : Color::white();
    const ColorGradient* gradient = colorGradientPreset_.get();
    if (preset || gradient) {
        for (int i = 0; i < characters; ++i) {
            UIVertex& v = stream.vertex(i);
            Color c = v.color.toColor() * face;
            if (gradient) {
                const Color corners[] = {gradient->topLeft, gradient->topRight, gradient->bottomRight,
                                         gradient->bottomLeft};
                // Four vertices per character, from top left clockwise: vertex 6 is the third of
                // the second character and takes bottomRight.
                c = c * corners[i % 4];
            }
            v.color = Color32(c);
        }
    }
    AddLines(stream);
    if (!preset) return;
    // Behind the text: the underlay, then the outline (four offset copies).
    const float pixels = pixelsPerUnit();
    // Entry i of one list belongs to entry i of the other, so both must grow together. Preset
    // distances are pixels: an outline width of 3 at 2 pixels per unit shifts by 1.5 units.
    std::vector<Vector2> shifts;
    std::vector<Color32> colours;
    if (preset->underlayColor.a > 0.0f && preset->underlayOffset.sqrMagnitude() > 0.0f) {
        shifts.push_back(preset->underlayOffset / pixels);
        colours.push_back(Color32(preset->underlayColor));
    }
    if (preset->outlineWidth > 0.0f) {
        const float w = preset->outlineWidth / pixels;
        for (const Vector2 d : {Vector2(w, w), Vector2(w, -w), Vector2(-w, w), Vector2(-w, -w)}) {
            shifts.push_back(d);
            colours.push_back(Color32(preset->outlineColor));
        }
    }
    if (!shifts.empty()) AddShiftedCopies(stream, shifts, colours, true);
}

void StyledTextUI::AddLines(VertexStream& stream) {
    const bool underline = HasStyle(fontStyles_, FontStyles::Underline);
    const bool strike = HasStyle(fontStyles_, FontStyles::Strikethrough);
    if (!underline && !strike) return;
    TextGenerator& generator = cachedTextGenerator();
    Font& font = activeFont();
    const float pixels = pixelsPerUnit();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize()) * pixels)));
    // A solid piece of the atlas to draw lines with: the middle of the full block.
    const Font::Glyph& block = font.GetGlyph(U'\u2588', pixelSize, FontStyle::Normal);
    const Vector2 solid((block.uv.x + block.uv.z) * 0.5f, (block.uv.y + block.uv.w) * 0.5f);
    // A fourteenth of the size, at least one pixel, then turned into units: 28 pixels give 2,
    // which is 1 unit at 2 pixels per unit; 10 pixels give 0.71, raised to 1.
    const float thickness = std::max(1.0f, static_cast<float>(pixelSize) / 14.0f) / pixels;
    const auto verts = generator.verts();
    const auto lines = generator.lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int start = lines[l].startCharIdx;
        // A line ends where the next begins, the last at the quad count: starts 0 and 6 with 40
        // vertices give 0 to 5 and 6 to 9.
        const int end = l + 1 < lines.size() ? lines[l + 1].startCharIdx : static_cast<int>(verts.size() / 4);
        // The bounds start inverted, so a line that draws nothing fails the right > left test
        // below. Each visible character overwrites baseline and colour, so the last one decides
        // them.
        float left = INFINITY, right = -INFINITY, baseline = 0.0f;
        Color32 colour;
        for (int c = start; c < end; ++c) {
            const UIVertex& tl = verts[static_cast<std::size_t>(c) * 4];
            const UIVertex& br = verts[static_cast<std::size_t>(c) * 4 + 2];
            if (tl.position == br.position) continue;  // draws nothing
            left = std::min(left, tl.position.x);
            right = std::max(right, br.position.x);
            baseline = generator.characters()[static_cast<std::size_t>(c)].cursorPos.y;
            colour = tl.color;
        }
        if (!(right > left)) continue;
        const auto addLine = [&](float y) {
            const float x0 = left / pixels, x1 = right / pixels, y0 = y / pixels, y1 = y0 + thickness;
            const int first = stream.currentVertCount();
            stream.AddVert(Vector3(x0, y0, 0), colour, solid);
            stream.AddVert(Vector3(x0, y1, 0), colour, solid);
            stream.AddVert(Vector3(x1, y1, 0), colour, solid);
            stream.AddVert(Vector3(x1, y0, 0), colour, solid);
            stream.AddTriangle(first, first + 1, first + 2);
            stream.AddTriangle(first + 2, first + 3, first);
        };
        // Offsets follow the size: at 28 pixels the underline starts 3.36 pixels below the
        // baseline and the strikethrough 7.84 above it.
        if (underline) addLine(baseline - static_cast<float>(pixelSize) * 0.12f);
        if (strike) addLine(baseline + static_cast<float>(pixelSize) * 0.28f);
    }
}

void StyledTextUI::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Text::CopyFrom(original, remap);
}

// A friend of the class, because it takes pointers to private fields.
void RegisterStyledTextTypes() {
    TypeRegistry::Instance()
        .Register<StyledTextUI, Text>("StyledTextUI")
        .Field("fontAsset", &StyledTextUI::fontAsset_)
        .Field("fontStyles", &StyledTextUI::fontStyles_)
        .Field("materialPresetName", &StyledTextUI::materialPresetName_)
        .Field("colorGradientPreset", &StyledTextUI::colorGradientPreset_);
}

namespace {
// Registers the type during static initialisation; the comma expression only supplies a value to
// store.
[[maybe_unused]] const bool kRegistered = (RegisterStyledTextTypes(), true);
}  // namespace

}  // namespace engine
