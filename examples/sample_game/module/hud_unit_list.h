#pragma once

// The list of every unit (name, team colour, health bar), one row each, in a scroll view that keeps only a
// screenful of rows alive and hands them to the units scrolling into view.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/rect.h"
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
    // The list's viewport on a screen of the layout's design size, in pixels from the lower-left corner
    // (what the sample's touch script drags).
    static engine::Rect ViewOnScreen();

    void Build(engine::SceneObject& canvas);
    // Follows the battle's roster: a new count lays the list out again, and every few frames the rows in
    // view show the health they have now.
    void Update(const Battle& battle);

    const orvane::UICircularScrollView* list() const { return list_.get(); }

  private:
    void Fill(engine::SceneObject& row, int item) const;

    engine::Handle<orvane::UICircularScrollView> list_;
    const std::vector<UnitStatus>* roster_ = nullptr;
    int frames_ = 0;
};

}  // namespace sample
