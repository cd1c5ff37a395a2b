#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/temporary_texture_pool.h"

namespace engine {

// One sub-mesh of a visible renderer with the material it is drawn with.
struct RenderPipeline::Draw {
    Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    float distance = 0.0f;  // from the camera along its view axis, to the bounds' centre
};

// The state of one camera's render: kept on the stack, so a render started from inside another (a
// reflection drawn while its surface is about to be drawn) has its own.
struct RenderPipeline::CameraRender {
    explicit CameraRender(Camera& camera_) : camera(camera_) {}

    Camera& camera;
    std::vector<Renderer*> visible;
    std::vector<Draw> opaque;
    std::vector<Draw> transparent;
    std::vector<ImageEffect*> effects;
    std::shared_ptr<RenderTexture> intermediate;  // from the pool, when the camera draws into one
    RenderTargetHandle finalTarget;
    int width = 0;
    int height = 0;
};

namespace {

template <class Interface>
std::vector<Interface*> ComponentsWith(const SceneObject& object) {
    std::vector<Interface*> found;
    for (Component* component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* typed = dynamic_cast<Interface*>(component)) found.push_back(typed);
    }
    return found;
}

// Runs a callback of a component, logging a failure against it so that the render goes on.
template <class Interface, class Callback>
void CallEach(Engine& engine, const std::vector<Interface*>& targets, Callback callback) {
    for (Interface* target : targets) {
        try {
            callback(*target);
        } catch (...) {
            engine.ReportFailure(std::current_exception(), dynamic_cast<const Object*>(target));
        }
    }
}

}  // namespace

RenderPipeline::RenderPipeline(Engine& engine) : engine_(engine) {
    engine_.SetFrameRenderer(this);
}

RenderDevice* RenderPipeline::device() {
    if (!deviceAttempted_) {
        deviceAttempted_ = true;
        if (RenderDevice::CurrentOrNull()) {
            device_ = RenderDevice::CurrentShared();
            meshes_ = std::make_unique<MeshBuffers>(*device_);
        }
    }
    return device_.get();
}

RenderPipeline::~RenderPipeline() {
    if (engine_.frameRenderer() == this) engine_.SetFrameRenderer(nullptr);
}

RenderPipeline& RenderPipeline::Current() {
    return Engine::current().Extension<RenderPipeline>();
}

void RenderPipeline::RenderFrame() {
    if (!device()) return;
    device_->BeginFrame();
    bool camerasDrew = false;
    for (Camera* camera : Camera::allCameras()) {
        try {
            Render(*camera);
            camerasDrew = true;
        } catch (...) {
            engine_.ReportFailure(std::current_exception(), camera);
        }
    }
    if (overlay_) {
        try {
            overlay_->RenderOverlay(*device_, device_->ScreenTarget(), camerasDrew);
        } catch (...) {
            engine_.ReportFailure(std::current_exception(), nullptr);
        }
    }
    meshes_->EndFrame();
    TemporaryTexturePool::Current().EndFrame();
}

