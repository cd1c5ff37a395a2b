#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_vertex.h"
#include "ui/mirror_util.h"

namespace orvane {

// One way of mirroring an image's triangle list, chosen by the image's draw type.
class IMirror {
  public:
    virtual ~IMirror() = default;
    // Whether this strategy can mirror the image it was given; the simple one always can.
    virtual bool CanDraw() const = 0;
    virtual void Init(MirrorType mirrorType, engine::Image* image, ImageOverturn imageOverturn) = 0;
    // Changes `vertices` (a triangle list in the image's local space) in place.
    virtual void Draw(std::vector<engine::UIVertex>& vertices) = 0;
};

// Squeezes the whole picture into the first half (or quarter) and mirrors it into the rest.
class SimpleMirror : public IMirror {
  public:
    bool CanDraw() const override { return true; }
    void Init(MirrorType mirrorType, engine::Image* image, ImageOverturn imageOverturn) override;
    void Draw(std::vector<engine::UIVertex>& vertices) override;

  private:
    void ChangeVertexPos(std::vector<engine::UIVertex>& vertices, const engine::Rect& rect) const;

    MirrorType _mirrorType = MirrorType::Horizontal;
    engine::Handle<engine::Image> _image;
    ImageOverturn _imageOverturn = ImageOverturn::Left;
};

// A strategy that works from the image's sprite, so it can only draw an image that has one.
class SpriteMirror : public IMirror {
  public:
    bool CanDraw() const override;
    void Init(MirrorType mirrorType, engine::Image* image, ImageOverturn imageOverturn) override;

  protected:
    MirrorType _mirrorType = MirrorType::Horizontal;
    engine::Handle<engine::Image> _image;
};

// Keeps the nine-slice border on the outer edge and squeezes the stretched part into the first half.
class SlicedMirror : public SpriteMirror {
  public:
    void Draw(std::vector<engine::UIVertex>& vertices) override;

  private:
    engine::Vector4 GetAdjustedBorders(const engine::Rect& rect) const;
    void SlicedScale(std::vector<engine::UIVertex>& vertices, const engine::Rect& rect,
                     engine::Vector4 border) const;
};

// Leaves the tiles where they are and flips the texture of every second one, so neighbours meet mirrored.
class TiledMirror : public SpriteMirror {
  public:
    void Draw(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace orvane
