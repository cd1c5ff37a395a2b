/*
 * Limits an image's pointer hits to the polygon collider beside it and leaves its mesh empty.
 */
#include "ui/non_rectangular_button_image.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/vertex_stream.h"
#include "ui/ui_types.h"

namespace orvane {

NonRectangularButtonImage::NonRectangularButtonImage() {
    RegisterUITypes();
}

engine::PolygonCollider2D* NonRectangularButtonImage::Polygon() const {
    // Only a found collider is remembered; while there is none, each call searches again, so one
    // added later is picked up.
    if (!areaPolygon_) areaPolygon_ = sceneObject().GetComponent<engine::PolygonCollider2D>();
    return areaPolygon_.get();
}

bool NonRectangularButtonImage::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                                       const engine::Camera* eventCamera) const {
    const engine::PolygonCollider2D* polygon = Polygon();
    if (!polygon) return false;
    const auto world =
        engine::rect_utility::ScreenPointToWorldPointInRectangle(rectTransform(), screenPoint, eventCamera);
    // A screen point that cannot be projected onto the rectangle's plane counts as a miss.
    return world && polygon->OverlapPoint(*world);
}

void NonRectangularButtonImage::FillMesh(engine::VertexStream& stream) {
    stream.Clear();
}

}  // namespace orvane
