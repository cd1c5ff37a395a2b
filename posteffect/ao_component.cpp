/*
 * Darkens the camera's target by ambient occlusion through a command buffer attached to the
 * camera. OnRefresh creates the buffer and noise texture and raises a flag; OnBeforeRender uploads
 * the properties each frame and, while the flag is up, records and attaches the buffer. The upload
 * has to come first, because it also reads the camera size and projection that the recording uses.
 * When the screen size changes, OnLateTick cleans up and refreshes, which leads to a new
 * recording.
 */
#include "posteffect/ao_component.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

namespace {

// Below these the shader's reciprocals stop being finite: a radius of 0 would make the falloff infinite and
// a bias of 1 the occlusion scale.
constexpr float kSmallestRadius = 1e-4f;
// At this limit the occlusion scale is 2 / (1 - 0.99), about 200.
constexpr float kLargestBias = 0.99f;
// 4 × 4 texels at two numbers each use up the 32 entries of the table.
constexpr int kNoiseSize = 4;

struct HBAOProperties {
    int mainTex = engine::PropertyId("_MainTex");
    int hbaoTex = engine::PropertyId("_HBAOTex");
    int noiseTex = engine::PropertyId("_NoiseTex");
    int uvToView = engine::PropertyId("_UVToView");
    int worldToCameraMatrix = engine::PropertyId("_WorldToCameraMatrix");
    int targetScale = engine::PropertyId("_TargetScale");
    int noiseTexSize = engine::PropertyId("_NoiseTexSize");
    int radius = engine::PropertyId("_Radius");
    int negInvRadius2 = engine::PropertyId("_NegInvRadius2");
    int angleBias = engine::PropertyId("_AngleBias");
    int aoMultiplier = engine::PropertyId("_AOmultiplier");
    int intensity = engine::PropertyId("_Intensity");
    int offscreenSamplesContrib = engine::PropertyId("_OffscreenSamplesContrib");
    int maxDistance = engine::PropertyId("_MaxDistance");
    int distanceFalloff = engine::PropertyId("_DistanceFalloff");
    int baseColor = engine::PropertyId("_BaseColor");
    int blurSharpness = engine::PropertyId("_BlurSharpness");
    int maxRadiusPixels = engine::PropertyId("_MaxRadiusPixels");
    int threshold = engine::PropertyId("_Threshold");
    int clipPlanes = engine::PropertyId("_ClipPlanes");
};

// The ids are looked up once, on the first call, and shared by all instances.
const HBAOProperties& Ids() {
    static const HBAOProperties ids;
    return ids;
}

}  // namespace

const std::array<float, 32> AOComponent::Numbers = {
    0.463937f, 0.340042f, 0.223035f, 0.468465f, 0.322224f, 0.979269f, 0.031798f, 0.973392f,
    0.778313f, 0.456168f, 0.258593f, 0.330083f, 0.387332f, 0.380117f, 0.179842f, 0.910755f,
    0.511623f, 0.092933f, 0.180794f, 0.620153f, 0.101348f, 0.556342f, 0.642479f, 0.442008f,
    0.215115f, 0.475218f, 0.157357f, 0.568868f, 0.501241f, 0.629229f, 0.699218f, 0.707733f,
};

AOComponent::AOComponent() = default;

AOComponent::~AOComponent() = default;

bool AOComponent::Support() {
    if (!engine::GraphicsCapabilities::Current().SupportsRenderTarget(engine::RenderTextureFormat::Depth))
        return false;
    return PostEffectComponent<AOModel>::Support();
}

void AOComponent::RefreshScreen() {
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
}

