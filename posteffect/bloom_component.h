#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector4.h"
#include "engine/render/render_texture_desc.h"
#include "posteffect/bloom_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// Bloom: the bright parts of the image, above a soft-kneed threshold, are blurred down a chain of ever
// smaller levels starting at half size, summed back up, tinted and added over the image.
class BloomComponent final : public PostEffectComponent<BloomModel> {
  public:
    // The longest level chain: beyond it every level of any texture is one pixel.
    static constexpr int kMaxIterations = 16;

    std::string_view ext() const override { return "Bloom"; }
    std::string_view shader() const override { return "Orvane/Bloom"; }

    // State of the last frame drawn, for whoever inspects the effect.
    float knee = 0.0f;
    engine::Vector4 bloomData;
    engine::RenderTextureFormat rtFormat = engine::RenderTextureFormat::ARGB32;
    engine::RenderTextureDesc opaqueDesc;
    std::vector<std::shared_ptr<engine::RenderTexture>>
        bloomTemp;  // each level, thresholded and blurred down
    std::vector<std::shared_ptr<engine::RenderTexture>> bloomTemp1;  // each level, summed up from below

  protected:
    std::string_view className() const override { return "BloomComponent"; }
    void OnRefresh() override;
    void OnCleanUp(bool dispose) override;
    engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                          engine::RenderTexture& destination) override;

  private:
    void SetProperties(const BloomModel& settings);
    void TakeLevels(int count);
};

}  // namespace PostEffect
