/*
 * Turns text with link and emoji markup into a mesh with clickable labels. Marking the vertices
 * dirty strips the link markup, records each label's vertex range and builds a second text in
 * which bracketed runs are two placeholders. The mesh build lays that text out, puts atlas squares
 * over the known codes and then derives the links' hit boxes, which clicks are tested against. Two
 * index tables carry a position from the output text to the laid-out text and on to the mesh, so
 * they must be refreshed in that order.
 */
#include "ui/emoji_text.h"

#include <algorithm>
#include <optional>

#include "engine/assets/bundle.h"
#include "engine/base/utf8.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/package.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace orvane {

using engine::UIVertex;
using engine::Vector2;

namespace {

// What every emoji text shares. Never destroyed: a material outliving the engine at exit must not be torn
// down after the device it was drawn on.
struct SharedEmoji {
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::TextAsset> content;
    // Unset means not parsed yet, which differs from a parsed table without rows.
    std::optional<std::unordered_map<std::string, EmojiInfo>> index;
    std::string textBuilder;
    std::string textWithOutHrefBuilder;
    std::u32string codePoints;  // scratch for the matchers
};

SharedEmoji& Shared() {
    static SharedEmoji* shared = new SharedEmoji;
    return *shared;
}

constexpr std::u32string_view kLinkOpen = U"<a href=";
constexpr std::u32string_view kLinkClose = U"</a>";
constexpr const char* kEmojiResource = "emoji/emoji";

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t c : codePoints)
        engine::AppendUtf8(out, c);
    return out;
}

// Returns the shared buffer, so the reference holds only until the next call: finish with one
// decoded text before decoding another. Positions in it are code points, not bytes.
const std::u32string& Decode(std::string_view text) {
    std::u32string& codePoints = Shared().codePoints;
    codePoints.clear();
    for (std::size_t pos = 0; pos < text.size();)
        codePoints.push_back(engine::DecodeUtf8At(text, pos));
    return codePoints;
}

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || EmojiText::isSingleNum(c);
}

// The end (one past the "]") of a bracketed run of ASCII letters and digits starting at `at`, or 0.
std::size_t BracketedRunEnd(const std::u32string& t, std::size_t at) {
    if (t[at] != U'[') return 0;
    std::size_t j = at + 1;
    while (j < t.size() && IsAsciiLetterOrDigit(t[j]))
        ++j;
    // "[ab]" at 0 gives 4, while "[]", "[a b]" and an unclosed "[ab" give 0. A real end is at
    // least `at` + 3, so 0 cannot be mistaken for one.
    return j > at + 1 && j < t.size() && t[j] == U']' ? j + 1 : 0;
}

// Runs the scope's end even when the layout throws.
class ScopeExit {
  public:
    explicit ScopeExit(std::function<void()> done) : done_(std::move(done)) {}
    // A destructor must not throw, so neither may the function given here: an exception from it
    // would end the program.
    ~ScopeExit() { done_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    std::function<void()> done_;
};

}  // namespace

EmojiText::EmojiText() = default;
EmojiText::~EmojiText() = default;

std::string EmojiText::LoadEmojiAB(const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle) return "emoji no found";
    SharedEmoji& shared = Shared();
    // Either asset already held counts as loaded, so UnloadEmoji has to come before taking another
    // bundle.
    if (shared.material || shared.content) return "";
    for (const std::string& entry : bundle->EntryNames()) {
        const auto file = engine::ClassifyResourceFile(entry);
        if (!file) continue;
        if (file->kind == engine::ResourceKind::Material) {
            if (auto material = bundle->Load<engine::Material>(file->path))
                shared.material = std::move(material);
        } else if (file->kind == engine::ResourceKind::Text) {
            if (auto content = bundle->Load<engine::TextAsset>(file->path))
                shared.content = std::move(content);
        }
    }
    std::string message;
    if (!shared.material) message += "no emojiMat";
    if (!shared.content) message += "no emojiContent";
    return message;
}

void EmojiText::UnloadEmoji() {
    SharedEmoji& shared = Shared();
    shared.material.reset();
    shared.content.reset();
    // The index goes with its table: PrepareEmoji parses only when it is unset, and old codes
    // would otherwise outlive the content.
    shared.index.reset();
}