// Can run again at any time: the buffer object is reused, so a later ClearCommandBuffer detaches
// the same one that was attached.
void AOComponent::OnRefresh() {
    RefreshScreen();
    if (!_hbaoCommandBuffer) _hbaoCommandBuffer = std::make_shared<engine::CommandBuffer>("AO");
    // Recording waits for OnBeforeRender. Without a material the flag simply stays up until one is
    // there.
    _prepareInitialCommandBuffer = true;
    if (postCamera) postCamera->setAlwaysUsesIntermediateTexture(true);
    if (!noiseTex) CreateRandomTexture(kNoiseSize);
    if (!material) return;
    const HBAOProperties& ids = Ids();
    material->SetTexture(ids.noiseTex, noiseTex);
    material->SetFloat(ids.noiseTexSize, static_cast<float>(kNoiseSize));
    material->SetVector(ids.targetScale, engine::Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    material->SetFloat(ids.offscreenSamplesContrib, 0.0f);
}

// Size 4 needs 4 * 4 * 2 = 32 numbers and just fits; size 5 would need 50 and throws. Smaller
// sizes use only the start of the table.
void AOComponent::CreateRandomTexture(int size) {
    if (size < 1 || size * size * 2 > static_cast<int>(Numbers.size()))
        throw engine::ArgumentOutOfRangeError("The noise table holds 16 texels; the size must be 1 to 4.",
                                              "size");
    auto texture =
        std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGB24, false, true, "AONoise");
    // Point filtering with repeat tiles the small pattern without blending neighbouring texels.
    texture->setFilterMode(engine::FilterMode::Point);
    texture->setWrapMode(engine::TextureWrapMode::Repeat);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(size * size));
    int k = 0;
    for (int x = 0; x < size; ++x) {
        // The table fills the texture column by column: pair 1 goes to x = 0, y = 1, which is
        // pixel 4 at size 4.
        for (int y = 0; y < size; ++y, ++k) {
            const float a = Numbers[static_cast<std::size_t>(2 * k)];
            const float b = Numbers[static_cast<std::size_t>(2 * k + 1)];
            // Table values in 0..1 give angles from 0 to a third of a turn. The first pair gives
            // 0.97 radians, so red is about 0.56 and green 0.83; only a fraction above 0.75, such
            // as 0.778313, makes the cosine negative.
            const float angle = a * 2.0f * engine::Mathf::PI / 3.0f;
            // The 8-bit format clamps what falls outside 0..1 (negative sines and cosines).
            pixels[static_cast<std::size_t>(y * size + x)] =
                engine::Color(std::cos(angle), std::sin(angle), b, 1.0f);
        }
    }
    texture->SetPixels(pixels);
    noiseTex = std::move(texture);
}

void AOComponent::OnBeforeRender() {
    if (!material) return;
    UpdateShaderProperties();
    if (!_prepareInitialCommandBuffer) return;
    _hbaoShaderKeywords[0] = m_orthographic ? "ORTHOGRAPHIC_PROJECTION_ON" : "__";
    material->setShaderKeywords({_hbaoShaderKeywords[0]});
    // Detaching and emptying first keeps the buffer from being attached twice or holding commands
    // for an old size.
    ClearCommandBuffer();
    PrepareCommandBufferHBAO();
    if (postCamera) postCamera->AddCommandBuffer(attachedAt_, _hbaoCommandBuffer);
    _prepareInitialCommandBuffer = false;
}

// Exact comparison, so the smallest edit counts as a change. A new setting must be added both here
// and to the copies in UpdateShaderProperties, or editing it alone would upload nothing. The
// caller checks that the model exists.
bool AOComponent::CachedSettingsMatch() const {
    const AOModel& m = *model();
    return m_radius == m.radius && m_maxRadiusPixels == m.maxRadiusPixels && m_bias == m.bias &&
           m_intensity == m.intensity && m_maxDistance == m.maxDistance && m_sharpness == m.sharpness &&
           m_distanceFalloff == m.distanceFalloff && m_baseColor == m.baseColor && m_threshold == m.threshold;
}

