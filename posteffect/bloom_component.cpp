/*
 * Draws the glow in one call per frame: OnProcessImage refreshes the texture description, uploads
 * the settings, takes the levels, then runs the threshold, down, up and combine passes. The
 * refresh must come first, since the levels and the result use the format and size it sets. The
 * two level lists are members, so they hold their textures until the next drawn frame or a
 * disposing clean-up.
 */
#include "posteffect/bloom_component.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

namespace {

struct BloomIds {
    int blurAmount = engine::PropertyId("_BlurAmount");
    int bloomColor = engine::PropertyId("_BloomColor");
    int bloomData = engine::PropertyId("_BloomData");
    int bloomTex = engine::PropertyId("_BloomTex");
};

const BloomIds& Ids() {
    static const BloomIds ids;
    return ids;
}

// These values go to Draw as pass numbers, so they must follow the order of passes in the shader.
enum Pass { kThreshold = 0, kDown = 1, kUp = 2, kCombine = 3 };

}  // namespace

void BloomComponent::OnRefresh() {
    // The half-float format keeps brightness above 1, which the 8-bit fallback clamps.
    rtFormat =
        engine::GraphicsCapabilities::Current().SupportsRenderTarget(engine::RenderTextureFormat::ARGBHalf)
            ? engine::RenderTextureFormat::ARGBHalf
            : engine::RenderTextureFormat::ARGB32;
    opaqueDesc = engine::RenderTextureDesc{};
    opaqueDesc.width = engine::Screen::width();
    opaqueDesc.height = engine::Screen::height();
    opaqueDesc.colorFormat = rtFormat;
    opaqueDesc.depthBits = 0;
    opaqueDesc.mipmaps = false;
    opaqueDesc.samples = 1;
}

void BloomComponent::OnCleanUp(bool dispose) {
    if (!dispose) return;
    bloomTemp.clear();
    bloomTemp.shrink_to_fit();
    bloomTemp1.clear();
    bloomTemp1.shrink_to_fit();
}

void BloomComponent::SetProperties(const BloomModel& settings) {
    const float t = engine::Mathf::GammaToLinearSpace(settings.Threshold);
    knee = t * settings.Softness;
    // Threshold 1 with softness 0.5 gives a knee of 0.5 and the vector (1, 0.5, 1, about 0.5). The
    // small addend keeps the last value finite at softness 0, where it is 10000.
    bloomData = engine::Vector4(t, t - knee, 2.0f * knee, 1.0f / (4.0f * knee + 0.0001f));
    const BloomIds& ids = Ids();
    material->SetFloat(ids.blurAmount,
                       engine::Mathf::Lerp(0.05f, 0.95f, std::clamp(settings.Diffusion, 0.0f, 1.0f)));
    const engine::Color& c = settings.Color;
    material->SetColor(ids.bloomColor, engine::Color(c.r * settings.Amount, c.g * settings.Amount,
                                                     c.b * settings.Amount, c.a * settings.Amount));
    material->SetVector(ids.bloomData, bloomData);
}

// Level k is the screen halved k + 1 times, never below one pixel a side.
void BloomComponent::TakeLevels(int count) {
    bloomTemp.clear();
    bloomTemp1.clear();
    engine::RenderTextureDesc desc = opaqueDesc;
    for (int i = 0; i < count; ++i) {
        // 1920 × 1080 gives 960 × 540, 480 × 270, 240 × 135, then 120 × 67, as odd sizes round
        // down.
        desc.width = std::max(1, desc.width >> 1);
        desc.height = std::max(1, desc.height >> 1);
        bloomTemp.push_back(renderTexFactory->Get(desc, "Bloom"));
        bloomTemp1.push_back(renderTexFactory->Get(desc, "Bloom"));
    }
}

engine::RenderTexture* BloomComponent::OnProcessImage(engine::RenderTexture& source,
                                                      engine::RenderTexture& destination) {
    const BloomModel& settings = *model();
    // No level at all means no glow: the image goes through as it is, like a bloom of no strength.
    if (!material || (settings.Diffusion == 0.0f && settings.Amount == 0.0f) || settings.Iterations < 1)
        return PassThrough(source, destination);
    // Run on each drawn frame, so a changed screen size is picked up at once.
    OnRefresh();
    SetProperties(settings);

    const int levels = std::min(settings.Iterations, kMaxIterations);
    TakeLevels(levels);
    Draw(source, *bloomTemp[0], kThreshold);
    for (int i = 0; i + 1 < levels; ++i)
        Draw(*bloomTemp[i], *bloomTemp[i + 1], kDown);
    const BloomIds& ids = Ids();
    // Each step adds the sum from the level below. With 5 levels, k = 3 starts from bloomTemp[4],
    // the smallest, and k = 2 reads bloomTemp1[3]; the last sum lands in bloomTemp1[0].
    for (int k = levels - 2; k >= 0; --k) {
        material->SetTexture(ids.bloomTex, k == levels - 2 ? bloomTemp[levels - 1] : bloomTemp1[k + 1]);
        Draw(*bloomTemp[k], *bloomTemp1[k], kUp);
    }
    // With a single level nothing was summed up: that level itself is the glow.
    material->SetTexture(ids.bloomTex, levels == 1 ? bloomTemp[0] : bloomTemp1[0]);
    std::shared_ptr<engine::RenderTexture> result =
        renderTexFactory->Get(postCamera->pixelWidth(), postCamera->pixelHeight(), "Bloom", 0, rtFormat);
    Draw(source, *result, kCombine);
    // The material keeps no level alive past the frame's release.
    material->SetTexture(ids.bloomTex, nullptr);
    Copy(*result, destination);
    // The local pointer ends here, so the returned address is good only while the factory still
    // holds the texture.
    return result.get();
}

}  // namespace PostEffect
