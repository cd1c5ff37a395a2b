#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/mesh_modifier.h"

namespace engine {

class VertexStream;

// Draws a copy of its graphic's mesh in `effectColor`, shifted by `effectDistance`, behind the graphic.
class Shadow : public Component, public MeshModifier {
  public:
    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color color);
    Vector2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vector2 distance);
    // Whether the copy's alpha is also multiplied by each vertex's own alpha.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool value);

    void ModifyMesh(VertexStream& stream) override;

  protected:
    // Rebuilds the stream as copies of its mesh in the effect colour, one per shift, then the mesh itself.
    void ApplyShifts(VertexStream& stream, std::span<const Vector2> shifts) const;
    void Changed();

  private:
    friend void RegisterShadowTypes();

    Color effectColor_ = {0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_ = {1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

// A shadow in four directions at once, which draws an outline round the graphic.
class Outline : public Shadow {
  public:
    void ModifyMesh(VertexStream& stream) override;
};

}  // namespace engine
