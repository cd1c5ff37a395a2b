#pragma once

// What the player reads over the battle, on one canvas laid out for a 1280 × 720 screen and scaled to
// others: the chat corner with a news link, each team's rolling score, a chart of the fight, the list of
// units, the switch between looks of the picture, and the damage of every hit floating over the units.
#include <memory>

#include "engine/core/handle.h"
#include "examples/sample_game/module/battle.h"
#include "examples/sample_game/module/hud_chart.h"
#include "examples/sample_game/module/hud_chat.h"
#include "examples/sample_game/module/hud_commentary.h"
#include "examples/sample_game/module/hud_look_toggles.h"
#include "examples/sample_game/module/hud_numbers.h"
#include "examples/sample_game/module/hud_score.h"
#include "examples/sample_game/module/hud_unit_list.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace sample {

class World;

class Hud {
  public:
    Hud();
    ~Hud();

    // Reads the packaged emoji atlas before anything is drawn, then builds every panel.
    void Build(const World& world, const Battle& battle);
    // Once per frame, after the battle's step.
    void Update(const Battle& battle);

  private:
    void LoadEmoji();
    engine::SceneObject& MakeCanvas();
    // A full-canvas holder for a panel that slides in from `offset` and fades in, `delay` seconds in.
    engine::SceneObject& MakeSlider(engine::SceneObject& canvas, const char* name, engine::Vector2 offset,
                                    float delay);

    HudChat chat_;
    HudCommentary commentary_;
    HudScore score_;
    HudChart chart_;
    HudUnitList units_;
    HudLookToggles looks_;
    HudNumbers numbers_;
};

}  // namespace sample
