#pragma once

#include "ui/rect_size_tweener.h"

namespace orvane {

// Animates the width of the object's layout rectangle.
class TweenWidth : public RectSizeTweener<RectSide::Width> {
  public:
    static TweenWidth* Begin(engine::UIRect& rect, float duration, int width);
};

}  // namespace orvane
