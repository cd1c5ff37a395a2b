#include "engine/ui/sprite.h"

#include <cmath>

#include "engine/base/errors.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 textureSize,
                                       const Settings& settings) {
    const Rect& r = settings.rect;
    const Vector4& b = settings.border;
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

Vector4 Sprite::outerUV() const {
    return {rect_.xMin() / textureSize_.x, rect_.yMin() / textureSize_.y, rect_.xMax() / textureSize_.x,
            rect_.yMax() / textureSize_.y};
}

Vector4 Sprite::innerUV() const {
    return {(rect_.xMin() + border_.x) / textureSize_.x, (rect_.yMin() + border_.y) / textureSize_.y,
            (rect_.xMax() - border_.z) / textureSize_.x, (rect_.yMax() - border_.w) / textureSize_.y};
}

}  // namespace engine
