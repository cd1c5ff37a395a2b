#pragma once

namespace engine {

// How a tween's progress (0..1 of its time) becomes its value's progress.
enum class Ease {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// The eased progress for `t` in 0..1 (clamped). Back easings leave 0..1 on the way; the others stay in it.
float Evaluate(Ease ease, float t);

}  // namespace engine
