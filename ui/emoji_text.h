#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_vertex.h"
#include "ui/emoji_table.h"

namespace engine {
class Bundle;
class Material;
class TextAsset;
}  // namespace engine

namespace orvane {

// An emoji code found in the output text: the code with its brackets, its length (3 or 4) and where its
// "[" stands (code points).
struct EmojiInfoMatch {
    std::string Value;
    int Length = 0;
    int Index = 0;
};

// A link found in a text: where its "<a href=" starts, the digits after it, the label, the label's length
// and the length of the whole markup through "</a>" (code points).
struct HrefInfoMatch {
    int Index = 0;
    std::string HrefIdx;
    std::string Value;
    int Length = 0;
    int Strlen = 0;
};

// A link of the output text: its label's vertices (4 per code point of the output text, first and last),
// the digits a click reports, and its hit boxes in the text's local space (one per line the label covers).
class HrefInfo {
  public:
    int startIndex = 0;
    int endIndex = 0;
    std::string name;
    std::vector<engine::Rect> boxes;

    void Dispose() { boxes.clear(); }
};

// Text with emoji and clickable links. Two kinds of markup are special:
//   "[7]", "[12]"               an emoji code: one or two digits in brackets, drawn as a square from the
//                               shared emoji atlas over two placeholder glyphs
//   "<a href=12>shop</a>"       a link: the markup goes, the label stays, and a click on the label calls the
//                               registered callback with the digits ("12")
// Any other bracketed run of ASCII letters and digits is drawn as the two placeholders "%%". The atlas (a
// material) and the table of codes (a text asset) are shared by every instance and loaded once by game code
// with LoadEmojiAB; without them the text draws plainly, codes as written.
class EmojiText : public engine::Text, public engine::PointerClickHandler {
  public:
    static constexpr float ICON_SCALE_OF_DOUBLE_SYMBOLE = 0.7f;
    static constexpr bool EMOJI_LARGE = true;

    EmojiText();
    ~EmojiText() override;

    // Takes the shared emoji material and table from a bundle, once: every asset of the bundle is loaded, the
    // last material and the last text asset win. Returns what to log: "emoji no found" for no bundle, empty
    // when loaded (or when already loaded: nothing is loaded again), else "no emojiMat" and/or
    // "no emojiContent" for what the bundle lacks.
    static std::string LoadEmojiAB(const std::shared_ptr<engine::Bundle>& bundle);
    // Forgets the shared material, table and parsed codes, so that the next LoadEmojiAB loads again (for a
    // game that unloads its bundles, and for tests).
    static void UnloadEmoji();
    static const std::shared_ptr<engine::Material>& emojiMat();
    static const std::shared_ptr<engine::TextAsset>& emojiContent();
    // The parsed table; null until the first mesh build that had a table.
    static const std::unordered_map<std::string, EmojiInfo>* EmojiIndex();

    // Replaces the link callback.
    void RegisterHref(std::function<void(const std::string&)> callback);

    // What is laid out and drawn: the output text with every bracketed run of ASCII letters and digits
    // replaced by "%%".
    const std::string& emojiText() const { return emojiText_; }
    // The text with link markup removed; also rebuilds the links of this text (m_HrefInfos).
    virtual std::string GetOutputText(std::string_view text);
    // The same removal, leaving the links alone.
    std::string GetTextWithOutHref(std::string_view text);
    // The links of a text, in order. A "<a href=" without a later "</a>", or with "</a>" straight after its
    // digits, is no link and stays as written.
    const std::vector<HrefInfoMatch>& MatchHrefInfo(std::string_view text);
    // The emoji codes of a text, in order.
    const std::vector<EmojiInfoMatch>& MatchEmojiInfo(std::string_view text);
    // Moves the links after a character position 8 vertices back (for game code that removed a code).
    void HrefInfosIndexAdjust(int imgIndex);
    static bool isSingleNum(char32_t c) { return c >= U'0' && c <= U'9'; }

    const std::string& outputText() const { return m_OutputText; }
    const std::vector<HrefInfo>& hrefInfos() const { return m_HrefInfos; }

    // Measured on the text without link markup, codes as written.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // Marks the mesh dirty and recomputes the output text and its links.
    void SetVerticesDirty() override;
    // With the emoji material, the material samples the font's glyphs as its main texture.
    const engine::Texture* mainTexture() const override;

    void OnClick(engine::PointerEventData& data) override;

  protected:
    const std::string& textForLayout() const override { return emojiText_; }
    void FillMesh(engine::VertexStream& stream) override;
    void OnDestroyed() override;

  private:
    // Takes the shared material, and in the authoring environment the packaged atlas; true when the emoji
    // can be drawn (table and material present).
    bool PrepareEmoji();
    // The output text with placeholders, and where each of its code points went in it.
    void RefreshEmojiText();
    void FindEmojiGlyphs();
    void EmitGlyphs(engine::VertexStream& stream, std::span<const engine::UIVertex> verts,
                    engine::Vector2 offset, float unitsPerPixel);
    void EmitEmoji(engine::VertexStream& stream, std::span<const engine::UIVertex, 8> placeholders,
                   const EmojiInfo& info, engine::Vector2 offset, float unitsPerPixel);
    void BuildHitBoxes(const engine::VertexStream& stream);
    bool PassClickThrough(engine::PointerEventData& data);

    std::function<void(const std::string&)> onHrefClick;
    std::vector<HrefInfoMatch> HrefInfoList;
    std::vector<EmojiInfoMatch> EmojiInfoList;
    std::array<engine::UIVertex, 4> m_TempVerts;
    std::string m_OutputText;
    std::vector<HrefInfo> m_HrefInfos;

    std::string emojiText_;
    bool layoutHasPlaceholders_ = true;  // whether the last mesh laid out emojiText_ or the output text
    std::vector<int> layoutIndexOf_;   // output-text code point → emojiText_ code point (one past: the end)
    std::vector<int> streamVertexOf_;  // laid-out code point → its first vertex in the built mesh
    // Laid-out code point of a first placeholder → its emoji, in text order (kept between builds: no
    // allocation once it has its size).
    std::vector<std::pair<int, EmojiInfo>> emojiAt_;
};

}  // namespace orvane
