#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/ui_vertex.h"
#include "ui/mirror_strategies.h"
#include "ui/mirror_util.h"

namespace orvane {

// Lets the UI image beside it show a symmetric picture from half (or a quarter) of the artwork: the sprite
// fills one half of the rectangle and a mirrored copy the other, horizontally, vertically or both. Sliced
// images keep their border on the outside; tiled images flip every second tile instead.
class MirrorImage : public engine::Component, public engine::MeshModifier {
  public:
    ImageOverturn _imageOverturn = ImageOverturn::Left;
    MirrorType _mirrorType = MirrorType::Horizontal;

    void ModifyMesh(engine::VertexStream& stream) override;
    // The strategy for the image's draw type, set up for it (the simple one when that cannot draw it).
    IMirror& GetMirrorObject();
    // Sizes the rectangle to twice the sprite's size along the mirrored axes (anchors together). A mirror
    // type outside the three is an argument-out-of-range error.
    void SetNativeSize();
    void SetVerticesDirty();
    // The strategies by draw type, made on first use.
    const std::map<engine::Image::Type, std::unique_ptr<IMirror>>& Mirrors();

  protected:
    void OnEnabled() override { SetVerticesDirty(); }
    void OnDisabled() override { SetVerticesDirty(); }

  private:
    engine::Image* image() const;
    void InitMirror();

    std::vector<engine::UIVertex> _vertices;
    std::map<engine::Image::Type, std::unique_ptr<IMirror>> _mirrors;
};

}  // namespace orvane
