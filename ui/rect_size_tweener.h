#pragma once

#include "engine/math/mathf.h"
#include "engine/ui/ui_rect.h"
#include "ui/value_tweener.h"

namespace orvane {

// The side of a layout rectangle a size tweener animates.
enum class RectSide { Width, Height };

// A tweener of one side of the object's layout rectangle (its size delta), in whole units. On an object
// without a layout rectangle it reads as 0 and writes nothing.
template <RectSide Side>
class RectSizeTweener : public ValueTweener<float> {
  public:
    RectSizeTweener() {
        from = 100.0f;
        to = 100.0f;
    }

    float value() override {
        const auto* rect = dynamic_cast<const engine::UIRect*>(&transform());
        if (!rect) return 0.0f;
        return Side == RectSide::Width ? rect->sizeDelta().x : rect->sizeDelta().y;
    }
    void setValue(float value) override {
        auto* rect = dynamic_cast<engine::UIRect*>(&transform());
        if (!rect) return;
        engine::Vector2 size = rect->sizeDelta();
        (Side == RectSide::Width ? size.x : size.y) = value;
        rect->setSizeDelta(size);
    }

  protected:
    void OnUpdate(float factor, bool) override {
        setValue(static_cast<float>(engine::Mathf::RoundToInt(from * (1.0f - factor) + to * factor)));
    }
};

}  // namespace orvane