const std::shared_ptr<engine::Material>& EmojiText::emojiMat() {
    return Shared().material;
}

const std::shared_ptr<engine::TextAsset>& EmojiText::emojiContent() {
    return Shared().content;
}

const std::unordered_map<std::string, EmojiInfo>* EmojiText::EmojiIndex() {
    const auto& index = Shared().index;
    return index ? &*index : nullptr;
}

void EmojiText::RegisterHref(std::function<void(const std::string&)> callback) {
    onHrefClick = std::move(callback);
}

// ---- Matching

const std::vector<HrefInfoMatch>& EmojiText::MatchHrefInfo(std::string_view text) {
    HrefInfoList.clear();
    const std::u32string& t = Decode(text);
    const std::size_t length = t.size();
    for (std::size_t i = 0; i < length;) {
        if (t[i] == U'<' && i + 1 < length && t[i + 1] == U'a' && i + 8 <= length &&
            std::u32string_view(t).substr(i, 8) == kLinkOpen) {
            std::size_t n = 0;
            while (i + 8 + n < length && isSingleNum(t[i + 8 + n]))
                ++n;
            // The closing tag is looked for from two characters after "<a href=", whatever the digits.
            std::optional<std::size_t> close;
            for (std::size_t k = 0; i + 10 + k < length; ++k) {
                const std::size_t j = i + 10 + k;
                if (t[j] == U'<' && i + k + 14 <= length &&
                    std::u32string_view(t).substr(j, 4) == kLinkClose) {
                    close = k;
                    break;
                }
            }
            // "</a>" straight after the digits would be a label of length -1: no link.
            if (close && *close + 1 >= n) {
                // For "<a href=12>shop</a>" at 0, `n` is 2 and "</a>" stands at 15, so `k` is 5.
                // The label then starts at 0 + 2 + 9 = 11 and has 5 + 1 - 2 = 4 code points, and
                // the whole markup is 5 + 14 = 19 long.
                const std::size_t k = *close;
                HrefInfoMatch match;
                match.Index = static_cast<int>(i);
                match.HrefIdx = Encode(std::u32string_view(t).substr(i + 8, n));
                const std::u32string_view label = std::u32string_view(t).substr(i + n + 9, k + 1 - n);
                match.Value = Encode(label);
                match.Length = static_cast<int>(label.size());
                match.Strlen = static_cast<int>(k + 14);
                HrefInfoList.push_back(std::move(match));
                // Resumes after the closing tag, so matches come in ascending order and do not
                // overlap. RemoveLinks walks forward once and depends on that.
                i = i + 10 + k + 4;
                continue;
            }
        }
        ++i;
    }
    return HrefInfoList;
}

namespace {

// The text with each link's markup replaced by its label, built in `builder`; with `links`, each label's
// vertex range (4 per code point of the result) is recorded there.
std::string RemoveLinks(std::string_view text, const std::vector<HrefInfoMatch>& matches,
                        std::string& builder, std::vector<HrefInfo>* links) {
    builder.clear();
    // Matches count code points but copying needs bytes, so `cursor` and `bytes` mark the same
    // place in `text` and must move together. `builderLength` counts code points of the result,
    // where the labels' vertex ranges are measured.
    std::size_t builderLength = 0;  // code points
    std::size_t cursor = 0;         // code points of `text`
    std::size_t bytes = 0;          // the byte where `cursor` starts
    auto copyUpTo = [&](std::size_t end) {
        while (cursor < end && bytes < text.size()) {
            const std::size_t from = bytes;
            engine::DecodeUtf8At(text, bytes);
            builder.append(text.substr(from, bytes - from));
            ++cursor;
            ++builderLength;
        }
    };
    auto skipTo = [&](std::size_t end) {
        while (cursor < end && bytes < text.size()) {
            engine::DecodeUtf8At(text, bytes);
            ++cursor;
        }
    };
    for (const HrefInfoMatch& match : matches) {
        copyUpTo(static_cast<std::size_t>(match.Index));
        if (links) {
            HrefInfo link;
            // In "Hi <a href=12>shop</a>" the label starts at code point 3 of the result, giving
            // vertices 12 to 4 * (3 + 4) - 1 = 27.
            link.startIndex = static_cast<int>(4 * builderLength);
            link.endIndex =
                static_cast<int>(4 * (builderLength + static_cast<std::size_t>(match.Length))) - 1;
            link.name = match.HrefIdx;
            links->push_back(std::move(link));
        }
        builder += match.Value;
        builderLength += static_cast<std::size_t>(match.Length);
        skipTo(static_cast<std::size_t>(match.Index + match.Strlen));
    }
    builder.append(text.substr(std::min(bytes, text.size())));
    // The caller gets a copy, so the next call may overwrite the shared builder.
    return builder;
}

}  // namespace

