#include "examples/sample_game/module/hud_numbers.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/resources/package.h"
#include "examples/sample_game/module/hud_teams.h"
#include "ui/hud_art_config.h"
#include "ui/hud_floating_numbers.h"
#include "ui/hud_text_type2.h"

namespace sample {

namespace {

// The sheet's glyphs are a fraction of a world unit; the numbers start a little over the struck chest.
constexpr float kGlyphScale = 4.0f;
constexpr float kAboveTarget = 0.6f;
// Units fight shoulder to shoulder, so numbers over neighbours would pile up: each pair of fighters puts
// its numbers a little to one side, the same way on every run.
constexpr int32_t kSpreadSlots = 5;
constexpr float kSpreadStep = 0.7f;

engine::Vector3 Above(const HitReport& hit) {
    const auto slot = static_cast<int32_t>(
        (static_cast<uint32_t>(hit.attacker) * 7u + static_cast<uint32_t>(hit.target)) % kSpreadSlots);
    return hit.where +
           engine::Vector3(kSpreadStep * static_cast<float>(slot - kSpreadSlots / 2), kAboveTarget, 0);
}
// A hit at least this hard is shown as a critical one: only the hardest strikes of a soldier reach it.
constexpr int32_t kCriticalDamage = 21;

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

// White numbers for what the first team deals, yellow for the others', red with a mark for the hardest hits.
void HudNumbers::Show(const Battle& battle) {
    orvane::HudFloatingNumbers* numbers = numbers_.get();
    if (!numbers) return;
    for (const HitReport& hit : battle.hits()) {
        std::string_view kind = TeamOf(battle.roster(), hit.attacker) == 0 ? orvane::HudTextType2::Hurt
                                                                           : orvane::HudTextType2::SkillHurt;
        if (hit.damage >= kCriticalDamage) kind = orvane::HudTextType2::Crit;
        numbers->Show(Above(hit), hit.damage, kind);
    }
}

}  // namespace sample
