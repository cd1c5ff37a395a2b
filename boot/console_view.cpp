/*
 * Shows captured log entries as coloured lines in a scrolling text. OnCreate starts the capture,
 * and OnFrame compares its running count with the count last shown. Only when they differ does
 * Show rebuild the whole text, passing each entry through Line.
 */
#include "boot/console_view.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace orvane {
namespace {

// The comma expression registers the type while static objects are initialised; the constant
// exists only to make that happen.
[[maybe_unused]] const bool kRegistered =
    (engine::TypeRegistry::Instance().Register<ConsoleView>("ConsoleView"), true);

const char* ColourOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "#e6e6e6";
        case engine::LogLevel::Warning:
            return "#ffd24d";
        case engine::LogLevel::Error:
        case engine::LogLevel::Exception:
            break;
    }
    return "#ff6666";
}

// The longest prefix of at most `limit` bytes that does not end inside a character.
std::string_view CutAtCharacter(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    // UTF-8 continuation bytes have 10 as their top bits. Cutting "aé" (3 bytes) at 2 would split
    // the é, so end steps back to 1.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

template <typename T>
T* ComponentAt(const engine::SceneObject& root, const char* path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? found->sceneObject().GetComponent<T>() : nullptr;
}

}  // namespace

std::string ConsoleView::Line(const engine::LogEntry& entry) {
    // Cut before any markup is added, so the limit counts logged bytes only and the closing tag
    // always survives.
    const std::string_view text = CutAtCharacter(entry.text, kLineLength);
    std::string line = std::string("<color=") + ColourOf(entry.level) + ">";
    for (const char c : text) {
        line += c;
        // A zero-width space after every "<" keeps a logged tag from styling what follows it.
        if (c == '<') line += "\u200B";
    }
    if (text.size() < entry.text.size()) line += "…";
    return line + "</color>";
}

void ConsoleView::OnCreate() {
    capture_ = std::make_unique<engine::LogCapture>(kLines);
}

void ConsoleView::OnFrame() {
    if (capture_ && capture_->recorded() != shown_) Show();
}

void ConsoleView::Show() {
    // Recorded before the text is looked up, so a missing text is not searched for again until
    // another entry arrives.
    shown_ = capture_->recorded();
    engine::Text* text = ComponentAt<engine::Text>(sceneObject(), kTextPath);
    if (text == nullptr) return;
    std::string lines;
    for (const engine::LogEntry& entry : capture_->entries()) {
        if (!lines.empty()) lines += '\n';
        lines += Line(entry);
    }
    text->setText(std::move(lines));
    engine::UIRect& rect = engine::RectOf(text->sceneObject());
    // The height comes from the new text, so it is set after setText and before the scroll
    // position.
    rect.SetSizeWithCurrentAnchors(engine::UIRect::Axis::Vertical, text->preferredHeight());
    if (engine::ScrollRect* scroll = ComponentAt<engine::ScrollRect>(sceneObject(), kScrollPath))
        scroll->setVerticalNormalizedPosition(0);
}

}  // namespace orvane
