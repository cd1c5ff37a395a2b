/*
 * Draws a texture, or a part of it, as a single quad. A new texture dirties only the material and
 * a new UV rectangle only the vertices; setting an equal value does neither.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/type_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/internal/quad_builder.h"

namespace engine {

void RawImage::setTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetMaterialDirty();
}

void RawImage::setUVRect(Rect uvRect) {
    if (uvRect == uvRect_) return;
    uvRect_ = uvRect;
    SetVerticesDirty();
}

void RawImage::FillMesh(VertexStream& stream) {
    const Rect& uv = uvRect_;
    // AddQuad wants corners, not a size: x = 0.25 with width 0.5 samples from 0.25 to 0.75.
    ui_internal::AddQuad(stream, GetPixelAdjustedRect(),
                         Vector4(uv.x, uv.y, uv.x + uv.width, uv.y + uv.height), Color32(color()));
}

void RawImage::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Graphic::CopyFrom(original, remap);
    // The copy shares the texture with the original, which must itself be a RawImage for the cast
    // to hold.
    texture_ = static_cast<const RawImage&>(original).texture_;
}

void RegisterRawImageType() {
    TypeRegistry::Instance()
        .Register<RawImage, Graphic>("RawImage")
        .Field("texture", &RawImage::texture_)
        .Field("uvRect", &RawImage::uvRect_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterRawImageType(), true);
}  // namespace

}  // namespace engine