std::string EmojiText::GetOutputText(std::string_view text) {
    for (HrefInfo& link : m_HrefInfos)
        link.Dispose();
    // RemoveLinks appends to this list, so links of the previous text must be gone first. The new
    // ones have no boxes until the next mesh build.
    m_HrefInfos.clear();
    MatchHrefInfo(text);
    return RemoveLinks(text, HrefInfoList, Shared().textBuilder, &m_HrefInfos);
}

// Overwrites HrefInfoList but not m_HrefInfos, so measuring a text does not drop the hit boxes of
// the one on screen.
std::string EmojiText::GetTextWithOutHref(std::string_view text) {
    MatchHrefInfo(text);
    return RemoveLinks(text, HrefInfoList, Shared().textWithOutHrefBuilder, nullptr);
}

const std::vector<EmojiInfoMatch>& EmojiText::MatchEmojiInfo(std::string_view text) {
    EmojiInfoList.clear();
    const std::u32string& t = Decode(text);
    const auto length = static_cast<std::ptrdiff_t>(t.size());
    // The length is signed so that `length - 2` goes negative for texts under two code points and
    // the loop does not run; an unsigned value would wrap. "[12]" and "[7]" match, "[123]" does
    // not.
    for (std::ptrdiff_t a = 0; a < length - 2;) {
        if (t[a] == U'[' && isSingleNum(t[a + 1])) {
            if (a + 1 < length - 2 && isSingleNum(t[a + 2]) && t[a + 3] == U']') {
                EmojiInfoList.push_back(
                    {Encode(std::u32string_view(t).substr(a, 4)), 4, static_cast<int>(a)});
                a += 4;
                continue;
            }
            if (t[a + 2] == U']') {
                EmojiInfoList.push_back(
                    {Encode(std::u32string_view(t).substr(a, 3)), 3, static_cast<int>(a)});
                a += 3;
                continue;
            }
        }
        ++a;
    }
    return EmojiInfoList;
}

void EmojiText::HrefInfosIndexAdjust(int imgIndex) {
    for (HrefInfo& link : m_HrefInfos) {
        // Eight vertices are two code points. Both ends move together, which keeps the label's
        // length, and a link starting exactly at `imgIndex` stays put.
        if (link.startIndex > imgIndex) {
            link.startIndex -= 8;
            link.endIndex -= 8;
        }
    }
}

// ---- Text, layout text and sizes

void EmojiText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    // The output text comes first, because RefreshEmojiText decodes it to build the placeholders
    // and the index table.
    m_OutputText = GetOutputText(text());
    RefreshEmojiText();
}

void EmojiText::RefreshEmojiText() {
    const std::u32string& t = Decode(m_OutputText);
    emojiText_.clear();
    // "a[12]b" becomes "a%%b" with the table 0, 1, 3, 3, 3, 3, 4: the "[" maps to the first
    // placeholder, the rest of the code to just after the pair. The extra last entry lets a range
    // end at the end of the text.
    layoutIndexOf_.assign(t.size() + 1, 0);
    int laidOut = 0;
    for (std::size_t i = 0; i < t.size();) {
        if (const std::size_t end = BracketedRunEnd(t, i)) {
            emojiText_ += "%%";
            layoutIndexOf_[i] = laidOut;
            for (std::size_t inner = i + 1; inner < end; ++inner)
                layoutIndexOf_[inner] = laidOut + 2;
            laidOut += 2;
            i = end;
            continue;
        }
        engine::AppendUtf8(emojiText_, t[i]);
        layoutIndexOf_[i++] = laidOut++;
    }
    layoutIndexOf_[t.size()] = laidOut;
}

