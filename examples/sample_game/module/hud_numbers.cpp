#include "examples/sample_game/module/hud_numbers.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/resources/package.h"
#include "ui/hud_art_config.h"
#include "ui/hud_floating_numbers.h"
#include "ui/hud_text_type2.h"

namespace sample {

namespace {

// The sheet's glyphs are a fraction of a world unit; units stand about three units tall.
constexpr float kGlyphScale = 5.0f;
constexpr float kAboveTarget = 2.5f;
// A hit at least this hard is shown as a critical one.
constexpr int32_t kCriticalDamage = 30;

}  // namespace

void HudNumbers::Build(engine::Camera* camera) {
    auto config = engine::Package::Load<orvane::HudArtConfig>("fonts/hud_art");
    if (!config || !camera) {
        engine::Log::Warning("Launcher: no floating numbers (no glyph sheet or no camera)");
        return;
    }
    auto* numbers =
        engine::SceneObject::Create("Floating Numbers")->AddComponent<orvane::HudFloatingNumbers>();
    numbers->faceCamera = camera;
    numbers->transform().setLocalScale({kGlyphScale, kGlyphScale, kGlyphScale});
    numbers->Init(config);
    numbers_ = engine::Handle<orvane::HudFloatingNumbers>(numbers);
}

void HudNumbers::Show(const std::vector<HitReport>& hits) {
    orvane::HudFloatingNumbers* numbers = numbers_.get();
    if (!numbers) return;
    for (const HitReport& hit : hits) {
        const std::string_view kind =
            hit.damage >= kCriticalDamage ? orvane::HudTextType2::Crit : orvane::HudTextType2::Hurt;
        numbers->Show(hit.where + engine::Vector3(0, kAboveTarget, 0), hit.damage, kind);
    }
}

}  // namespace sample
