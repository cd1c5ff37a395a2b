// The settings records' reset values and run-time parameters.
#include <algorithm>

#include "posteffect/ao_model.h"
#include "posteffect/bloom_model.h"
#include "posteffect/blur_model.h"
#include "posteffect/dof_model.h"
#include "posteffect/gray_scale_model.h"
#include "posteffect/motion_model.h"

namespace PostEffect {

void BloomModel::SetParams(const std::vector<std::any>& args) {
    Threshold = FloatAt(args, 0);
    Amount = FloatAt(args, 1);
}

void BloomModel::Reset() {
    Color = engine::Color::white();
    Iterations = 5;
    Threshold = 1.0f;
    Diffusion = 1.0f;
    Amount = 1.0f;
    Softness = 0.0f;
}

void BlurModel::SetParams(const std::vector<std::any>& args) {
    farBlurScale = FloatAt(args, 0);
}

void BlurModel::Reset() {
    farBlurScale = 0.8f;
}

// The reset values differ from a new record's on purpose: a reset record blurs the foreground only.
void DOFModel::Reset() {
    focalDistance = 10.0f;
    nearBlurScale = 64.0f;
    farBlurScale = 0.0f;
}

void GrayScaleModel::Reset() {
    color = engine::Color::white();
    brightness = 1.0f;
    contrast = 1.0f;
    saturation = 1.0f;
}

void MotionModel::SetParams(const std::vector<std::any>& args) {
    Intensity = FloatAt(args, 0);
}

void MotionModel::Reset() {
    Intensity = 0.125f;
    MovX = 0.5f;
    MovY = 0.5f;
    blurWidth = 1.0f;
}

void AOModel::SetParams(const std::vector<std::any>& args) {
    threshold = std::max(0.0f, FloatAt(args, 0));
}

// A reset record occludes everywhere (threshold 0), where a new one starts at 1.
void AOModel::Reset() {
    threshold = 0.0f;
    radius = 0.4f;
    maxRadiusPixels = 64.0f;
    bias = 0.0f;
    intensity = 2.5f;
    maxDistance = 50.0f;
    distanceFalloff = 10.0f;
    sharpness = 8.0f;
    baseColor = engine::Color::black();
}

}  // namespace PostEffect