float EmojiText::preferredWidth() const {
    // Measuring writes to the match list and the layout generator, hence the cast; the output text
    // and its links stay as they are.
    auto& self = const_cast<EmojiText&>(*this);
    return self.cachedTextGeneratorForLayout().GetPreferredWidth(self.GetTextWithOutHref(text()),
                                                                 GetGenerationSettings(Vector2::zero()));
}

float EmojiText::preferredHeight() const {
    auto& self = const_cast<EmojiText&>(*this);
    // Height depends on where lines wrap, so it is measured at the current width.
    return self.cachedTextGeneratorForLayout().GetPreferredHeight(
        self.GetTextWithOutHref(text()), GetGenerationSettings({GetPixelAdjustedRect().width, 0.0f}));
}

const engine::Texture* EmojiText::mainTexture() const {
    if (!material()) return nullptr;
    return activeFont().texture().get();
}

// ---- Mesh

bool EmojiText::PrepareEmoji() {
    SharedEmoji& shared = Shared();
    if (shared.material && !material()) setMaterial(shared.material);
    if (engine::Application::isAuthoringEnvironment()) {
        // While authoring, screens show their emoji without game code having loaded the bundle.
        if (!shared.content) shared.content = engine::Package::Load<engine::TextAsset>(kEmojiResource);
        if (!material()) {
            shared.material = engine::Package::Load<engine::Material>(kEmojiResource);
            setMaterial(shared.material);
        }
    }
    if (!shared.content || !material()) return false;
    // Parsed once for all texts. FindEmojiGlyphs dereferences the index unchecked, so true may be
    // returned only with it set.
    if (!shared.index) shared.index = ReadEmojiTable(shared.content->text());  // a bad table throws: no index
    return true;
}

void EmojiText::FindEmojiGlyphs() {
    emojiAt_.clear();
    // With rich text off no emoji is placed, but the layout still contains the "%%" pairs and they
    // are drawn as glyphs.
    if (!supportRichText()) return;
    const auto& index = *Shared().index;
    for (const EmojiInfoMatch& match : MatchEmojiInfo(m_OutputText)) {
        // A code missing from the table is passed over and shows as "%%".
        const auto found = index.find(match.Value);
        if (found != index.end())
            emojiAt_.emplace_back(layoutIndexOf_[static_cast<std::size_t>(match.Index)], found->second);
    }
}

void EmojiText::FillMesh(engine::VertexStream& stream) {
    const bool emoji = PrepareEmoji();
    // Without the atlas there is nothing to put over placeholders: the codes stay as written.
    layoutHasPlaceholders_ = emoji;
    if (emoji)
        FindEmojiGlyphs();
    else
        emojiAt_.clear();

    engine::TextGenerator& generator = cachedTextGenerator();
    {
        setFontTextureRebuiltCallbackEnabled(
            false);  // our own layout copes with an atlas that grows under it
        ScopeExit reenable([this] { setFontTextureRebuiltCallbackEnabled(true); });
        generator.Populate(emoji ? emojiText_ : m_OutputText,
                           GetGenerationSettings(rectTransform().rect().size()));
    }
    const auto verts = generator.verts();
    stream.Clear();
    // One entry more than there are glyphs, so that the end of the text has a vertex index too;
    // with no glyphs that single entry is 0.
    streamVertexOf_.assign(verts.size() / 4 + 1, 0);
    if (!verts.empty()) {
        const float unitsPerPixel = 1.0f / pixelsPerUnit();
        // Whole pixels for the whole block: shift it so that its first vertex lands on one.
        const Vector2 first(verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel);
        EmitGlyphs(stream, verts, PixelAdjustPoint(first) - first, unitsPerPixel);
    }
    BuildHitBoxes(stream);
}

