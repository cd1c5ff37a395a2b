/*
 * Redirects a camera into pooled colour and depth textures, and records command buffers that
 * publish the depth and a copy of the image as global shader textures. Tick drives it: with Depth
 * set and the screen size unchanged it builds once through PrepareCommandBuffer, otherwise it
 * stores the new size and tears down through Dispose. prepared_ tells whether the textures and
 * command buffers exist.
 */
#include "posteffect/depth_component.h"

#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/shader_property.h"
#include "engine/render/temporary_texture_pool.h"

namespace PostEffect {

namespace {

struct DepthProperties {
    int screenCopyTexture = engine::PropertyId("_ScreenCopyTexture");
    int cameraDepthTexture = engine::PropertyId("_CameraDepthTexture");
    int grabBlurTexture = engine::PropertyId("_GrabBlurTexture");
};

const DepthProperties& Properties() {
    static const DepthProperties properties;
    return properties;
}

}  // namespace

DepthComponent::DepthComponent(engine::Camera& camera) : postCamera_(&camera) {
    if (engine::Application::isAuthoringEnvironment()) RefreshScreen();
}

DepthComponent::~DepthComponent() {
    Dispose();
}

bool DepthComponent::Support() {
    const engine::GraphicsCapabilities& caps = engine::GraphicsCapabilities::Current();
    return caps.SupportsRenderTarget(engine::RenderTextureFormat::ARGB32) &&
           caps.SupportsRenderTarget(engine::RenderTextureFormat::Depth) &&
           caps.SupportsRenderTarget(engine::RenderTextureFormat::RFloat);
}

void DepthComponent::RefreshScreen() {
    ScreenWidth = engine::Screen::width();
    ScreenHeight = engine::Screen::height();
}

void DepthComponent::Tick() {
    // Outside the authoring tools the stored size starts at 0×0, so on a 1920×1080 screen the
    // first Tick only stores that size, and the second one builds if Depth is set.
    if (ScreenWidth == engine::Screen::width() && ScreenHeight == engine::Screen::height() && Depth) {
        // A minimised window can report no pixels; nothing is built until both sides are at least
        // 1.
        if (ScreenWidth >= 1 && ScreenHeight >= 1 && !prepared_) PrepareCommandBuffer();
        return;
    }
    RefreshScreen();
    // Reached on each Tick while Depth is false, so Dispose has to cope with nothing having been
    // built.
    Dispose();
}

// Must run only while nothing is built, because it overwrites the texture and command buffer
// members without releasing what they hold; Tick checks prepared_ for that. If the camera is gone
// it returns with prepared_ still false.
void DepthComponent::PrepareCommandBuffer() {
    engine::Camera* camera = postCamera_.get();
    if (!camera) return;
    const DepthProperties& ids = Properties();
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    engine::TemporaryTexturePool& pool = engine::TemporaryTexturePool::Current();
    // The scene never goes straight to the back buffer, whose depth cannot be read.
    colorBuffer_ = pool.Get(width, height, 0, engine::RenderTextureFormat::ARGB32);
    colorBuffer_->setName("ColorBuffer");
    depthBuffer_ = pool.Get(width, height, 24, engine::RenderTextureFormat::Depth);
    depthBuffer_->setName("DepthBuffer");
    camera->SetTargetBuffers(engine::RenderBuffer::ColorOf(colorBuffer_),
                             engine::RenderBuffer::DepthOf(depthBuffer_));

    depthCmdBuffer_ = std::make_shared<engine::CommandBuffer>("Depth");
    camera->AddCommandBuffer(engine::CameraEvent::kAfterOpaqueGeometry, depthCmdBuffer_);
    depthTexture_ = pool.Get(width, height, 0, engine::RenderTextureFormat::RFloat);
    depthTexture_->setName("DepthTexture");
    depthCmdBuffer_->CopyDepth(depthBuffer_, depthTexture_);
    depthCmdBuffer_->SetGlobalTexture(ids.cameraDepthTexture, depthTexture_);

    // Runs after the sky, so the grabbed copy lacks whatever the camera draws later, and that
    // later geometry can sample it.
    grabBlurCmdBuffer_ = std::make_shared<engine::CommandBuffer>("GrabBlur");
    grabBlurCmdBuffer_->GetTemporaryRT(ids.screenCopyTexture, -1, -1, 0, engine::FilterMode::Bilinear);
    grabBlurCmdBuffer_->Blit(engine::RenderTargetIdentifier::CurrentActive(), ids.screenCopyTexture);
    grabBlurCmdBuffer_->SetGlobalTexture(ids.grabBlurTexture, ids.screenCopyTexture);
    camera->AddCommandBuffer(engine::CameraEvent::kAfterSky, grabBlurCmdBuffer_);
    prepared_ = true;
}

void DepthComponent::Dispose() {
    prepared_ = false;
    for (std::shared_ptr<engine::RenderTexture>* texture : {&depthTexture_, &colorBuffer_, &depthBuffer_}) {
        // Skipping empty pointers and resetting the others keeps a repeated call, such as the
        // destructor's after an explicit Dispose, from releasing a texture twice.
        if (!*texture) continue;
        engine::TemporaryTexturePool::Current().Release(*texture);
        texture->reset();
    }
    engine::Camera* camera = postCamera_.get();
    if (depthCmdBuffer_) {
        // The event must be the one the buffer was added under. If the camera has gone first, only
        // the reference is dropped.
        if (camera) camera->RemoveCommandBuffer(engine::CameraEvent::kAfterOpaqueGeometry, depthCmdBuffer_);
        depthCmdBuffer_.reset();
    }
    if (grabBlurCmdBuffer_) {
        if (camera) camera->RemoveCommandBuffer(engine::CameraEvent::kAfterSky, grabBlurCmdBuffer_);
        grabBlurCmdBuffer_.reset();
    }
    // Ends the redirection made by SetTargetBuffers; otherwise the camera would go on drawing into
    // textures already given back to the pool.
    if (camera) camera->setTargetTexture(nullptr);
}

}  // namespace PostEffect
