#pragma once

#include "engine/ui/graphic.h"

namespace orvane {

// An invisible click target: it draws nothing but takes pointer hits over its rectangle.
class Empty4Raycast : public engine::Graphic {
  public:
    Empty4Raycast();

  protected:
    void FillMesh(engine::VertexStream& stream) override;
};

}  // namespace orvane
