/*
 * Turns a rectangle of a texture into a four-vertex quad and supplies it for drawing together with
 * a property block. Changes to the texture, rectangle, pivot, scale or flips only mark the quad
 * stale, and drawnMesh rebuilds it when next asked, so several changes in a row cost one rebuild.
 * The colour does not touch the mesh: it goes into the block, which is filled afresh at each
 * request.
 */
#include "engine/render/sprite_renderer.h"

#include <array>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_property.h"
#include "engine/render/texture.h"

namespace engine {

void SpriteRenderer::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    dirty_ = true;
}

Rect SpriteRenderer::rect() const {
    if (rect_) return *rect_;
    return texture_ ? Rect(0, 0, float(texture_->width()), float(texture_->height())) : Rect();
}

void SpriteRenderer::setRect(std::optional<Rect> rect) {
    // An empty optional passes the check and goes back to drawing the whole texture.
    if (rect && (rect->width <= 0.0f || rect->height <= 0.0f)) throw ArgumentOutOfRangeError("rect");
    rect_ = rect;
    dirty_ = true;
}

void SpriteRenderer::setPivot(Vector2 pivot) {
    pivot_ = pivot;
    dirty_ = true;
}

void SpriteRenderer::setPixelsPerUnit(float pixelsPerUnit) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; infinity needs its own test.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        throw ArgumentOutOfRangeError("pixelsPerUnit");
    pixelsPerUnit_ = pixelsPerUnit;
    dirty_ = true;
}

void SpriteRenderer::setFlipX(bool flip) {
    flipX_ = flip;
    dirty_ = true;
}

void SpriteRenderer::setFlipY(bool flip) {
    flipY_ = flip;
    dirty_ = true;
}

Bounds SpriteRenderer::localBounds() const {
    Rect r = rect();
    Vector2 size(r.width / pixelsPerUnit_, r.height / pixelsPerUnit_);
    // The centre moves away from the origin by the pivot's distance from the middle. A 200x100
    // rectangle at 100 pixels per unit is 2x1 units: pivot (0, 0) puts the centre at (1, 0.5) and
    // so the lower left corner at the origin, while pivot (0.5, 0.5) leaves the centre there.
    Vector2 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y);
    return Bounds(Vector3(center, 0.0f), Vector3(size, 0.0f));
}

void SpriteRenderer::Rebuild() {
    if (!quad_) {
        quad_ = Mesh::Create("Sprite");
        quad_->MarkDynamic();
    }
    Bounds box = localBounds();
    Vector3 lo = box.min(), hi = box.max();
    const std::array<Vector3, 4> corners = {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0),
                                            Vector3(hi.x, hi.y, 0), Vector3(hi.x, lo.y, 0)};
    // Texture coordinates of the rectangle, swapped across a flipped axis.
    Rect r = rect();
    float width = texture_ ? float(texture_->width()) : 1.0f,
          height = texture_ ? float(texture_->height()) : 1.0f;
    float u0 = r.x / width, u1 = (r.x + r.width) / width, v0 = r.y / height, v1 = (r.y + r.height) / height;
    // Flipping swaps coordinates and leaves the corners alone, so the bounds and the winding stay
    // the same. For x 16 and width 32 in a texture 64 wide, u runs from 0.25 to 0.75; flipped, the
    // left edge samples 0.75.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    const std::array<Vector2, 4> uv = {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
    const std::array<Vector3, 4> normals = {Vector3::back(), Vector3::back(), Vector3::back(),
                                            Vector3::back()};
    quad_->SetVertices(corners);
    quad_->SetNormals(normals);
    quad_->SetUV(uv);
    // The corner order is the same in every rebuild, so the triangles are set once, after the
    // vertices they index.
    if (quad_->GetSubMesh(0).indices.empty()) {
        const std::array<std::uint32_t, 6> indices = {0, 1, 2, 0, 2, 3};  // clockwise from the front (-Z)
        quad_->SetTriangles(indices);
    }
    dirty_ = false;
}

const Mesh* SpriteRenderer::drawnMesh() {
    // Returns before the rebuild, so a stale quad stays marked until there is a live texture to
    // take the size from.
    if (!texture_ || texture_->destroyed()) return nullptr;
    if (dirty_) Rebuild();
    return quad_.get();
}

const MaterialPropertyBlock* SpriteRenderer::drawnPropertyBlock() {
    static const int mainTex = PropertyId("_MainTex");
    static const int colorId = PropertyId("_Color");
    const MaterialPropertyBlock* own = propertyBlock().get();
    // Assigned into, not replaced: the block keeps its room from frame to frame.
    if (own) {
        block_ = *own;
    } else {
        block_.Clear();
    }
    if (!block_.HasProperty(mainTex)) block_.SetTexture(mainTex, texture_);
    if (!block_.HasProperty(colorId)) block_.SetColor(colorId, color_);
    // Points into this renderer, so the next call overwrites what an earlier caller was given.
    return &block_;
}

void SpriteRenderer::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Renderer::CopyFrom(original, remap);
    // The cast is unchecked: the original must be a SpriteRenderer.
    const auto& source = static_cast<const SpriteRenderer&>(original);
    texture_ = source.texture_;
    rect_ = source.rect_;
    // The copy builds its own quad: the two may change apart.
    quad_.reset();
    dirty_ = true;
}

void RegisterRendererTypes() {
    TypeRegistry::Instance().Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Instance()
        .Register<SpriteRenderer>("SpriteRenderer")
        .Property("pivot", &SpriteRenderer::pivot, &SpriteRenderer::setPivot)
        .Property("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit, &SpriteRenderer::setPixelsPerUnit)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::setColor)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::setFlipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::setFlipY);
}

namespace {
// The comma expression runs the registration while this constant is initialised, then yields true.
[[maybe_unused]] const bool kRenderersRegistered = (RegisterRendererTypes(), true);
}  // namespace

}  // namespace engine