void RenderPipeline::Render(Camera& camera) {
    if (!device()) return;
    if (std::find(rendering_.begin(), rendering_.end(), &camera) != rendering_.end()) {
        Log::Warning("The camera '" + camera.name() +
                     "' was asked to render inside its own render; skipped.");
        return;
    }
    rendering_.push_back(&camera);
    struct Pop {
        std::vector<const Camera*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{rendering_};

    CameraRender render(camera);
    const SceneObject& cameraObject = camera.sceneObject();
    CallEach(engine_, ComponentsWith<RenderCallbacks>(cameraObject),
             [](RenderCallbacks& c) { c.OnBeforeCull(); });
    Cull(render);
    CallEach(engine_, ComponentsWith<RenderCallbacks>(cameraObject),
             [](RenderCallbacks& c) { c.OnBeforeRender(); });
    CallBeforeDraw(render);

    BeginTarget(render);
    RunImageEffects(render);
    lastVisible_ = static_cast<int>(render.visible.size());
}

void RenderPipeline::Cull(CameraRender& render) {
    const Camera& camera = render.camera;
    const Frustum frustum = camera.CalculateFrustum();
    for (Renderer* renderer : Renderer::allRenderers()) {
        const Mesh* mesh = renderer->drawnMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Bounds bounds = renderer->bounds();
        if (!camera.PassesCulling(frustum, bounds, renderer->sceneObject().layer())) continue;
        render.visible.push_back(renderer);
    }
}

void RenderPipeline::CallBeforeDraw(CameraRender& render) {
    std::unordered_set<const SceneObject*> called;
    for (Renderer* renderer : render.visible) {
        const SceneObject& object = renderer->sceneObject();
        if (!called.insert(&object).second) continue;
        CallEach(engine_, ComponentsWith<RenderCallbacks>(object),
                 [&render](RenderCallbacks& c) { c.OnWillDraw(render.camera); });
    }
}

void RenderPipeline::BeginTarget(CameraRender& render) {
    Camera& camera = render.camera;
    std::shared_ptr<RenderTexture> texture = camera.targetTexture();
    render.finalTarget = texture ? texture->target() : device_->ScreenTarget();
    render.width = texture ? texture->width() : engine_.screenWidth();
    render.height = texture ? texture->height() : engine_.screenHeight();
    for (ImageEffect* effect : ComponentsWith<ImageEffect>(camera.sceneObject())) {
        if (effect->rendersImage()) render.effects.push_back(effect);
    }

    const int samples = camera.allowMSAA() ? std::max(1, RenderSettings::current().msaaSamples) : 1;
    const bool hdr = camera.allowHDR() &&
                     GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::ARGBHalf);
    if (!render.effects.empty() || camera.alwaysUsesIntermediateTexture() || samples > 1 || hdr) {
        RenderTextureDesc desc;
        desc.width = render.width;
        desc.height = render.height;
        desc.colorFormat = hdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;
        desc.depthBits = 24;
        desc.samples = std::min(samples, device_->maxSamples());
        render.intermediate = TemporaryTexturePool::Current().Get(desc);
        device_->SetRenderTarget(render.intermediate->target());
    } else {
        device_->SetRenderTarget(render.finalTarget);
    }
    device_->SetViewport({0, 0, render.width, render.height});
    switch (camera.clearFlags()) {
        case CameraClearFlags::kColor:
            device_->Clear(ClearFlags::ColorAndDepth, camera.backgroundColor());
            break;
        case CameraClearFlags::kDepthOnly:
            device_->Clear(ClearFlags::Depth, Color::black());
            break;
        case CameraClearFlags::kNothing:
            break;
    }
}

void RenderPipeline::RunImageEffects(CameraRender& render) {
    if (!render.intermediate) return;
    TemporaryTexturePool& pool = TemporaryTexturePool::Current();
    std::shared_ptr<RenderTexture> source = render.intermediate;
    RenderTextureDesc effectDesc = render.intermediate->descriptor();
    effectDesc.depthBits = 0;
    effectDesc.samples = 1;
    for (ImageEffect* effect : render.effects) {
        std::shared_ptr<RenderTexture> destination = pool.Get(effectDesc);
        try {
            effect->OnRenderImage(*source, *destination);
        } catch (...) {
            engine_.ReportFailure(std::current_exception(), dynamic_cast<const Object*>(effect));
            // A failed effect passes its input on unchanged, so one broken effect does not blank the image.
            device_->CopyRenderTarget(source->target(), destination->target());
        }
        if (source != render.intermediate) pool.Release(source);
        source = destination;
    }
    device_->CopyRenderTarget(source->target(), render.finalTarget);
    if (source != render.intermediate) pool.Release(source);
    pool.Release(render.intermediate);
    render.intermediate.reset();
    device_->SetRenderTarget(render.finalTarget);
    device_->SetViewport({0, 0, render.width, render.height});
}

}  // namespace engine
