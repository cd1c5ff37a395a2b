#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace orvane {

// Keeps a nested canvas, and renderers shown with it (particles, 3-D models in a screen), drawing a fixed
// number of sorting orders above the canvas it sits in. It syncs a tenth of a second after being enabled,
// once the screen around it has settled its own order.
class CanvasSortingSync : public engine::Component {
  public:
    static constexpr double kSyncDelay = 0.1;

    CanvasSortingSync();

    engine::Handle<engine::Canvas> canvas;  // the canvas on the same object when unset
    std::vector<engine::Handle<engine::Renderer>> otherSortOrdinglist;
    int offsetOrdring = 0;

    // The nearest canvas above this object's parent, found on first use and kept; null when there is none.
    engine::Canvas* PCanvas();
    // Sets the own canvas and the listed renderers to the parent canvas's order plus the offset, when both
    // canvases exist.
    void UpdateOrding();

  protected:
    void OnCreate() override;
    void OnEnabled() override;

  private:
    engine::Handle<engine::Canvas> p_canvas_;
};

}  // namespace orvane
