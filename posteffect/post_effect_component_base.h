#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "posteffect/post_effect_model.h"

namespace engine {
class RenderTexture;
}

namespace PostEffect {

// One effect of the camera's stack, as the driver sees it. Effects are plain objects owned by the driver,
// each bound to a settings record it does not own.
class PostEffectComponentBase {
  public:
    virtual ~PostEffectComponentBase() = default;
    PostEffectComponentBase(const PostEffectComponentBase&) = delete;
    PostEffectComponentBase& operator=(const PostEffectComponentBase&) = delete;

    // Bound to a record that is switched on.
    bool active() const {
        const PostEffectModel* model = GetModel();
        return model && model->enabled();
    }

    // The name of every temporary the effect takes ("Bloom").
    virtual std::string_view ext() const = 0;
    // The name of the shader it draws with ("Orvane/Bloom").
    virtual std::string_view shader() const = 0;
    // Whether it takes part in the camera's image chain (effects that draw from command buffers do not).
    virtual bool renderImage() const { return true; }

    // Switches the effect on; with `changemodel` the record is switched on too.
    virtual void Enable(bool changemodel) = 0;
    // Switches it off and frees what it made; with `changemodel` the record is switched off too.
    virtual void Disable(bool changemodel) = 0;
    virtual void LateTick() = 0;
    virtual void PreRender() = 0;
    virtual void DestroyEffect() = 0;
    // Hands run-time parameters to the record (see PostEffectModel::SetParams for the errors).
    virtual void SetParams(const std::vector<std::any>& args) = 0;
    // Draws `source` through the effect into a temporary, copies that into `destination` and returns it
    // for the next effect; an effect that cannot run copies `source` and returns it. The returned texture
    // lives until the driver's end-of-frame release.
    virtual engine::RenderTexture* RenderImage(engine::RenderTexture& source,
                                               engine::RenderTexture& destination) = 0;
    // The bound record, or null.
    virtual PostEffectModel* GetModel() const = 0;

  protected:
    PostEffectComponentBase() = default;
};

}  // namespace PostEffect