void EmojiText::EmitGlyphs(engine::VertexStream& stream, std::span<const UIVertex> verts, Vector2 offset,
                           float unitsPerPixel) {
    const std::size_t glyphs = verts.size() / 4;
    int emitted = 0;
    auto next = emojiAt_.begin();
    for (std::size_t g = 0; g < glyphs;) {
        // Emoji are in text order and so are the glyphs, so one forward pass over both lists pairs
        // them up.
        while (next != emojiAt_.end() && next->first < static_cast<int>(g))
            ++next;
        // The generator may return fewer glyphs than the text has. A pair cut after its first
        // placeholder is drawn as a plain glyph, since the emoji needs eight vertices to read
        // from.
        if (next != emojiAt_.end() && next->first == static_cast<int>(g) && g + 1 < glyphs) {
            // Both placeholder glyphs make way for one emoji square.
            EmitEmoji(stream, verts.subspan(4 * g).first<8>(), next->second, offset, unitsPerPixel);
            // For "a[12]b" the table becomes 0, 4, 8, 8, 12: the second placeholder points past
            // the square, where "b" begins.
            streamVertexOf_[g] = emitted;
            streamVertexOf_[g + 1] = emitted + 4;
            emitted += 4;
            g += 2;
            continue;
        }
        for (std::size_t c = 0; c < 4; ++c) {
            UIVertex& v = m_TempVerts[c] = verts[4 * g + c];
            v.position.x = v.position.x * unitsPerPixel + offset.x;
            v.position.y = v.position.y * unitsPerPixel + offset.y;
        }
        stream.AddUIVertexQuad(m_TempVerts);
        streamVertexOf_[g] = emitted;
        emitted += 4;
        ++g;
    }
    streamVertexOf_[glyphs] = emitted;
}

void EmojiText::EmitEmoji(engine::VertexStream& stream, std::span<const UIVertex, 8> placeholders,
                          const EmojiInfo& info, Vector2 offset, float unitsPerPixel) {
    const UIVertex& tl = placeholders[0];
    const UIVertex& tr = placeholders[1];
    const UIVertex& br = placeholders[2];
    const UIVertex& bl = placeholders[3];
    const float w = tr.position.x - tl.position.x;
    const float h = tr.position.y - br.position.y;
    // With a first placeholder 10 wide and 12 high, `side` is 2 * 10 * 0.7 = 14 and `d` is 1. The
    // square then runs from 4.2 to 18.2 right of the placeholder's left edge, and reaches 1 above
    // and 1 below it.
    const float side = 2.0f * w * ICON_SCALE_OF_DOUBLE_SYMBOLE;
    const float d = 0.5f * (side - h);
    // A square of `side`, 0.3 of a side right of the first placeholder, centred on it vertically.
    const std::array<std::pair<const UIVertex*, Vector2>, 4> corners = {{
        {&bl, {0.3f * side, -d}},
        {&br, {1.3f * side - w, -d}},
        {&tr, {1.3f * side - w, d}},
        {&tl, {0.3f * side, d}},
    }};
    // Inset by a 64th of the square so that filtering does not bleed in the neighbouring emoji.
    const float e = info.size * 0.03125f * 0.5f;
    const std::array<Vector2, 4> uv = {{{info.x + e, info.y + e},
                                        {info.x + info.size - e, info.y + e},
                                        {info.x + info.size - e, info.y + info.size - e},
                                        {info.x + e, info.y + info.size - e}}};
    for (std::size_t c = 0; c < 4; ++c) {
        // Starting from a copy keeps the placeholder's other vertex attributes; just the position
        // and `uv1` are replaced.
        UIVertex& v = m_TempVerts[c] = *corners[c].first;
        v.position.x = (v.position.x + corners[c].second.x) * unitsPerPixel + offset.x;
        v.position.y = (v.position.y + corners[c].second.y) * unitsPerPixel + offset.y;
        v.uv1 = uv[c];
    }
    stream.AddUIVertexQuad(m_TempVerts);
}

