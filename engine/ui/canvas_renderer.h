#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/render/device_handle.h"
#include "engine/render/render_callbacks.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Component;
class Mask;
class RectMask2D;
class Engine;
class GlyphAtlas;
class Graphic;
class RenderDevice;
class SceneObject;

// Draws the engine's canvases. Each canvas (a root, or a nested one that overrides the sorting) is one
// draw list: its graphics in hierarchy order, meshes in canvas space, clipped on the CPU to the rectangles
// of the masks above them (and, on targets with a stencil buffer, to the shapes of their graphics), tinted by
// their selectables and faded by their canvas groups. Runs of graphics with the same material and texture
// become one draw. Only a canvas in which something changed is batched again, and only its changed graphics
// fill their meshes again; an unchanged canvas costs a walk of its tree and allocates nothing. Canvases draw
// in sorting order, lower first; screen overlays cover the screen in pixels, camera and world canvases use
// their camera's view. Once a canvas is enabled, the render pipeline draws them over the screen after its
// cameras every frame.
class CanvasRenderer : public ScreenOverlay {
  public:
    struct Statistics {
        int drawCalls = 0;
        int canvasesBatched = 0;  // canvases whose batches were rebuilt this frame
        int meshesFilled = 0;     // graphics whose meshes were rebuilt this frame
        int vertices = 0;
    };

    explicit CanvasRenderer(Engine& engine);
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    static CanvasRenderer& Of(Engine& engine);

    // Canvases announce themselves while enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // The UI components of one object that drawing looks at. Graphics, canvases, canvas groups and masks
    // report themselves here as they are enabled and disabled, so that walking an unchanged canvas asks
    // no object for its components.
    struct UINode {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
    };
    void Track(Component& component, bool enabled);
    const UINode* NodeOf(const SceneObject& object) const;
    // Fits the screen canvases to the screen (size in pixels).
    void FitScreens(int width, int height);

    // Brings every draw list up to date, without drawing.
    void Update();
    // Updates, then draws every overlay canvas (and every camera canvas without a camera) into `target`,
    // over what it holds.
    void Render(RenderDevice& device, RenderTargetHandle target);
    const Statistics& statistics() const { return statistics_; }
    // The render pipeline's call after the cameras: the overlay canvases over the screen.
    void RenderOverlay(RenderDevice& device, RenderTargetHandle screen, bool camerasDrew) override;
    // The render pipeline's call in each camera's render, after its transparent objects: the camera
    // canvases placed before it, and the world canvases on layers it sees, depth-tested against its scene.
    void RenderInCamera(RenderDevice& device, Camera& camera, RenderTargetHandle target) override;

  private:
    struct DrawList;
    struct DeviceResources;

    DrawList& ListFor(Canvas& canvas);
    void Collect(DrawList& list);
    void Batch(DrawList& list);
    void UpdateOncePerFrame();
    void Draw(RenderDevice& device, DrawList& list, int width, int height, const Camera* camera);
    // The camera that draws a canvas, or null for one drawn over the screen.
    static const Camera* CameraOf(Canvas& canvas);

    Engine& engine_;
    std::vector<Handle<Canvas>> canvases_;
    std::unordered_map<const SceneObject*, UINode> nodes_;
    // Entries of objects that were hidden, kept for the next object shown: pooled cells come and go every
    // scroll step, and reusing entries keeps that free of allocations.
    std::vector<std::unordered_map<const SceneObject*, UINode>::node_type> spareNodes_;
    std::vector<std::unique_ptr<DrawList>> lists_;
    std::vector<DrawList*> order_;
    DeviceResources* resources_ = nullptr;  // an engine extension of its own
    Statistics statistics_;
    bool warnedNoStencil_ = false;
    int updatedFrame_ = -1;
};

}  // namespace engine
