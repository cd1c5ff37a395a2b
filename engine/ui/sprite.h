#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/resources/settings_asset.h"

namespace engine {

class Texture;

// A picture cut from a texture: its rectangle in the texture's pixels (origin at the lower left), a border
// that nine-slicing keeps unstretched (left, bottom, right, top, in pixels), a pivot as fractions of the
// rectangle, and how many of its pixels make one world unit. Many sprites can share one packed texture.
// Packaged sprites are settings assets ("<path>.asset.json" of type "Sprite", naming their texture by
// path); their texture coordinates stay inside the texture whatever the file says.
class Sprite : public SettingsAsset {
  public:
    struct Settings {
        Rect rect;
        Vector2 pivot = {0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
        Vector4 border;
    };

    // `textureSize` is the texture's size in pixels. A rectangle outside the texture, a negative border, a
    // border wider than the rectangle or a pixels-per-unit that is not positive is an argument error.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 textureSize,
                                          const Settings& settings);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The texture's size in pixels.
    Vector2 textureSize() const;
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    // Always positive: a packaged sprite that says otherwise counts 100.
    float pixelsPerUnit() const;
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.sqrMagnitude() > 0.0f; }

    // Texture coordinates of the whole rectangle and of the part inside the border: (xMin, yMin, xMax, yMax).
    Vector4 outerUV() const;
    Vector4 innerUV() const;

  private:
    friend void RegisterSpriteType();

    std::shared_ptr<Texture> texture_;
    Vector2 textureSize_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
