/*
 * Builds sprites from a pixel rectangle on a texture and turns that rectangle into texture
 * coordinates. A sprite gets its values either through Create, which checks them, or through the
 * fields registered at the end, which bypass those checks. That is why pixelsPerUnit() and
 * textureSize() supply fallbacks, and why both UV methods go through ToUV, which clamps to 0..1.
 */
#include "engine/ui/sprite.h"

#include <cmath>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 textureSize,
                                       const Settings& settings) {
    const Rect& r = settings.rect;
    const Vector4& b = settings.border;
    // The tests are negated comparisons so that NaN, which fails any > or >= test, is refused as
    // well.
    if (!(textureSize.x > 0.0f && textureSize.y > 0.0f))
        throw ArgumentError("The texture has no pixels.", "textureSize");
    if (!(r.x >= 0.0f && r.y >= 0.0f && r.width >= 0.0f && r.height >= 0.0f &&
          r.x + r.width <= textureSize.x && r.y + r.height <= textureSize.y)) {
        throw ArgumentError("The sprite's rectangle must lie inside its texture.", "rect");
    }
    if (!(b.x >= 0.0f && b.y >= 0.0f && b.z >= 0.0f && b.w >= 0.0f) || b.x + b.z > r.width ||
        b.y + b.w > r.height) {
        throw ArgumentError("The sprite's border must fit inside its rectangle.", "border");
    }
    if (!(std::isfinite(settings.pixelsPerUnit) && settings.pixelsPerUnit > 0.0f))
        throw ArgumentError("Pixels per unit must be positive.", "pixelsPerUnit");
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->textureSize_ = textureSize;
    sprite->rect_ = r;
    sprite->pivot_ = settings.pivot;
    sprite->pixelsPerUnit_ = settings.pixelsPerUnit;
    sprite->border_ = b;
    return sprite;
}

float Sprite::pixelsPerUnit() const {
    return std::isfinite(pixelsPerUnit_) && pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : 100.0f;
}

// The size is not a registered field, so a sprite filled from its fields has zero here and asks
// its texture. With neither, the size is one, which keeps ToUV from dividing by zero.
Vector2 Sprite::textureSize() const {
    if (texture_ && !textureSize_.Exactly(Vector2::zero())) return textureSize_;
    if (texture_) return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    return textureSize_.Exactly(Vector2::zero()) ? Vector2::one() : textureSize_;
}

namespace {
Vector4 ToUV(float x0, float y0, float x1, float y1, Vector2 size) {
    return {Mathf::Clamp01(x0 / size.x), Mathf::Clamp01(y0 / size.y), Mathf::Clamp01(x1 / size.x),
            Mathf::Clamp01(y1 / size.y)};
}
}  // namespace

Vector4 Sprite::outerUV() const {
    return ToUV(rect_.xMin(), rect_.yMin(), rect_.xMax(), rect_.yMax(), textureSize());
}

// Moves the edges inward by the border: a left edge at 32 with a border of 8 on a texture 128 wide
// gives 40 / 128 = 0.3125, where outerUV gives 0.25.
Vector4 Sprite::innerUV() const {
    return ToUV(rect_.xMin() + border_.x, rect_.yMin() + border_.y, rect_.xMax() - border_.z,
                rect_.yMax() - border_.w, textureSize());
}

void RegisterSpriteType() {
    TypeRegistry::Instance()
        .Register<Sprite>("Sprite")
        .Field("texture", &Sprite::texture_)
        .Field("rect", &Sprite::rect_)
        .Field("pivot", &Sprite::pivot_)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_)
        .Field("border", &Sprite::border_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterSpriteType(), true);
}  // namespace

}  // namespace engine
