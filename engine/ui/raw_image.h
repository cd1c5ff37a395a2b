#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

// A graphic that shows a texture, or a rectangle of it in texture coordinates, over its rectangle (digit
// strips, render-texture views, video frames).
class RawImage : public Graphic {
  public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void setUVRect(Rect uvRect);

    const Texture* mainTexture() const override { return texture_.get(); }

  protected:
    void FillMesh(VertexStream& stream) override;
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    friend void RegisterRawImageType();

    std::shared_ptr<Texture> texture_;
    Rect uvRect_ = {0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
