/*
 * Maps a tween's linear progress to eased progress with closed formulas that keep no state, so
 * equal inputs give equal results. Each curve starts at 0 and ends at 1, up to float rounding, and
 * the in-out curves switch formula at 0.5, where both halves give 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Sets how far the back curves overshoot: InBack dips to about -0.1 and OutBack peaks near 1.1.
constexpr float kBack = 1.70158f;

// Four parabolas of equal width factor, n being d squared so that the first reaches 1 at t = 1/d.
// The added constants are the low points of the bounces: t = 0.5 falls in the second and gives
// about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // NaN counts as the start, so it can't spread into the animated value.
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    const float pi = Mathf::PI;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InSine:
            return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * pi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * pi));
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = kBack * 1.525f;
            if (t < 0.5f) return 2.0f * t * t * ((s + 1.0f) * 2.0f * t - s);
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace engine