void EmojiText::BuildHitBoxes(const engine::VertexStream& stream) {
    const auto verts = stream.vertices();
    const int count = static_cast<int>(verts.size());
    // A mesh may be built before the text was ever marked dirty. The refresh leaves at least one
    // entry, so the size minus one below cannot wrap.
    if (layoutIndexOf_.empty()) RefreshEmojiText();
    const auto outputLength = static_cast<int>(layoutIndexOf_.size() - 1);
    // Output-text code point → first vertex in the mesh, through the laid-out text.
    auto vertexOf = [&](int outputIndex) {
        // Both bounds are needed: HrefInfosIndexAdjust can move a link out of the text, and the
        // layout may have produced fewer glyphs than the text has code points. Without
        // placeholders the output text itself was laid out, so its index is used directly.
        outputIndex = std::clamp(outputIndex, 0, outputLength);
        const int laidOut =
            layoutHasPlaceholders_ ? layoutIndexOf_[static_cast<std::size_t>(outputIndex)] : outputIndex;
        return streamVertexOf_[std::min(static_cast<std::size_t>(laidOut), streamVertexOf_.size() - 1)];
    };
    for (HrefInfo& link : m_HrefInfos) {
        link.boxes.clear();
        if (link.startIndex < 0) continue;
        const int start = vertexOf(link.startIndex / 4);
        // A range of 12 to 27 looks up code points 3 and 7, then steps back one vertex from the
        // second.
        const int end = vertexOf((link.endIndex + 1) / 4) - 1;  // the last vertex, which the walk stops at
        // The label has no vertices in this mesh, so it gets no box and cannot be clicked.
        if (start >= count) continue;
        Vector2 min(verts[start].position.x, verts[start].position.y);
        Vector2 max = min;
        for (int i = start; i < end && i < count; ++i) {
            const Vector2 p(verts[i].position.x, verts[i].position.y);
            // A vertex left of the whole current box marks a new line: a label covering x 200 to
            // 260 that goes on at x 0 closes its first box and starts the next at 0.
            if (p.x < min.x) {
                // The label wrapped: the next line gets a box of its own.
                link.boxes.push_back(engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y));
                min = max = p;
            } else {
                min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
                max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
            }
        }
        // The walk closes a box only on a wrap, so the last line's box is added here.
        link.boxes.push_back(engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y));
    }
}

// ---- Clicks

void EmojiText::OnClick(engine::PointerEventData& data) {
    // Hit boxes are in the text's local space, so the screen position is converted first; without
    // a result the click is passed on.
    const auto local = engine::rect_utility::ScreenPointToLocalPointInRectangle(
        rectTransform(), data.position, data.pressEventCamera);
    if (local) {
        for (const HrefInfo& link : m_HrefInfos) {
            for (const engine::Rect& box : link.boxes) {
                if (!box.Contains(*local)) continue;
                if (onHrefClick) onHrefClick(link.name);
                engine::Log::Info("点击了:" + link.name, this);
                // A click on a label ends here, even with no callback registered; objects below do
                // not see it.
                return;
            }
        }
    }
    PassClickThrough(data);
}

bool EmojiText::PassClickThrough(engine::PointerEventData& data) {
    // Emoji texts over each other pass one click down the stack: each skips the texts already on the way,
    // so that the click goes down once and never back up.
    static std::vector<const engine::SceneObject*> passing;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    // The list is shared by nested calls: when this text hands the click to another emoji text,
    // that one's OnClick comes back here and skips this object. The scope exit removes the entry
    // on every way out, keeping the list balanced.
    passing.push_back(&sceneObject());
    ScopeExit done([] { passing.pop_back(); });
    const engine::SceneObject* current = data.pointerCurrentRaycast.gameObject.get();
    for (const engine::RaycastResult& hit : events->RaycastAll(data.position)) {
        engine::SceneObject* object = hit.gameObject.get();
        if (!object || object == current ||
            std::find(passing.begin(), passing.end(), object) != passing.end())
            continue;
        // The first object that handles the click ends the walk; those further down are not asked.
        if (engine::execute_events::Execute<engine::PointerClickHandler>(
                object, [&](engine::PointerClickHandler& handler) { handler.OnClick(data); }))
            return true;
    }
    return false;
}

void EmojiText::OnDestroyed() {
    EmojiInfoList.clear();
    HrefInfoList.clear();
    for (HrefInfo& link : m_HrefInfos)
        link.Dispose();
    m_HrefInfos.clear();
    // Also releases whatever the callback captured.
    onHrefClick = nullptr;
    Text::OnDestroyed();
}

}  // namespace orvane
