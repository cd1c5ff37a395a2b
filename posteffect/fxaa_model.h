#pragma once

#include "posteffect/post_effect_model.h"

namespace PostEffect {

// Edge smoothing on the final image. It has no settings besides being on.
class FXAAModel : public PostEffectModel {
  public:
    void Reset() override {}
};

}  // namespace PostEffect
