#pragma once

// The list of every unit (name, team colour, health bar), one row each, in a scroll view that keeps only a
// screenful of rows alive and hands them to the units scrolling into view.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "examples/sample_game/module/battle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace orvane {
class UICircularScrollView;
}  // namespace orvane

namespace sample {

class HudUnitList {
  public:
    void Build(engine::SceneObject& canvas);
    // Follows the battle's roster: a new count lays the list out again, and every few frames the rows in
    // view show the health they have now.
    void Update(const Battle& battle);

  private:
    void Fill(engine::SceneObject& row, int item) const;

    engine::Handle<orvane::UICircularScrollView> list_;
    const std::vector<UnitStatus>* roster_ = nullptr;
    int frames_ = 0;
};

}  // namespace sample
