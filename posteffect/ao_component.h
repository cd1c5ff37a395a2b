#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/command_buffer.h"
#include "engine/render/texture_2d.h"
#include "posteffect/ao_model.h"
#include "posteffect/post_effect_component.h"

namespace PostEffect {

// Horizon-based ambient occlusion. It takes no part in the image chain: a command buffer, recorded once per
// screen size or switch-on and run after the image effects, computes occlusion from the scene depth, blurs
// it across and down while keeping depth edges, and darkens the camera's target towards the base colour.
// Camera-dependent properties go up every frame; setting-dependent ones only when a setting changed.
class AOComponent final : public PostEffectComponent<AOModel> {
  public:
    // The 4 × 4 noise texture's table: 16 pairs (angle fraction, step offset).
    static const std::array<float, 32> Numbers;

    AOComponent();
    ~AOComponent() override;

    std::string_view ext() const override { return "AO"; }
    std::string_view shader() const override { return "Orvane/HBAO"; }
    bool renderImage() const override { return false; }

    // False when the device cannot make depth-format render textures; otherwise the shader check.
    bool Support() override;

    // A `size` × `size` noise texture from the table (size 4 uses it exactly; larger sizes are refused).
    void CreateRandomTexture(int size);
    void UpdateShaderProperties();
    void PrepareCommandBufferHBAO();
    void ClearCommandBuffer();
    void RefreshScreen();

    int screenWidth = 0;
    int screenHeight = 0;

    const std::shared_ptr<engine::Texture2D>& noiseTexture() const { return noiseTex; }
    const std::shared_ptr<engine::CommandBuffer>& commandBuffer() const { return _hbaoCommandBuffer; }
    bool commandBufferPending() const { return _prepareInitialCommandBuffer; }
    // How many times the setting-dependent properties went up to the material.
    int settingUploads() const { return settingUploads_; }

  protected:
    std::string_view className() const override { return "AOComponent"; }
    void OnRefresh() override;
    void OnBeforeRender() override;
    void OnLateTick() override;
    void OnCleanUp(bool dispose) override;

  private:
    bool CachedSettingsMatch() const;

    std::shared_ptr<engine::Texture2D> noiseTex;
    std::array<std::string, 1> _hbaoShaderKeywords;
    std::shared_ptr<engine::CommandBuffer> _hbaoCommandBuffer;
    engine::CameraEvent attachedAt_ = engine::CameraEvent::kAfterImageEffects;
    bool _prepareInitialCommandBuffer = false;
    float m_radius = 0, m_maxRadiusPixels = 0, m_bias = 0, m_intensity = 0, m_maxDistance = 0,
          m_distanceFalloff = 0, m_sharpness = 0, m_threshold = 0;
    engine::Color m_baseColor;
    bool m_dataChange = true;
    int m_width = 0;
    int m_height = 0;
    bool m_orthographic = false;
    int settingUploads_ = 0;
};

}  // namespace PostEffect
