#pragma once

#include "ui/rect_size_tweener.h"

namespace orvane {

// Animates the height of the object's layout rectangle.
class TweenHeight : public RectSizeTweener<RectSide::Height> {
  public:
    static TweenHeight* Begin(engine::UIRect& rect, float duration, int height);
};

}  // namespace orvane
