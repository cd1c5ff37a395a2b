#pragma once

#include <memory>

#include "engine/resources/settings_asset.h"
#include "posteffect/ao_model.h"
#include "posteffect/bloom_model.h"
#include "posteffect/blur_model.h"
#include "posteffect/dof_model.h"
#include "posteffect/fxaa_model.h"
#include "posteffect/gray_scale_model.h"
#include "posteffect/motion_model.h"

namespace PostEffect {

// One look of the camera: a settings record per effect, authored as "<path>.asset.json"
//   { "type": "PostEffectProfile", "fields": { "m_bloom": { "m_Enabled": true, "Threshold": 0.8 }, ... } }
// Every record starts with its defaults and disabled; the fields an asset gives override them.
class PostEffectProfile : public engine::SettingsAsset {
  public:
    PostEffectProfile();

    BloomModel m_bloom;
    BlurModel m_blur;
    AOModel m_ao;
    MotionModel m_motion;
    GrayScaleModel m_gray;
    DOFModel m_dof;
    FXAAModel m_fxaa;
};

// Registers the profile and its records with the type registry, so that profile assets can be read by
// type name. Idempotent; the shell library does it when it loads, a static link must call it once.
void RegisterPostEffectTypes();

}  // namespace PostEffect
