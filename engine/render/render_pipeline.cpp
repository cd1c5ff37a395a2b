#include "engine/render/render_pipeline.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/frame_timings.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/temporary_texture_pool.h"

namespace engine {

// One sub-mesh of a visible renderer with the material it is drawn with.
struct RenderPipeline::Draw {
    Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    float distance = 0.0f;  // from the camera along its view axis, to the bounds' centre
    int sequence = 0;       // the order culling found it in, the last key of the sort
};

// The lists one camera's render fills, kept from frame to frame so that a steady scene draws without
// allocating. One set per depth of nesting: a render started inside another (a reflection drawn while its
// surface is about to be drawn) has its own.
struct RenderPipeline::Scratch {
    std::vector<Renderer*> renderers;
    std::vector<Renderer*> visible;
    std::vector<Draw> opaque;
    std::vector<Draw> transparent;
    std::vector<ImageEffect*> effects;
    std::vector<RenderCallbacks*> callbacks;
    std::vector<const SceneObject*> objects;  // the visible renderers' objects, sorted
    std::vector<char> called;                 // beside `objects`: OnWillDraw has run for it
    std::vector<Light*> lights;
    std::vector<const Light*> pointLights;
    std::vector<std::shared_ptr<CommandBuffer>> commandBuffers;
};

// The state of one camera's render: kept on the stack, its lists in the scratch of its depth.
struct RenderPipeline::CameraRender {
    CameraRender(Camera& camera_, Scratch& scratch_)
        : camera(camera_),
          scratch(scratch_),
          visible(scratch_.visible),
          opaque(scratch_.opaque),
          transparent(scratch_.transparent),
          effects(scratch_.effects) {
        visible.clear();
        opaque.clear();
        transparent.clear();
        effects.clear();
    }

