#pragma once

#include <memory>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture;

// Draws a rectangle of a texture in the world: a quad facing -Z, sized by the rectangle's pixels over
// `pixelsPerUnit` and placed so that `pivot` (0..1 across the rectangle) sits at the object's position.
// The material samples the texture as "_MainTex" and is tinted by `color` as "_Color", both passed to it
// the way a property block would (a property block of the renderer's own that sets them wins).
class SpriteRenderer : public Renderer {
  public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    // The pixels of the texture drawn; the whole texture when not set.
    Rect rect() const;
    void setRect(std::optional<Rect> rect);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot);
    // Pixels per world unit: positive (an argument error otherwise).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float pixelsPerUnit);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Mirrors the picture across its vertical (X) or horizontal (Y) centre line.
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip);

    const Mesh* drawnMesh() override;
    Bounds localBounds() const override;
    const MaterialPropertyBlock* drawnPropertyBlock() override;

  protected:
    // The texture and rectangle, which are not registered fields.
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    void Rebuild();

    std::shared_ptr<Texture> texture_;
    std::optional<Rect> rect_;
    Vector2 pivot_ = {0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    bool dirty_ = true;
    std::shared_ptr<Mesh> quad_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
