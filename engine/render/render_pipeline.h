#pragma once

#include <memory>
#include <vector>

#include "engine/core/frame_renderer.h"
#include "engine/render/camera_event.h"
#include "engine/render/mesh_buffers.h"

namespace engine {

class Camera;
class Engine;
class ImageEffect;
class Material;
class Renderer;
class RenderTexture;
class ScreenOverlay;
class TemporaryTexturePool;

// Draws the running engine's cameras each frame, after every OnLateFrame: every enabled camera, lower depth
// first. One camera's render, in order:
//   1. OnBeforeCull on the components of the camera's object;
//   2. culling: every enabled renderer whose layer the camera draws, within its layer's distance, whose
//      bounds touch the view volume;
//   3. OnBeforeRender on the camera's components, then OnWillDraw(camera) on the components of each
//      visible renderer's object (each object once);
//   4. the target is cleared as the camera says: its target buffers when it has them, else its
//      intermediate texture when it needs one (image effects, multisampling, HDR, or asked to), else its
//      target texture or the screen;
//   5. opaque renderers, front to back within sorting layer and order; command buffers "after opaque
//      geometry"; the sky, for cameras clearing to it; command buffers "after the sky"; transparent
//      renderers, back to front within sorting layer and order;
//   6. the image effects of the camera's components, in component order, each reading the previous one's
//      output, the last one's output copied into the final target (multisampled images resolve here); a
//      camera with target buffers hands their colour to the first effect and the last writes the screen;
//   7. command buffers "after image effects", on the final target.
// Registered with the engine as its frame renderer as soon as a camera is enabled. Without a graphics
// device (none on this machine, or it failed) frames run without drawing; the reason is logged once.
class RenderPipeline final : public FrameRenderer {
  public:
    explicit RenderPipeline(Engine& engine);
    ~RenderPipeline() override;
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // The running engine's pipeline, made and registered on first use.
    static RenderPipeline& Current();

    void RenderFrame() override;
    // Renders one camera now, enabled or not (reflections and other views drawn on demand). A camera
    // asked to render from inside its own render is skipped with a warning: that would never end.
    void Render(Camera& camera);

    // The device drawn with, made on the first render; null when the engine cannot render.
    RenderDevice* device();
    // Draws over the screen after the cameras, each frame; null for none.
    void SetScreenOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }
    ScreenOverlay* screenOverlay() const { return overlay_; }

    // Renderers drawn in the last render of any camera (after culling).
    int lastVisibleCount() const { return lastVisible_; }

  private:
    struct Draw;
    struct Scratch;
    struct CameraRender;

    void Cull(CameraRender& render);
    void CallBeforeDraw(CameraRender& render);
    void BeginTarget(CameraRender& render);
    void BeginTargetBuffers(CameraRender& render);
    void BeginTargetTexture(CameraRender& render);
    void DrawQueue(CameraRender& render, bool transparent);
    void DrawOverlayInCamera(CameraRender& render, RenderTargetHandle target);
    void RunCommandBuffers(CameraRender& render, CameraEvent event, RenderTargetHandle target);
    // The render settings' sky material, or the packaged gradient sky, behind what the camera drew.
    void DrawSky();
    // The opaque scene's depth as the global "_CameraDepthTexture" (0 near .. 1 far), when asked for.
    void PublishDepthTexture(CameraRender& render, RenderTargetHandle sceneTarget);
    void RunImageEffects(CameraRender& render);

    Engine& engine_;
    bool deviceAttempted_ = false;
    // Shared, so the device lives until the GPU copies below are freed, whichever engine extension goes
    // first.
    std::shared_ptr<RenderDevice> device_;
    std::unique_ptr<MeshBuffers> meshes_;
    std::shared_ptr<Material> gradientSky_;  // made on first use
    bool skyMissingReported_ = false;
    std::vector<const Camera*> rendering_;           // the cameras being rendered now, outermost first
    std::vector<std::unique_ptr<Scratch>> scratch_;  // one per depth of rendering_
    std::vector<Camera*> cameras_;
    int lastVisible_ = 0;
    ScreenOverlay* overlay_ = nullptr;
};

}  // namespace engine
