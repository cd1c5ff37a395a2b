#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

// A graphic that shows a sprite in its rectangle:
//   Simple  the sprite stretched over the rectangle (or fitted inside it, keeping its shape);
//   Sliced  nine-sliced: corners keep their size, edges stretch along one axis, the centre along both;
//   Tiled   the centre repeated at the sprite's size, the border as in Sliced;
//   Filled  part of the sprite, cut horizontally, vertically or radially about a corner, an edge or the
//           centre, growing with the fill amount from 0 to 1.
class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top,
    // 3 right. Radial360: the direction 0 down, 1 right, 2 up, 3 left.
    static constexpr int kMaxTiles = 16000;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (selectables swap sprites with it).
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    Type type() const { return type_; }
    void setType(Type type);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value);
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool value);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool value);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);  // 0..3, see above
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float value);

    // Sprite pixels per rectangle unit: the sprite's own over the canvas's reference, times the multiplier.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels (at the pixels per unit above), anchors together.
    void SetNativeSize();

    const Texture* mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void FillMesh(VertexStream& stream) override;
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    friend void RegisterImageType();

    Rect DrawingRect() const;
    void FillSimple(VertexStream& stream) const;
    void FillSliced(VertexStream& stream) const;
    void FillTiled(VertexStream& stream) const;
    void FillFilled(VertexStream& stream) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine
