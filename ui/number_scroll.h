#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/rect.h"
#include "engine/ui/raw_image.h"

namespace orvane {

// A counter of digit wheels: each raw image shows one cell of a vertical strip texture of eleven cells
// (from the top: blank, 0, 1, ..., 9) and rolls to a new digit by moving its texture rectangle, easing out
// over the given time. `numImages[0]` shows the ones, `numImages[1]` the tens, and so on. The strip is
// sampled with repeating texture coordinates, so the rectangles' negative y values wrap into it.
class NumberScroll : public engine::Component {
  public:
    using EaseFunction = float (*)(float t, float b, float c, float d);

    // Linear ease from b by c over d.
    static float Liner(float t, float b, float c, float d);
    // Ease-out along a quarter sine, the digits' ease.
    static float easeOutSine(float t, float b, float c, float d);

    // One digit wheel.
    class Number {
      public:
        static constexpr float Empty = -1.0f / 11.0f;
        static const float YList[10];
        // The strip's texture y of a digit value, -1 for blank.
        static float PositionOf(int digit);

        explicit Number(engine::Handle<engine::RawImage> image);

        int number = -1;  // shown or being rolled to; -1 blank
        bool isComplete = true;
        float fromY = Empty;
        float y = Empty;
        float deltaY = 0.0f;
        float nowY = Empty;
        float timeTotal = 0.0f;
        float timeUse = 0.0f;
        EaseFunction easeFunc = &NumberScroll::easeOutSine;
        engine::Handle<engine::RawImage> raw;
        engine::Rect uvRect = {0.0f, Empty, 1.0f, -Empty};

        // Rolls to `target` over `useTime` seconds (at once when not positive). A wheel already showing or
        // rolling to `target` keeps going as it was; one interrupted mid-roll continues from where it is.
        void SetNumber(int target, float useTime);
        // Jumps to the digit it shows or rolls to.
        void SyncNumber();
        // Jumps to `target`.
        void SyncNumber(int target);
        // One step of the roll; true once the wheel had already finished before this step.
        bool OnUpdate(float timeDelta);

      private:
        void Show(float position);
    };

    std::vector<engine::Handle<engine::RawImage>> numImages;
    bool useUnscale = true;  // roll with unscaled frame time, so a paused game still counts
    bool Left = true;        // digits fill from the ones image upwards; false packs them at the top images

    bool showEmptyZero() const { return showEmptyZero_; }
    // Whether positions above the most significant digit show 0 (true) or blank; applies at the next value.
    void setShowEmptyZero(bool value) { showEmptyZero_ = value; }

    bool IsComplete() const { return _iscomplete; }
    // The largest value the images can show: 10^n - 1 for n images (capped at the largest uint).
    std::uint32_t maxValue() const { return _max; }
    std::uint32_t number() const { return _number; }
    // The per-image digits of the current value, -1 for blank.
    const std::vector<int>& digits() const { return tempInt; }
    const std::vector<Number>& wheels() const { return _numList; }

    // Shows `value` (capped at maxValue()), rolling over `time` seconds, or at once when time <= 0.
    void SetNumber(std::uint32_t value, float time);
    // Jumps every wheel to the end of its roll.
    void SyncNumber();
    // Grows the counter until it can show `target`: clones of the ones image are put first among their
    // siblings (one more digit each, the new most significant one) and driven like the others.
    void ExpandArray(std::uint32_t target);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;

  private:
    void BuildWheels();
    void UpdateTempInt();
    void PlaceBeyondTopDigit(engine::SceneObject& clone) const;
    // 10^n - 1 for n digit images, without wrapping past the largest uint.
    static std::uint32_t MaxFor(std::size_t images);

    bool showEmptyZero_ = true;
    std::uint32_t _number = 0;
    std::uint32_t _max = 0;
    std::vector<Number> _numList;
    bool _iscomplete = false;
    std::vector<int> tempInt;
};

}  // namespace orvane
