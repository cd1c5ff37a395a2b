/*
 * Keeps a fixed set of text rows and moves the words through them instead of making new ones.
 * Build must come first, as it fills the handles that Post writes through. Post then copies each
 * message one row up, puts the new one in the last row and restarts that row's fade.
 */
#include "examples/sample_game/module/hud_chat.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "examples/sample_game/module/hud_widgets.h"
#include "ui/emoji_text.h"
#include "ui/tween_alpha.h"

namespace sample {

namespace {

constexpr float kWidth = 620;
constexpr float kLineHeight = 28;
constexpr int kFontSize = 20;

orvane::EmojiText& MakeLine(engine::SceneObject& panel, int row, const std::string& text) {
    engine::SceneObject& box =
        MakeBox("Line " + std::to_string(row), &panel,
                TopLeft(12, 8 + kLineHeight * static_cast<float>(row), kWidth - 24, kLineHeight));
    auto* line = box.AddComponent<orvane::EmojiText>();
    line->setFontSize(kFontSize);
    line->setAlignment(engine::TextAnchor::MiddleLeft);
    line->setText(text);
    return *line;
}

}  // namespace

void HudChat::Build(engine::SceneObject& canvas) {
    // One row more than kLines, for the welcome line: 16 + 28 * 5 = 156, with 8 left above and
    // below.
    const float height = 16 + kLineHeight * (kLines + 1);
    engine::Image& panel = MakePanel("Chat", canvas, {{0, 0}, {0, 0}, {kMargin, kMargin}, {kWidth, height}},
                                     engine::Color(0, 0, 0, 0.45f));
    orvane::EmojiText& welcome = MakeLine(panel.sceneObject(), 0, "欢迎 welcome [1][25] <a href=7>news</a>");
    welcome.setColor(engine::Color(1.0f, 0.9f, 0.55f));
    welcome.RegisterHref([](const std::string& link) { engine::Log::Info("Launcher: open news " + link); });
    for (int row = 0; row < kLines; ++row) {
        orvane::EmojiText& line = MakeLine(panel.sceneObject(), row + 1, "");
        line.setRaycastTarget(false);
        lines_[static_cast<std::size_t>(row)] = engine::Handle<orvane::EmojiText>(&line);
    }
}

void HudChat::Post(const std::string& message) {
    // Top row first, so each row takes the text below it before that is overwritten; from the
    // bottom up, one text would spread to every row.
    for (std::size_t row = 0; row + 1 < lines_.size(); ++row) {
        if (lines_[row] && lines_[row + 1]) lines_[row]->setText(lines_[row + 1]->text());
    }
    orvane::EmojiText* newest = lines_.back().get();
    if (!newest) return;
    newest->setText(message);
    if (orvane::TweenAlpha* fade = orvane::TweenAlpha::Begin(newest->sceneObject(), 0.4f, 1.0f)) {
        // The row is reused and may still be opaque from its last message, so the fade must start
        // from 0.
        fade->from = 0.0f;
        fade->ResetToBeginning();
    }
}

}  // namespace sample