void AOComponent::UpdateShaderProperties() {
    if (!material || !postCamera || !model()) return;
    const HBAOProperties& ids = Ids();
    const engine::Camera& camera = *postCamera;
    m_width = camera.pixelWidth();
    m_height = camera.pixelHeight();
    m_orthographic = camera.orthographic();
    // The constant turns degrees into radians, so t is the tangent of half the vertical field of
    // view: 60 degrees gives about 0.577.
    const float t = std::tan(camera.fieldOfView() * 0.5f * 0.017453292f);
    material->SetMatrix(ids.worldToCameraMatrix, camera.worldToCameraMatrix());
    // This equals t * width / height, the horizontal counterpart of t: about 1.026 for 1920 × 1080
    // at 60 degrees.
    const float e = 1.0f / ((1.0f / t) * (static_cast<float>(m_height) / static_cast<float>(m_width)));
    // Read as scale and offset, this takes u from 0..1 to -e..e and v from 0..1 to t..-t.
    material->SetVector(ids.uvToView, engine::Vector4(2.0f * e, -2.0f * t, -e, t));
    const AOModel& m = *model();
    // height / (2t) is how many pixels one world unit covers at distance 1. A radius of 0.4 at
    // 1080 lines and 60 degrees gives about 187. It depends on the camera, so it stays above the
    // early return.
    material->SetFloat(ids.radius, m.radius * 0.5f * (static_cast<float>(m_height) / (2.0f * t)));
    // What turns stored depth back into distance.
    material->SetVector(ids.clipPlanes, engine::Vector4(camera.nearClipPlane(), camera.farClipPlane(),
                                                        camera.orthographicSize(), 0.0f));

    // The flag forces an upload on the first frame and after a clean-up, even when the cached
    // values happen to match.
    if (CachedSettingsMatch() && !m_dataChange) return;
    m_radius = m.radius;
    m_maxRadiusPixels = m.maxRadiusPixels;
    m_bias = m.bias;
    m_intensity = m.intensity;
    m_maxDistance = m.maxDistance;
    m_distanceFalloff = m.distanceFalloff;
    m_sharpness = m.sharpness;
    m_baseColor = m.baseColor;
    m_threshold = m.threshold;
    m_dataChange = false;
    ++settingUploads_;

    // The sign of the radius is dropped and 0 becomes 1e-4, so the falloff below is at most 1e8 in
    // size; a radius of 0.4 gives -6.25.
    const float radius = std::max(std::abs(m.radius), kSmallestRadius);
    const float bias = std::min(m.bias, kLargestBias);
    material->SetFloat(ids.threshold, engine::Mathf::GammaToLinearSpace(m.threshold));
    material->SetFloat(ids.maxRadiusPixels, m.maxRadiusPixels);
    material->SetFloat(ids.negInvRadius2, -1.0f / (radius * radius));
    material->SetFloat(ids.angleBias, m.bias);
    material->SetFloat(ids.aoMultiplier, 2.0f * 1.0f / (1.0f - bias));
    material->SetFloat(ids.intensity, m.intensity);
    material->SetFloat(ids.maxDistance, m.maxDistance);
    material->SetFloat(ids.distanceFalloff, m.distanceFalloff);
    material->SetColor(ids.baseColor, m.baseColor);
    material->SetFloat(ids.blurSharpness, m.sharpness);
}

// Pass 0 writes occlusion into the first texture, passes 1 and 2 go through the second and back,
// and pass 3 composites. The sizes are fixed at recording time, so a new size needs a new
// recording.
void AOComponent::PrepareCommandBufferHBAO() {
    const HBAOProperties& ids = Ids();
    engine::CommandBuffer& buffer = *_hbaoCommandBuffer;
    const auto camera = engine::RenderTargetIdentifier::CameraTarget();
    buffer.GetTemporaryRT(ids.hbaoTex, m_width, m_height);
    buffer.SetRenderTarget(ids.hbaoTex);
    buffer.ClearRenderTarget(false, true, engine::Color::white());
    buffer.Blit(camera, ids.hbaoTex, material, 0);
    buffer.GetTemporaryRT(ids.mainTex, m_width, m_height);
    buffer.Blit(ids.hbaoTex, ids.mainTex, material, 1);
    buffer.Blit(ids.mainTex, ids.hbaoTex, material, 2);
    buffer.ReleaseTemporaryRT(ids.mainTex);
    // The result is bound under its own name before the composite and released only after it.
    buffer.SetGlobalTexture(ids.hbaoTex, ids.hbaoTex);
    // The composite blends the occlusion over the target instead of reading the target it draws into.
    buffer.Blit(ids.hbaoTex, camera, material, 3);
    buffer.ReleaseTemporaryRT(ids.hbaoTex);
}

void AOComponent::ClearCommandBuffer() {
    if (!_hbaoCommandBuffer) return;
    if (postCamera) postCamera->RemoveCommandBuffer(attachedAt_, _hbaoCommandBuffer);
    _hbaoCommandBuffer->Clear();
}

// Clean-up must come before the refresh: OnRefresh keeps an existing noise texture, which the
// clean-up would then destroy.
void AOComponent::OnLateTick() {
    if (screenWidth == engine::Screen::width() && screenHeight == engine::Screen::height()) return;
    RefreshScreen();
    OnCleanUp(false);
    OnRefresh();
}

void AOComponent::OnCleanUp(bool dispose) {
    (void)dispose;
    if (noiseTex) {
        engine::Object::DestroyNow(noiseTex.get());
        // DestroyNow gets only the raw pointer. Without this reset OnRefresh would take the
        // destroyed texture for a usable one and not make another.
        noiseTex.reset();
    }
    ClearCommandBuffer();
    m_dataChange = true;
}

}  // namespace PostEffect