    Camera& camera;
    Scratch& scratch;
    std::vector<Renderer*>& visible;
    std::vector<Draw>& opaque;
    std::vector<Draw>& transparent;
    std::vector<ImageEffect*>& effects;
    std::shared_ptr<RenderTexture> intermediate;  // from the pool, when the camera draws into one
    // The texture whose colour the scene is drawn into: the intermediate or the camera's colour buffer.
    std::shared_ptr<RenderTexture> scene;
    std::shared_ptr<RenderTexture> depthTexture;  // from the pool, when the camera asks for its depth
    RenderTargetHandle finalTarget;
    int width = 0;
    int height = 0;
};

namespace {

// The object's enabled components with that interface, into `found` (emptied first).
template <class Interface>
std::vector<Interface*>& ComponentsWith(const SceneObject& object, std::vector<Interface*>& found) {
    found.clear();
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* component = object.componentAt(i);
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

// Materials in this queue or above draw after the opaque scene, farthest first.
constexpr int kTransparentQueue = 2500;
constexpr int kPointLightCount = 4;

// The values the pipeline gives every shader, as global shader values.
struct BuiltinIds {
    int objectToWorld = PropertyId("_ObjectToWorld");
    int worldToClip = PropertyId("_WorldToClip");
    int worldToCamera = PropertyId("_WorldToCamera");
    int cameraPosition = PropertyId("_CameraPosition");
    int clipToWorld = PropertyId("_ClipToWorld");
    int ambientSky = PropertyId("_AmbientSky");
    int ambientEquator = PropertyId("_AmbientEquator");
    int ambientGround = PropertyId("_AmbientGround");
    int mainLightDirection = PropertyId("_MainLightDirection");
    int mainLightColor = PropertyId("_MainLightColor");
    std::array<int, kPointLightCount> pointLightPosition{};
    std::array<int, kPointLightCount> pointLightColor{};

    BuiltinIds() {
        for (int i = 0; i < kPointLightCount; ++i) {
            pointLightPosition[i] = PropertyId("_PointLightPosition" + std::to_string(i));
            pointLightColor[i] = PropertyId("_PointLightColor" + std::to_string(i));
        }
    }
};

const BuiltinIds& Builtins() {
    static const BuiltinIds ids;
    return ids;
}

// The camera's view and the scene's lights, for every draw of this camera. `lights` and `points` are
// lists to fill, kept by the caller.
void PublishCameraAndLights(const Camera& camera, std::vector<Light*>& lights,
                            std::vector<const Light*>& points) {
    const BuiltinIds& ids = Builtins();
    const Matrix4x4 worldToClip = camera.worldToClipMatrix();
    Shader::SetGlobalMatrix(ids.worldToClip, worldToClip);
    Shader::SetGlobalMatrix(ids.clipToWorld, worldToClip.inverse());
    Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
    Shader::SetGlobalMatrix(ids.worldToCamera, worldToCamera);
    Vector3 eye = worldToCamera.inverse().GetPosition();
    Shader::SetGlobalVector(ids.cameraPosition, Vector4(eye.x, eye.y, eye.z, 1.0f));

    const RenderSettings& settings = RenderSettings::current();
    Shader::SetGlobalColor(ids.ambientSky, settings.ambientSkyColor * settings.ambientIntensity);
    Shader::SetGlobalColor(ids.ambientEquator, settings.ambientEquatorColor * settings.ambientIntensity);
    Shader::SetGlobalColor(ids.ambientGround, settings.ambientGroundColor * settings.ambientIntensity);

    // The brightest directional light is the main one; the point lights nearest the camera come next.
    const Light* main = nullptr;
    points.clear();
    Engine::current().FindComponents(lights);
    for (const Light* light : lights) {
        if (light->type() == LightType::kDirectional) {
            if (!main || light->intensity() > main->intensity()) main = light;
        } else {
            points.push_back(light);
        }
    }
    Vector3 towards = main ? -main->direction() : Vector3::up();
    Shader::SetGlobalVector(ids.mainLightDirection, Vector4(towards.x, towards.y, towards.z, 0.0f));
    Shader::SetGlobalColor(ids.mainLightColor, main ? main->radiance() : Color::black());
    // Nearest first, lights at one distance in the order they were added: a partial insertion sort, which
    // allocates nothing, of only the few slots there are.
    auto nearer = [&eye](const Light* a, const Light* b) {
        return (a->transform().position() - eye).sqrMagnitude() <
               (b->transform().position() - eye).sqrMagnitude();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Light* moving = points[i];
        std::size_t j = i;
        for (; j > 0 && nearer(moving, points[j - 1]); --j)
            points[j] = points[j - 1];
        points[j] = moving;
    }
    for (int i = 0; i < kPointLightCount; ++i) {
        const Light* light =
            i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)] : nullptr;
        Vector3 at = light ? light->transform().position() : Vector3::zero();
        Shader::SetGlobalVector(ids.pointLightPosition[i],
                                Vector4(at.x, at.y, at.z, light ? light->range() : 0.0f));
        Shader::SetGlobalColor(ids.pointLightColor[i], light ? light->radiance() : Color::black());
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
            // Timed stages wait for the GPU at their edges. Weak: the timings may outlive the device.
            FrameTimings::Of(engine_).SetSettle([weak = std::weak_ptr<RenderDevice>(device_)] {
                if (const std::shared_ptr<RenderDevice> device = weak.lock()) device->Finish();
            });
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
    const StageTimer timer(FrameTimings::Of(engine_), "rendering");
    device_->BeginFrame();
    bool camerasDrew = false;
    Camera::FindAll(cameras_);
    for (Camera* camera : cameras_) {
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

    if (scratch_.size() < rendering_.size()) scratch_.push_back(std::make_unique<Scratch>());
    CameraRender render(camera, *scratch_[rendering_.size() - 1]);
    const SceneObject& cameraObject = camera.sceneObject();
    CallEach(engine_, ComponentsWith<RenderCallbacks>(cameraObject, render.scratch.callbacks),
             [](RenderCallbacks& c) { c.OnBeforeCull(); });
    Cull(render);
    CallEach(engine_, ComponentsWith<RenderCallbacks>(cameraObject, render.scratch.callbacks),
             [](RenderCallbacks& c) { c.OnBeforeRender(); });
    CallBeforeDraw(render);

    BeginTarget(render);
    PublishCameraAndLights(camera, render.scratch.lights, render.scratch.pointLights);
    DrawQueue(render, false);
    const RenderTargetHandle sceneTarget = device_->renderTarget();
    PublishDepthTexture(render, sceneTarget);
    RunCommandBuffers(render, CameraEvent::kAfterOpaqueGeometry, sceneTarget);
    if (camera.clearFlags() == CameraClearFlags::kSkybox) DrawSky();
    RunCommandBuffers(render, CameraEvent::kAfterSky, sceneTarget);
    DrawQueue(render, true);
    DrawOverlayInCamera(render, sceneTarget);
    RunImageEffects(render);
    RunCommandBuffers(render, CameraEvent::kAfterImageEffects, render.finalTarget);
    if (render.depthTexture) TemporaryTexturePool::Current().Release(render.depthTexture);
    lastVisible_ = static_cast<int>(render.visible.size());
}

void RenderPipeline::Cull(CameraRender& render) {
    const Camera& camera = render.camera;
    const Frustum frustum = camera.CalculateFrustum();
    const Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
    engine_.FindComponents(render.scratch.renderers);
    for (Renderer* renderer : render.scratch.renderers) {
        const Mesh* mesh = renderer->drawnMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Bounds bounds = renderer->bounds();
        if (!camera.PassesCulling(frustum, bounds, renderer->sceneObject().layer())) continue;
        render.visible.push_back(renderer);
        float distance = -worldToCamera.MultiplyPoint3x4(bounds.center).z;
        const auto& materials = renderer->drawnMaterials();
        for (int subMesh = 0; subMesh < mesh->subMeshCount() && !materials.empty(); ++subMesh) {
            // Sub-meshes past the last material are drawn with the last one.
            Material* material = materials[std::min<std::size_t>(subMesh, materials.size() - 1)].get();
            if (!material || material->destroyed()) continue;
            const int sequence = static_cast<int>(render.opaque.size() + render.transparent.size());
            Draw draw{renderer, mesh, subMesh, material, distance, sequence};
            (material->renderQueue() >= kTransparentQueue ? render.transparent : render.opaque)
                .push_back(draw);
        }
    }
    auto byLayerOrderQueue = [](const Draw& a, const Draw& b) {
        if (a.renderer->sortingLayer() != b.renderer->sortingLayer())
            return a.renderer->sortingLayer() < b.renderer->sortingLayer() ? -1 : 1;
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
            return a.renderer->sortingOrder() < b.renderer->sortingOrder() ? -1 : 1;
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue() ? -1 : 1;
        return 0;
    };
    // Ties go to the order culling found them in: as stable as std::stable_sort, without its buffer.
    std::sort(render.opaque.begin(), render.opaque.end(), [&](const Draw& a, const Draw& b) {
        int order = byLayerOrderQueue(a, b);
        if (order != 0) return order < 0;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.sequence < b.sequence;
    });
    std::sort(render.transparent.begin(), render.transparent.end(), [&](const Draw& a, const Draw& b) {
        int order = byLayerOrderQueue(a, b);
        if (order != 0) return order < 0;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
}

void RenderPipeline::CallBeforeDraw(CameraRender& render) {
    // Each object once, in the order its first renderer was found: a sorted list of the objects and a
    // mark beside each, where a set would allocate a node per object.
    Scratch& scratch = render.scratch;
    scratch.objects.clear();
    for (Renderer* renderer : render.visible)
        scratch.objects.push_back(&renderer->sceneObject());
    std::sort(scratch.objects.begin(), scratch.objects.end());
    scratch.objects.erase(std::unique(scratch.objects.begin(), scratch.objects.end()), scratch.objects.end());
    scratch.called.assign(scratch.objects.size(), 0);
    for (Renderer* renderer : render.visible) {
        const SceneObject* object = &renderer->sceneObject();
        const auto at = std::lower_bound(scratch.objects.begin(), scratch.objects.end(), object);
        char& called = scratch.called[static_cast<std::size_t>(at - scratch.objects.begin())];
        if (called) continue;
        called = 1;
        CallEach(engine_, ComponentsWith<RenderCallbacks>(*object, scratch.callbacks),
                 [&render](RenderCallbacks& c) { c.OnWillDraw(render.camera); });
    }
}

void RenderPipeline::BeginTarget(CameraRender& render) {
    Camera& camera = render.camera;
    ComponentsWith<ImageEffect>(camera.sceneObject(), render.effects);
    std::erase_if(render.effects, [](ImageEffect* effect) { return !effect->rendersImage(); });
    if (camera.hasTargetBuffers()) {
        BeginTargetBuffers(render);
    } else {
        BeginTargetTexture(render);
    }
    device_->SetViewport({0, 0, render.width, render.height});
    switch (camera.clearFlags()) {
        case CameraClearFlags::kColor:
        case CameraClearFlags::kSkybox:
            device_->Clear(ClearFlags::ColorAndDepth, camera.backgroundColor());
            break;
        case CameraClearFlags::kDepthOnly:
            device_->Clear(ClearFlags::Depth, Color::black());
            break;
        case CameraClearFlags::kNothing:
            break;
    }
}

void RenderPipeline::BeginTargetBuffers(CameraRender& render) {
    // The buffers are the camera's own colour and depth: no intermediate texture is needed, and the
    // buffers' own formats decide precision and sampling.
    Camera& camera = render.camera;
    const RenderTargetHandle buffers = camera.TargetBuffersTarget();
    render.scene = camera.targetColorBuffer().texture();
    render.width = camera.pixelWidth();
    render.height = camera.pixelHeight();
    render.finalTarget = render.effects.empty() ? buffers : device_->ScreenTarget();
    device_->SetRenderTarget(buffers);
}

void RenderPipeline::BeginTargetTexture(CameraRender& render) {
    Camera& camera = render.camera;
    std::shared_ptr<RenderTexture> texture = camera.targetTexture();
    render.finalTarget = texture ? texture->target() : device_->ScreenTarget();
    render.width = texture ? texture->width() : engine_.screenWidth();
    render.height = texture ? texture->height() : engine_.screenHeight();

    const int samples = camera.allowMSAA() ? std::max(1, RenderSettings::current().msaaSamples) : 1;
    const bool hdr = camera.allowHDR() &&
                     GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::ARGBHalf);
    // A requested depth texture is read from the intermediate texture's depth buffer.
    const bool depth = Any(camera.depthTextureMode() & DepthTextureMode::kDepth);
    if (!render.effects.empty() || camera.alwaysUsesIntermediateTexture() || samples > 1 || hdr || depth) {
        RenderTextureDesc desc;
        desc.width = render.width;
        desc.height = render.height;
        desc.colorFormat = hdr ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;
        desc.depthBits = 24;
        desc.samples = std::min(samples, device_->maxSamples());
        render.intermediate = TemporaryTexturePool::Current().Get(desc);
        render.scene = render.intermediate;
        device_->SetRenderTarget(render.intermediate->target());
    } else {
        device_->SetRenderTarget(render.finalTarget);
    }
}

void RenderPipeline::RunImageEffects(CameraRender& render) {
    // Target buffers without effects keep the image where it was drawn.
    if (!render.scene || (render.effects.empty() && !render.intermediate)) return;
    TemporaryTexturePool& pool = TemporaryTexturePool::Current();
    std::shared_ptr<RenderTexture> source = render.scene;
    RenderTextureDesc effectDesc = render.scene->descriptor();
    effectDesc.depthBits = 0;
    effectDesc.samples = 1;
    for (ImageEffect* effect : render.effects) {
        std::shared_ptr<RenderTexture> destination = pool.Get(effectDesc);
        FrameTimings& timings = FrameTimings::Of(engine_);
        const StageTimer timer(timings, timings.isEnabled()
                                            ? "effect " + TypeRegistry::Instance().NameOf(typeid(*effect))
                                            : std::string());
        try {
            effect->OnRenderImage(*source, *destination);
        } catch (...) {
            engine_.ReportFailure(std::current_exception(), dynamic_cast<const Object*>(effect));
            // A failed effect passes its input on unchanged, so one broken effect does not blank the image.
            device_->CopyRenderTarget(source->target(), destination->target());
        }
        if (source != render.scene) pool.Release(source);
        source = destination;
    }
    device_->CopyRenderTarget(source->target(), render.finalTarget);
    if (source != render.scene) pool.Release(source);
    if (render.intermediate) pool.Release(render.intermediate);
    render.intermediate.reset();
    render.scene.reset();
    device_->SetRenderTarget(render.finalTarget);
    device_->SetViewport({0, 0, render.width, render.height});
}

void RenderPipeline::PublishDepthTexture(CameraRender& render, RenderTargetHandle sceneTarget) {
    if (!Any(render.camera.depthTextureMode() & DepthTextureMode::kDepth) || !render.scene) return;
    static const int cameraDepthTexture = PropertyId("_CameraDepthTexture");
    RenderTextureDesc desc;
    desc.width = render.width;
    desc.height = render.height;
    desc.colorFormat = RenderTextureFormat::RFloat;
    desc.filter = FilterMode::Point;
    render.depthTexture = TemporaryTexturePool::Current().Get(desc);
    Graphics::BlitDepthToFloat(sceneTarget, render.depthTexture->target());
    Shader::SetGlobalTexture(cameraDepthTexture, render.depthTexture);
    device_->SetRenderTarget(sceneTarget);
    device_->SetViewport({0, 0, render.width, render.height});
}

void RenderPipeline::RunCommandBuffers(CameraRender& render, CameraEvent event, RenderTargetHandle target) {
    // A copy: a buffer may attach or detach buffers while it runs.
    if (render.camera.GetCommandBuffers(event).empty()) return;
    std::vector<std::shared_ptr<CommandBuffer>>& buffers = render.scratch.commandBuffers;
    buffers = render.camera.GetCommandBuffers(event);
    CameraRenderContext context{*device_, render.camera, target, render.width, render.height};
    FrameTimings& timings = FrameTimings::Of(engine_);
    for (const auto& buffer : buffers) {
        // Effects that draw through command buffers (occlusion, depth capture) are stages of their own.
        const StageTimer timer(timings, timings.isEnabled() ? "commands " + buffer->name() : std::string());
        try {
            buffer->Execute(context);
        } catch (...) {
            engine_.ReportFailure(std::current_exception(), &render.camera);
        }
    }
    // The camera's drawing goes on where it was, whatever the buffers made active.
    device_->SetRenderTarget(target);
    device_->SetViewport({0, 0, render.width, render.height});
}

void RenderPipeline::DrawOverlayInCamera(CameraRender& render, RenderTargetHandle target) {
    if (!overlay_) return;
    try {
        overlay_->RenderInCamera(*device_, render.camera, target);
    } catch (...) {
        engine_.ReportFailure(std::current_exception(), &render.camera);
    }
    device_->SetRenderTarget(target);
    device_->SetViewport({0, 0, render.width, render.height});
}

void RenderPipeline::DrawSky() {
    Material* sky = RenderSettings::current().skybox.get();
    if (!sky || sky->destroyed()) {
        if (!gradientSky_) {
            std::shared_ptr<Shader> shader = Shader::Find("Orvane/Skybox Gradient");
            if (!shader) {
                if (!skyMissingReported_)
                    Log::Warning(
                        "No sky material is set and the package has no \"Orvane/Skybox Gradient\": "
                        "cameras clearing to the sky show their background colour.");
                skyMissingReported_ = true;
                return;
            }
            gradientSky_ = std::make_shared<Material>(shader);
        }
        sky = gradientSky_.get();
    }
    for (int pass = 0; pass < sky->shader()->passCount(); ++pass) {
        if (!sky->SetPass(pass)) continue;
        device_->DrawFullScreenTriangle();
    }
}

void RenderPipeline::DrawQueue(CameraRender& render, bool transparent) {
    const int objectToWorld = Builtins().objectToWorld;
    for (const Draw& draw : transparent ? render.transparent : render.opaque) {
        Shader::SetGlobalMatrix(objectToWorld, draw.renderer->localToWorldMatrix());
        const MaterialPropertyBlock* block = draw.renderer->drawnPropertyBlock();
        const auto& passes = draw.material->shader()->file().passes;
        for (int pass = 0; pass < static_cast<int>(passes.size()); ++pass) {
            if (!draw.material->SetPass(pass, block)) continue;
            // Front faces wind clockwise in this left-handed world; a mirrored view sees them reversed.
            PipelineState state = passes[static_cast<std::size_t>(pass)].state;
            state.frontFaceClockwise = !render.camera.invertCulling();
            device_->SetPipelineState(state);
            meshes_->Draw(*draw.mesh, draw.subMesh);
        }
    }
}

}  // namespace engine
