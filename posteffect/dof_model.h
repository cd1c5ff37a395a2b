#pragma once

#include "posteffect/post_effect_model.h"

namespace PostEffect {

// Depth of field: sharp at the focal distance, blurred nearer and further away.
class DOFModel : public PostEffectModel {
  public:
    float focalDistance = 10.0f;  // world units from the camera
    float nearBlurScale = 50.0f;  // how fast things in front of the focus blur
    float farBlurScale = 50.0f;   // how fast things behind the focus blur

    void Reset() override;
    int GetSize() const { return 2; }
};

}  // namespace PostEffect
