#pragma once

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/polygon_collider_2d.h"
#include "engine/ui/raycast_filter.h"

namespace orvane {

// An invisible click target shaped by the polygon collider on its object: it draws nothing and takes a
// pointer only inside the polygon, so buttons that are not rectangles (a map region, a diamond) do not
// steal clicks from their neighbours. Without a polygon it takes no pointer at all.
class NonRectangularButtonImage : public engine::Image, public engine::RaycastFilter {
  public:
    NonRectangularButtonImage();

    // The collider on the same object, looked up on first use and kept; null when there is none.
    engine::PolygonCollider2D* Polygon() const;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

  protected:
    void FillMesh(engine::VertexStream& stream) override;

  private:
    mutable engine::Handle<engine::PolygonCollider2D> areaPolygon_;
};

}  // namespace orvane
