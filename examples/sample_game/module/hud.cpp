#include "hud.h"

#include <string>
#include <utility>

#include "boot/directroy_helper.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packaged_file_request.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui/emoji_text.h"

namespace sample {

Hud::Hud() = default;
Hud::~Hud() = default;

void Hud::Build() {
    RequestEmoji();
}

void Hud::Update(const Battle&) {
    ShowWelcomeOnceLoaded();
}

// The emoji atlas ships among the packaged files, read off the main thread.
void Hud::RequestEmoji() {
    emojiRequest_ = std::make_unique<engine::PackagedFileRequest>(
        orvane::DirectroyHelper::MakeStreamingPath("emoji/emoji"));
    emojiRequest_->Send();
}

// Once the atlas is read: a line of text with two emoji and a link in the screen's top-right corner.
void Hud::ShowWelcomeOnceLoaded() {
    if (!emojiRequest_ || !emojiRequest_->isDone()) return;
    const std::unique_ptr<engine::PackagedFileRequest> request = std::move(emojiRequest_);
    if (!request->error().empty()) {
        engine::Log::Warning("Launcher: no emoji atlas (" + request->error() + ")");
        return;
    }
    const std::string problem =
        orvane::EmojiText::LoadEmojiAB(engine::Bundle::LoadFromMemory(request->TakeData(), "emoji/emoji"));
    if (!problem.empty()) engine::Log::Warning("Launcher: " + problem);
    engine::SceneObject* canvas = engine::SceneObject::Create("Welcome Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectOf(*canvas);
    engine::SceneObject* line = engine::SceneObject::Create("Welcome");
    engine::UIRect& rect = engine::RectOf(*line);
    rect.SetParent(&canvas->transform(), false);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.setPivot({1, 1});
    rect.setSizeDelta({320, 40});
    rect.setAnchoredPosition({-8, -8});
    auto* text = line->AddComponent<orvane::EmojiText>();
    text->setFontSize(18);
    text->setAlignment(engine::TextAnchor::UpperRight);
    text->setText("欢迎 welcome [1][25] <a href=7>news</a>");
    text->RegisterHref([](const std::string& link) { engine::Log::Info("Launcher: open news " + link); });
}

}  // namespace sample
