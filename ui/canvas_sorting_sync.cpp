/*
 * Copies the order of the canvas above, plus an offset, to a nested canvas and its listed
 * renderers. Enabling schedules the update by its registered name, and the canvas above is looked
 * up when that update or a caller first asks.
 */
#include "ui/canvas_sorting_sync.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "ui/ui_types.h"

namespace orvane {

CanvasSortingSync::CanvasSortingSync() {
    RegisterUITypes();
    RegisterMethod("UpdateOrding", [this] { UpdateOrding(); });
}

void CanvasSortingSync::OnCreate() {
    if (!canvas) canvas = sceneObject().GetComponent<engine::Canvas>();
}

void CanvasSortingSync::OnEnabled() {
    Schedule("UpdateOrding", kSyncDelay);
}

engine::Canvas* CanvasSortingSync::PCanvas() {
    // A lookup that finds no canvas is not remembered: the next call searches again.
    if (!p_canvas_) {
        if (const engine::Transform* parent = transform().parent())
            p_canvas_ = engine::Canvas::Of(parent->sceneObject());
    }
    return p_canvas_.get();
}

void CanvasSortingSync::UpdateOrding() {
    engine::Canvas* own = canvas.get();
    const engine::Canvas* parent = PCanvas();
    if (!own || !parent) return;
    // Summed wide and held to the int range: an extreme offset must not overflow into a wrong order.
    const auto sum = static_cast<std::int64_t>(parent->sortingOrder()) + offsetOrdring;
    const int order = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // A parent at order 100 with an offset of 5 puts the canvas and each live renderer at 105.
    own->setSortingOrder(order);
    for (const auto& renderer : otherSortOrdinglist) {
        if (renderer) renderer->setSortingOrder(order);
    }
}

}  // namespace orvane
