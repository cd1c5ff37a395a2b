/*
 * Builds a column of toggles from one table and turns the chosen row into on/off switches for
 * three post effects. Build makes the panel, puts the toggles in a helper group and gives the
 * group a callback, which passes the index of the toggle switched on to Apply. Row number, table
 * index and Look value are the same number, so their orders must match. Apply looks the effects up
 * through a handle at each change and does nothing but log when there are none.
 */
#include "examples/sample_game/module/hud_look_toggles.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "examples/sample_game/module/hud_widgets.h"
#include "posteffect/post.h"
#include "posteffect/post_effect_behaviour.h"
#include "ui/toggle_group_helper.h"

namespace sample {

namespace {

using PostEffect::Post;

constexpr float kWidth = 220;
constexpr float kTitleHeight = 34;
constexpr float kRowHeight = 44;
constexpr float kToggleHeight = 38;

struct LookSettings {
    const char* label;
    bool bloom;
    bool depthOfField;
    bool grayscale;
};

// kLookCount fixes the size: a new look needs the count, an enumerator and a row together, as a
// missing row would leave a null label.
constexpr std::array<LookSettings, HudLookToggles::kLookCount> kLooks = {{
    {"cinematic", true, true, false},
    {"clear", false, false, false},
    {"grayscale", true, true, true},
}};

engine::Toggle& MakeToggle(engine::SceneObject& panel, int row, const char* label) {
    const float top = kTitleHeight + kRowHeight * static_cast<float>(row);
    engine::Image& back =
        MakePanel(std::string("Look ") + label, panel, TopLeft(10, top, kWidth - 20, kToggleHeight),
                  engine::Color(0.22f, 0.25f, 0.3f, 0.9f));
    // MakePanel turns pointer hits off, so the row's background has to take them back for the
    // toggle to be clicked.
    back.setRaycastTarget(true);
    engine::SceneObject& box = back.sceneObject();
    MakePanel("Box", box, {{0, 0.5f}, {0, 0.5f}, {10, 0}, {24, 24}}, engine::Color(0.08f, 0.09f, 0.1f));
    engine::Image& check = MakePanel("Check", box, {{0, 0.5f}, {0.5f, 0.5f}, {22, 0}, {16, 16}},
                                     engine::Color(1.0f, 0.75f, 0.2f));
    MakeLabel("Label", box, {{0, 0.5f}, {0, 0.5f}, {46, 0}, {kWidth - 76, kToggleHeight}}, label, 20,
              engine::TextAnchor::MiddleLeft);
    auto* toggle = box.AddComponent<engine::Toggle>();
    toggle->setTargetGraphic(&back);
    toggle->setGraphic(&check);
    return *toggle;
}

}  // namespace

void HudLookToggles::Build(engine::SceneObject& canvas, PostEffect::PostEffectBehaviour* effects) {
    effects_ = engine::Handle<PostEffect::PostEffectBehaviour>(effects);
    // With three looks this is 34 + 44 * 3 + 4 = 170 units.
    const float height = kTitleHeight + kRowHeight * kLookCount + 4;
    engine::Image& panel =
        MakePanel("Looks", canvas, {{1, 1}, {1, 1}, {-kMargin, -kMargin}, {kWidth, height}},
                  engine::Color(0, 0, 0, 0.45f));
    MakeLabel("Title", panel.sceneObject(), TopLeft(12, 4, kWidth - 24, kTitleHeight - 4), "look", 20,
              engine::TextAnchor::MiddleLeft, engine::Color(0.75f, 0.8f, 0.85f));
    auto* group = panel.sceneObject().AddComponent<orvane::ToggleGroupHelper>();
    for (int look = 0; look < kLookCount; ++look)
        group->toggles.emplace_back(
            &MakeToggle(panel.sceneObject(), look, kLooks[static_cast<std::size_t>(look)].label));
    group->min_Active = 1;
    group->max_Active = 1;
    // The callback holds `this`, so the object must not move or die while the group can still call
    // it. Reports of a toggle going off are ignored.
    group->SetToggleChange([this](int index, bool isOn) {
        if (isOn) Apply(static_cast<Look>(index));
    });
    Apply(kCinematic);
}

void HudLookToggles::Apply(Look look) {
    const LookSettings& settings = kLooks[static_cast<std::size_t>(look)];
    engine::Log::Info(std::string("Launcher: look ") + settings.label);
    PostEffect::PostEffectBehaviour* effects = effects_.get();
    if (!effects) return;
    effects->ActivePost(Post::Bloom, settings.bloom);
    effects->ActivePost(Post::DepthOfFiled, settings.depthOfField);
    effects->ActivePost(Post::GrayScale, settings.grayscale);
}

}  // namespace sample
