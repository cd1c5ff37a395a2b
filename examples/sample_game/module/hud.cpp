#include "examples/sample_game/module/hud.h"

#include <string>

#include "boot/directroy_helper.h"
#include "boot/log.h"
#include "engine/assets/bundle.h"
#include "engine/assets/packaged_file_request.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_rect.h"
#include "examples/sample_game/module/hud_widgets.h"
#include "examples/sample_game/module/world.h"
#include "ui/emoji_text.h"
#include "ui/tween_alpha.h"
#include "ui/tween_position.h"

namespace sample {

namespace {

// How long the panels take to slide in.
constexpr float kSlideSeconds = 0.6f;

}  // namespace

Hud::Hud() = default;
Hud::~Hud() = default;

void Hud::Build(const World& world, const Battle& battle) {
    LoadEmoji();
    // The game's own screen is up: the debug console steps aside so that it neither covers the HUD nor
    // takes its touches (logging goes on as before).
    if (engine::SceneObject* console = orvane::LOG::Console().get()) console->SetActive(false);
    engine::SceneObject& canvas = MakeCanvas();
    score_.Build(MakeSlider(canvas, "Score Slider", {-400, 0}, 0.0f), battle.teamCount());
    looks_.Build(MakeSlider(canvas, "Looks Slider", {300, 0}, 0.15f), world.effects());
    units_.Build(MakeSlider(canvas, "Units Slider", {400, 0}, 0.3f));
    chart_.Build(MakeSlider(canvas, "Chart Slider", {400, 0}, 0.45f), battle);
    chat_.Build(MakeSlider(canvas, "Chat Slider", {0, -300}, 0.6f));
    numbers_.Build(world.camera());
}

void Hud::Update(const Battle& battle) {
    numbers_.Show(battle);
    const int32_t leader = score_.Update(battle);
    chart_.Update(battle);
    units_.Update(battle);
    commentary_.Update(battle, leader, chat_);
}

// The atlas is read off the main thread like any packaged file, but start-up waits for it: whether the
// first frames show the emoji must not depend on how fast a thread ran, or two runs would differ.
void Hud::LoadEmoji() {
    engine::PackagedFileRequest request(orvane::DirectroyHelper::MakeStreamingPath("emoji/emoji"));
    request.Send();
    request.Wait();
    if (!request.error().empty()) {
        engine::Log::Warning("Launcher: no emoji atlas (" + request.error() + ")");
        return;
    }
    const std::string problem =
        orvane::EmojiText::LoadEmojiAB(engine::Bundle::LoadFromMemory(request.TakeData(), "emoji/emoji"));
    if (!problem.empty()) engine::Log::Warning("Launcher: " + problem);
}

engine::SceneObject& Hud::MakeCanvas() {
    engine::SceneObject* canvas = engine::SceneObject::Create("HUD Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->setUIScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({kDesignWidth, kDesignHeight});
    scaler->setMatchWidthOrHeight(0.5f);
    engine::RectOf(*canvas);
    return *canvas;
}

// A stretched holder sits at the canvas's centre whatever the screen's size, so the slide ends where the
// panel's own layout puts it.
engine::SceneObject& Hud::MakeSlider(engine::SceneObject& canvas, const char* name, engine::Vector2 offset,
                                     float delay) {
    engine::SceneObject* slider = engine::SceneObject::Create(name);
    engine::UIRect& rect = engine::RectOf(*slider);
    rect.SetParent(&canvas.transform(), false);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});
    rect.setLocalPosition({offset.x, offset.y, 0});
    if (orvane::TweenPosition* slide = orvane::TweenPosition::Begin(*slider, kSlideSeconds, {0, 0, 0})) {
        slide->delay = delay;
        slide->method = orvane::UITweener::Method::EaseOut;
    }
    slider->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f);
    if (orvane::TweenAlpha* fade = orvane::TweenAlpha::Begin(*slider, kSlideSeconds, 1.0f))
        fade->delay = delay;
    return *slider;
}

}  // namespace sample
